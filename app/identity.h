// Who the program is, as the engine needs to be told: its name on screen and its version, the
// names of its per-user data folder, the environment variables that override its folders, and
// where its assets and its icon are.
#pragma once

#include <string>
#include <string_view>

#include "engine/platform/asset_folder.h"

namespace app::identity {

inline constexpr std::string_view name = "Undead Wraps";
/// The per-user data folder is <the platform's folder>/UndeadWraps/undead-wraps/.
inline constexpr std::string_view organisation = "UndeadWraps";
inline constexpr std::string_view application = "undead-wraps";
/// Override the save folder and the asset folder.
inline constexpr std::string_view data_variable = "UNDEAD_WRAPS_DATA";
inline constexpr std::string_view assets_variable = "UNDEAD_WRAPS_ASSETS";
/// The file in the data folder that the copy playing it holds locked.
inline constexpr std::string_view lock_file = "undead-wraps.lock";
/// A run that plays nobody's save plays in a folder of its own under the temporary folder,
/// /tmp/undead-wraps-XXXXXX, removed at its end.
inline constexpr std::string_view throwaway_prefix = "undead-wraps";

/// The one version, set in CMake's project(); the package and the window's title carry it too.
std::string_view version();
/// "Undead Wraps 0.9.0": what --version prints and the window's title shows.
std::string name_and_version();

/// The asset folder: $UNDEAD_WRAPS_ASSETS, else "assets" beside the program (a build tree), else
/// the installed one (<prefix>/share/undead-wraps/assets, found from the program's own folder, so
/// a prefix that is moved elsewhere still finds it); and where it looked.
engine::AssetFolderSearch look_for_assets();
/// The folder `look_for_assets` settles on, found or not.
std::string asset_folder();
/// What the program says when it finds no assets: every place it looked and what is there, and
/// the variable that names another.
std::string no_assets(const engine::AssetFolderSearch& search);
/// The game's icon in the asset folder, for the window.
std::string icon_file(const std::string& asset_folder);
/// The save folder: `flag` (--data-dir) when given, else $UNDEAD_WRAPS_DATA, else the per-user one.
std::string data_folder(const std::string& flag);
/// A save folder was named: `flag` is given, or $UNDEAD_WRAPS_DATA is set (and not empty).
bool data_folder_named(const std::string& flag);

}  // namespace app::identity
