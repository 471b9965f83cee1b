// Who the program is, as the engine needs to be told: its name on screen, the names of its
// per-user data folder, the environment variables that override its folders, and where its
// assets are.
#pragma once

#include <string>
#include <string_view>

namespace app::identity {

inline constexpr std::string_view name = "Undead Wraps";
/// The per-user data folder is <the platform's folder>/UndeadWraps/undead-wraps/.
inline constexpr std::string_view organisation = "UndeadWraps";
inline constexpr std::string_view application = "undead-wraps";
/// Override the save folder and the asset folder.
inline constexpr std::string_view data_variable = "UNDEAD_WRAPS_DATA";
inline constexpr std::string_view assets_variable = "UNDEAD_WRAPS_ASSETS";

/// The asset folder: $UNDEAD_WRAPS_ASSETS, else "assets" beside the program.
std::string asset_folder();
/// The save folder: `flag` (--data-dir) when given, else $UNDEAD_WRAPS_DATA, else the per-user one.
std::string data_folder(const std::string& flag);

}  // namespace app::identity
