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
    /// With --autoplay: the chart of the days played, FILE.png or FILE.svg.
    std::string report;
    /// The language of this run ("zh", "en"); empty: the player's choice, else the system's.
    std::string lang;
    bool help = false;
    bool version = false;
};

struct ParseResult {
    Options options;
    std::string error;  // empty when the command line is good
};

ParseResult parse_options(const std::vector<std::string>& args);

/// The one-paragraph synopsis of the options.
const char* usage();
/// What --help prints: the synopsis, every option with a line on what it does, where the scenario
/// format is described, the keys and the exit codes.
const std::string& help();
/// What --version prints: the name and the version.
std::string version_line();

}  // namespace app
