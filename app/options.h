// The program's command line.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
    bool headless = false;
    std::optional<long> frames;
    std::optional<std::uint64_t> seed;
    std::string data_dir;
    std::string scene;
    std::string script;
    std::string screenshot;
    bool autoplay = false;
    std::optional<int> days;
    bool help = false;
};

struct ParseResult {
    Options options;
    std::string error;  // empty when the command line is good
};

ParseResult parse_options(const std::vector<std::string>& args);

/// The usage text printed by --help and after a command-line error.
const char* usage();

}  // namespace app
