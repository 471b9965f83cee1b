// The persistent data folder and whole-file operations in it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

class DataFolder {
public:
    explicit DataFolder(std::string path) : path_(std::move(path)) {}
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

}  // namespace engine
