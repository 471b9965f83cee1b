#include "engine/platform/asset_folder.h"

#include <SDL.h>

#include <cstdlib>

namespace engine {

std::string find_asset_folder(std::string_view environment_variable) {
    if (const char* env = std::getenv(std::string(environment_variable).c_str()); env && *env) return env;
    if (char* base = SDL_GetBasePath()) {
        std::string dir = std::string(base) + "assets";
        SDL_free(base);
        return dir;
    }
    return "assets";
}

}  // namespace engine
