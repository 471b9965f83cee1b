/*
 * The asset search and the choice of save folder are left to the engine; this code supplies the
 * names and the order of places, and words the outcome. look_for_assets runs a search on each
 * call, and no_assets turns such a result into one message without searching again.
 */
#include "app/identity.h"

#include <cstdlib>
#include <vector>

#include "engine/io/data_folder.h"
#include "engine/platform/asset_folder.h"

// Both come from CMake: the project's version, and the installed asset folder relative to the
// installed program (with the install's own layout of bin/ and share/).
#ifndef UNDEAD_WRAPS_VERSION
#error "UNDEAD_WRAPS_VERSION is set by CMake from the project's version"
#endif
#ifndef UNDEAD_WRAPS_INSTALLED_ASSETS
#error "UNDEAD_WRAPS_INSTALLED_ASSETS is set by CMake: the installed assets relative to the installed program"
#endif

namespace app::identity {

std::string_view version() { return UNDEAD_WRAPS_VERSION; }

std::string name_and_version() { return std::string(name) + " " + std::string(version()); }

engine::AssetFolderSearch look_for_assets() {
    // The build tree's folder comes before the installed one; both are relative to the program.
    constexpr std::string_view beside_program[] = {"assets", UNDEAD_WRAPS_INSTALLED_ASSETS};
    return engine::look_for_asset_folder(assets_variable, beside_program);
}

std::string asset_folder() { return look_for_assets().folder; }

std::string no_assets(const engine::AssetFolderSearch& search) {
    auto either = [](const std::vector<std::string>& folders) {
        std::string out;
        // Joins by position: a alone, "a and b", or "a, b and c"; an empty list gives an empty
        // text.
        for (std::size_t i = 0; i < folders.size(); ++i)
            out += (i == 0 ? "" : i + 1 == folders.size() ? " and " : ", ") + folders[i];
        return out;
    };
    std::vector<std::string> looked;
    for (const auto& place : search.looked_in) looked.push_back(place.folder + " (" + place.not_there + ")");
    const std::string variable(assets_variable);
    // When the variable was set, the message blames its value and offers unsetting it only if
    // there are places beside the program to fall back on.
    if (search.from_variable) {
        std::string out =
            "cannot find the game's assets: " + variable + " names " + either(looked) + "; set it to the folder that holds them";
        if (!search.beside_program.empty()) out += ", or unset it to look in " + either(search.beside_program);
        return out;
    }
    return "cannot find the game's assets: looked in " + either(looked) + "; set " + variable + " to the folder that holds them";
}

std::string icon_file(const std::string& asset_folder) { return asset_folder + "/art/menu/app_icon.png"; }

std::string data_folder(const std::string& flag) {
    return engine::DataFolder::resolve(flag, data_variable, organisation, application);
}

bool data_folder_named(const std::string& flag) {
    // getenv needs a terminated string, which a string_view does not promise, hence the copy.
    const char* env = std::getenv(std::string(data_variable).c_str());
    // A variable that is set but empty counts as not named.
    return !flag.empty() || (env && *env);
}

}  // namespace app::identity
