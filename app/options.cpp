/*
 * Command line words are turned into an Options value, and the help text is put together from the
 * synopsis, a table of options and fixed paragraphs. parse_options goes through the words once
 * from left to right and stops at the first one it cannot accept, leaving the reason in the
 * result's error. Checks that involve two options wait until all words are read. Nothing is
 * printed or run here: the caller looks at the error before it uses the options.
 */
#include "app/options.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <string_view>

#include "app/identity.h"

namespace app {

namespace {

// Accepts the text only if the whole of it is a number that fits T. from_chars skips no leading
// spaces and takes no plus sign, so " 5" and "+5" are refused, as is an empty text.
template <class T>
bool parse_number(std::string_view text, T& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    // "12x" converts to 12 without an error but stops at the x, so the end must be checked too; a
    // number too large for T shows up in ec.
    return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

const char* usage() {
    return "usage: undead-wraps [--headless] [--data-dir DIR] [--seed N] [--scene NAME]\n"
           "                    [--frames N] [--screenshot FILE.png] [--script FILE]\n"
           "                    [--autoplay] [--days N] [--report FILE.png|FILE.svg]\n"
           "                    [--lang zh|en] [--version] [--help]\n";
}

namespace {

// The option as typed, with its value's placeholder, and what it does; help() lines up the second
// column by the longest of the first.
struct OptionLine {
    std::string_view option;
    std::string_view text;
};

// One line each, in the order of the synopsis; the manual page (dist/undead-wraps.6) says the same
// at more length.
constexpr OptionLine kOptionLines[] = {
    {"--headless", "run without a window, at a fixed step of 1/90 s"},
    {"--data-dir DIR", "keep the save in DIR, also in a run with no window"},
    {"--seed N", "seed the random generator, for a run that repeats"},
    {"--scene NAME", "open NAME (menu_scene, game_play, Store, sandbox)"},
    {"--frames N", "stop after N frames (900 headless, without --autoplay)"},
    {"--screenshot FILE.png", "draw the last frame into FILE.png (needs no display)"},
    {"--script FILE", "run the scenario FILE headless (see below)"},
    {"--autoplay", "let the autoplayer play; headless, a line per day"},
    {"--days N", "how many days the autoplayer plays (1 by default)"},
    {"--report FILE", "with --autoplay, chart the days in FILE.png or .svg"},
    {"--lang zh|en", "speak Chinese or English this run, whatever was chosen"},
    {"--version", "print the name and the version, and exit"},
    {"-h, --help", "print this help, and exit"},
};

}  // namespace

const std::string& help() {
    // Built on the first call and kept for the rest of the run, so the reference handed out stays
    // valid.
    static const std::string text = [] {
        std::size_t width = 0;
        for (const OptionLine& l : kOptionLines) width = std::max(width, l.option.size());
        std::string t = version_line() + ": a shawarma kitchen with zombie customers, a day at a time.\n\n";
        t += usage();
        t += "\nWith no option it opens the menu in a window; where there is no display, the\n"
             "autoplayer plays one day headless instead. Only a window plays the player's own\n"
             "save (the per-user data folder): a run with no window plays in a throwaway data\n"
             "folder, removed when it ends, unless --data-dir or UNDEAD_WRAPS_DATA names one.\n"
             "One copy of the game at a time uses a data folder; a second one says so and\n"
             "stops, touching nothing.\n\n";
        for (const OptionLine& l : kOptionLines) {
            // The longest entry, "--screenshot FILE.png", has 21 characters, so "--headless" with
            // its 10 gets 13 spaces and every description starts after 25 characters. As width is
            // the maximum, the unsigned subtraction cannot wrap and at least two spaces remain.
            t += "  " + std::string(l.option) + std::string(width + 2 - l.option.size(), ' ') + std::string(l.text) + "\n";
        }
        t += "\nA scenario script drives the game through the pointer, one command a line\n"
             "(press, drag, wait, expect ...); the README describes them in its section\n"
             "\"Scenarios\" (installed as share/doc/undead-wraps/README.md).\n\n"
             "Environment: UNDEAD_WRAPS_DATA is the save folder when --data-dir is not given;\n"
             "UNDEAD_WRAPS_ASSETS replaces the asset folder installed with the program.\n"
             "In the window F11 toggles fullscreen and Escape goes back (pauses the day,\n"
             "leaves the store, asks before quitting the menu); it remembers its place.\n"
             "SIGTERM, SIGINT and SIGHUP end it at once, asking nothing: what must be written\n"
             "is written (the window's place; a day in progress is not banked).\n"
             "Exit status: 0 all well; 1 an expect of a scenario failed, another copy of the\n"
             "game holds the data folder, or the game cannot run (no assets, no font) or\n"
             "write this help; 2 bad input; 3 progress that could not be saved (the last\n"
             "line says what); 128+N a run with no window stopped by signal N (a window\n"
             "ends with 0).\n";
        return t;
    }();
    return text;
}

std::string version_line() { return identity::name_and_version(); }

// An option given twice keeps its last value: "--days 2 --days 5" plays 5. Reading goes on after
// --help and --version, so a bad word behind them is still an error. On an error the options read
// before it stay in the result.
ParseResult parse_options(const std::vector<std::string>& args) {
    ParseResult r;
    Options& o = r.options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the word after the option and moves i onto it, so the loop does not read it again
        // as an option. A missing or empty word sets the error and returns false, and the caller
        // must then return at once. The word is taken as it stands, even if it begins with dashes.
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
        } else if (a == "--version") {
            o.version = true;
        } else if (a == "--report") {
            if (!value(o.report)) return r;
        } else if (a == "--lang") {
            if (!value(o.lang)) return r;
            // The comma stores the message first and then gives r as the value to return; the
            // number options below do the same.
            if (o.lang != "zh" && o.lang != "en")
                return r.error = "--lang wants zh (Chinese) or en (English), got '" + o.lang + "'", r;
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
            // long is signed, so "-5" parses and needs its own test; 0 passes.
            if (!parse_number(v, n) || n < 0) return r.error = "--frames wants a whole number of frames, got '" + v + "'", r;
            o.frames = n;
        } else if (a == "--seed") {
            if (!value(v)) return r;
            std::uint64_t n = 0;
            // With an unsigned type from_chars takes no minus sign, so "-1" is refused rather than
            // wrapped to a huge seed.
            if (!parse_number(v, n)) return r.error = "--seed wants a whole number, got '" + v + "'", r;
            o.seed = n;
        } else if (a == "--days") {
            if (!value(v)) return r;
            int n = 0;
            // The option's field is written only after this check, so a refused number never
            // reaches it.
            if (!parse_number(v, n) || n < 1) return r.error = "--days wants a number of days (1 or more), got '" + v + "'", r;
            o.days = n;
        } else {
            r.error = "unknown option '" + a + "'";
            return r;
        }
    }
    // Checked after the loop because --autoplay may stand before or after --report.
    if (!o.report.empty()) {
        // A name under four characters has no room for the extension, and size() - 4 would wrap,
        // so it counts as having none.
        std::string extension = o.report.size() >= 4 ? o.report.substr(o.report.size() - 4) : "";
        // "days.PNG" passes as ".png". The lambda takes unsigned char because tolower is undefined
        // for negative values, which bytes outside ASCII can have as plain char.
        std::transform(extension.begin(), extension.end(), extension.begin(), [](unsigned char c) { return std::tolower(c); });
        if (extension != ".png" && extension != ".svg")
            r.error = "--report wants a FILE.png or a FILE.svg, got '" + o.report + "'";
        else if (!o.autoplay)
            r.error = "--report draws the days the autoplayer plays: add --autoplay";
    }
    return r;
}

}  // namespace app
