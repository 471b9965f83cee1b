#include "app/identity.h"

#include <cstdlib>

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

std::string asset_folder() {
    constexpr std::string_view beside_program[] = {"assets", UNDEAD_WRAPS_INSTALLED_ASSETS};
    return engine::find_asset_folder(assets_variable, beside_program);
}

std::string icon_file(const std::string& asset_folder) { return asset_folder + "/art/menu/app_icon.png"; }

std::string data_folder(const std::string& flag) { return engine::DataFolder::resolve(flag, data_variable, organisation, application); }

bool data_folder_named(const std::string& flag) {
    const char* env = std::getenv(std::string(data_variable).c_str());
    return !flag.empty() || (env && *env);
}

}  // namespace app::identity
