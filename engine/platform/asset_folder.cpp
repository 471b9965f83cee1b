/*
 * Builds full paths from the program's folder names, then tests candidates in order until one
 * holds assets, noting for each one tested what stood in the way. A set variable replaces the
 * whole list: its folder is tested alone, and a failure there does not fall back to the folders
 * beside the program.
 */
#include "engine/platform/asset_folder.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/platform/asset_manifest.h"

namespace engine {

namespace {

/// Why `folder` is not an asset folder; empty when it is one.
std::string not_an_asset_folder(const std::filesystem::path& folder) {
    std::error_code ec;
    const auto status = std::filesystem::status(folder, ec);
    if (!std::filesystem::exists(status)) return "no such folder";
    if (!std::filesystem::is_directory(status)) return "not a folder";
    if (!holds_assets(folder.string())) return "no assets in it";
    return {};
}

}  // namespace

AssetFolderSearch look_for_asset_folder(std::string_view environment_variable, std::span<const std::string_view> beside_program) {
    AssetFolderSearch search;
    if (char* base = SDL_GetBasePath()) {
        const std::filesystem::path program_folder(base);
        SDL_free(base);
        // Normalising works on the text alone: "/opt/game/bin/" with "../share/x" becomes
        // "/opt/game/share/x" without touching the disk.
        for (std::string_view folder : beside_program)
            search.beside_program.push_back((program_folder / folder).lexically_normal().string());
    }
    // An empty reason means found. On failure search.folder stays unset, so each caller below
    // fills it with the place to report missing assets from.
    auto look_in = [&search](const std::string& folder) {
        search.looked_in.push_back({folder, not_an_asset_folder(folder)});
        search.found = search.looked_in.back().not_there.empty();
        if (search.found) search.folder = folder;
        return search.found;
    };
    if (const char* env = std::getenv(std::string(environment_variable).c_str()); env && *env) {
        search.from_variable = true;
        look_in(env);
        search.folder = env;
        return search;
    }
    if (search.beside_program.empty()) {
        search.folder = std::string(beside_program.front());
        search.found = true;
        search.looked_in.push_back({search.folder, {}});
        return search;
    }
    for (const std::string& folder : search.beside_program)
        if (look_in(folder)) return search;
    search.folder = search.beside_program.front();
    return search;
}

}  // namespace engine
