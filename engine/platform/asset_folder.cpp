#include "engine/platform/asset_folder.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace engine {

std::string find_asset_folder(std::string_view environment_variable) {
    constexpr std::string_view beside[] = {"assets"};
    return find_asset_folder(environment_variable, beside);
}

std::string find_asset_folder(std::string_view environment_variable, std::span<const std::string_view> beside_program) {
    if (const char* env = std::getenv(std::string(environment_variable).c_str()); env && *env) return env;
    char* base = SDL_GetBasePath();
    if (!base) return std::string(beside_program.front());
    const std::filesystem::path program_folder(base);
    SDL_free(base);
    for (std::string_view folder : beside_program) {
        std::filesystem::path candidate = (program_folder / folder).lexically_normal();
        std::error_code ec;
        if (std::filesystem::is_directory(candidate, ec)) return candidate.string();
    }
    return (program_folder / beside_program.front()).lexically_normal().string();
}

}  // namespace engine
