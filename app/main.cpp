#include <cstdio>
#include <string>
#include <vector>

#include "app/options.h"
#include "app/run.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    app::ParseResult parsed = app::parse_options(args);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "undead-wraps: %s\n%s", parsed.error.c_str(), app::usage());
        return 2;
    }
    if (parsed.options.help) {
        std::fputs(app::usage(), stdout);
        return 0;
    }
    return app::run(parsed.options);
}
