/*
 * Ties a temporary directory to an object's lifetime: make() creates it and the destructor deletes
 * the tree.
 */
#include "engine/io/throwaway_folder.h"

#include <stdlib.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace engine {

std::unique_ptr<ThrowawayFolder> ThrowawayFolder::make(std::string_view prefix, std::string& why) {
    std::error_code ec;
    const std::filesystem::path temporary = std::filesystem::temp_directory_path(ec);
    if (ec) {
        why = "there is no temporary folder (" + ec.message() + ")";
        return nullptr;
    }
    // mkdtemp makes the folder for this process alone (mode 0700), under a name nobody had.
    std::string pattern = (temporary / (std::string(prefix) + "-XXXXXX")).string();
    // Replaces the X's in place, so the string must be writable and afterwards holds the real
    // path.
    if (!::mkdtemp(pattern.data())) {
        why = "no folder can be made in " + temporary.string() + " (" + std::strerror(errno) + ")";
        return nullptr;
    }
    return std::unique_ptr<ThrowawayFolder>(new ThrowawayFolder(pattern));
}

ThrowawayFolder::~ThrowawayFolder() {
    std::error_code ec;
    // The error_code overload reports a failed removal in ec, which is ignored, instead of
    // throwing filesystem_error from a destructor.
    std::filesystem::remove_all(path_, ec);
}

}  // namespace engine
