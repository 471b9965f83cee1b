// Where a program's assets are: the folder named by an environment variable when it is set, else
// the first of the folders the program names relative to its executable that exists (a build tree
// keeps "assets" beside the program, an installed one keeps them under the prefix's share folder).
// The program says which variable and which folders; the engine never names one itself.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace engine {

/// $`environment_variable` when set and not empty, else "assets" beside the executable, else
/// "assets" (on Android there is no executable folder: relative names then reach the packaged
/// assets through SDL's file layer).
std::string find_asset_folder(std::string_view environment_variable);

/// $`environment_variable` when set and not empty, else the first folder of `beside_program`
/// (relative to the executable's folder, such as "../share/NAME/assets") that exists there, else
/// the first of them beside the executable, as the place a missing asset is reported from. With no
/// executable folder (Android), the first of them as it is. `beside_program` must not be empty.
std::string find_asset_folder(std::string_view environment_variable, std::span<const std::string_view> beside_program);

}  // namespace engine
