#include "app/options.h"

#include <charconv>
#include <string_view>

namespace app {

namespace {

template <class T>
bool parse_number(std::string_view text, T& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

const char* usage() {
    return "usage: undead-wraps [--headless] [--data-dir DIR] [--seed N] [--scene NAME] [--frames N]\n"
           "                    [--screenshot FILE.png] [--script FILE] [--autoplay] [--days N]\n";
}

ParseResult parse_options(const std::vector<std::string>& args) {
    ParseResult r;
    Options& o = r.options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& out) -> bool {
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                r.error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--autoplay") {
            o.autoplay = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--data-dir") {
            if (!value(o.data_dir)) return r;
        } else if (a == "--scene") {
            if (!value(o.scene)) return r;
        } else if (a == "--script") {
            if (!value(o.script)) return r;
        } else if (a == "--screenshot") {
            if (!value(o.screenshot)) return r;
        } else if (a == "--frames") {
            if (!value(v)) return r;
            long n = 0;
            if (!parse_number(v, n) || n < 0) return r.error = "--frames wants a whole number of frames, got '" + v + "'", r;
            o.frames = n;
        } else if (a == "--seed") {
            if (!value(v)) return r;
            std::uint64_t n = 0;
            if (!parse_number(v, n)) return r.error = "--seed wants a whole number, got '" + v + "'", r;
            o.seed = n;
        } else if (a == "--days") {
            if (!value(v)) return r;
            int n = 0;
            if (!parse_number(v, n) || n < 1) return r.error = "--days wants a number of days (1 or more), got '" + v + "'", r;
            o.days = n;
        } else {
            r.error = "unknown option '" + a + "'";
            return r;
        }
    }
    return r;
}

}  // namespace app
