// Where a program's assets are: the folder named by an environment variable when it is set, else
// the first of the folders the program names relative to its executable that holds assets (a
// build tree keeps "assets" beside the program, an installed one keeps them under the prefix's
// share folder). The program says which variable and which folders; the engine never names one
// itself. A lookup that finds none says where it looked and what it found there, so the program
// can stop with one line that says so.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct AssetFolderSearch {
    /// A place looked in, and what is there when it is not an asset folder.
    struct Place {
        std::string folder;
        /// "no such folder", "not a folder" or "no assets in it"; empty for the one found.
        std::string not_there;
    };

    /// The folder found; when none was, the first place looked in (where a missing asset is
    /// reported from).
    std::string folder;
    bool found = false;
    /// The environment variable named the one place looked in.
    bool from_variable = false;
    /// Every place looked in, in order, up to the one found.
    std::vector<Place> looked_in;
    /// The places beside the program, whole, whether looked in or not (the variable stands in for
    /// them); empty with no executable folder.
    std::vector<std::string> beside_program;
};

/// $`environment_variable` when set and not empty, else the first folder of `beside_program`
/// (relative to the executable's folder, such as "../share/NAME/assets") that holds assets
/// (asset_manifest.h). With no executable folder (Android), the first of them as it is, taken as
/// found: the packaged assets are reached through SDL's file layer. `beside_program` must not be
/// empty.
AssetFolderSearch look_for_asset_folder(std::string_view environment_variable, std::span<const std::string_view> beside_program);

}  // namespace engine
