#include <cstdio>
#include <string>
#include <vector>

#include "app/options.h"
#include "app/run.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    app::ParseResult parsed = app::parse_options(args);
    if (!parsed.error.empty()) {
        // One line, so that it reads well in a log or a terminal and a script can match it.
        std::fprintf(stderr, "undead-wraps: %s (undead-wraps --help lists the options)\n", parsed.error.c_str());
        return 2;
    }
    if (parsed.options.help) {
        std::fputs(app::help().c_str(), stdout);
        return 0;
    }
    if (parsed.options.version) {
        std::printf("%s\n", app::version_line().c_str());
        return 0;
    }
    return app::run(parsed.options);
}
