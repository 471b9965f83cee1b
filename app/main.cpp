#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "app/options.h"
#include "app/run.h"

namespace {

// The help or the version written whole, or an error: a full disk or a broken output must not
// pass for success.
int print(const std::string& text, const char* what) {
    if (std::fputs(text.c_str(), stdout) == EOF || std::fflush(stdout) != 0) {
        std::fprintf(stderr, "undead-wraps: cannot write the %s: %s\n", what, std::strerror(errno));
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    app::ParseResult parsed = app::parse_options(args);
    if (!parsed.error.empty()) {
        // One line, so that it reads well in a log or a terminal and a script can match it.
        std::fprintf(stderr, "undead-wraps: %s (undead-wraps --help lists the options)\n", parsed.error.c_str());
        return 2;
    }
    if (parsed.options.help) return print(app::help(), "help");
    if (parsed.options.version) return print(app::version_line() + "\n", "version");
    return app::run(parsed.options);
}
