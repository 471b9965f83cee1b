/*
 * Turns the text of a scenario into checked commands and then plays them against a world, one
 * after another. Parsing goes line by line: a comment is cut off, the rest is split into words,
 * and the command's row in the table supplies the check that fills in the arguments and any
 * condition. The whole text has to pass before a script is returned, so a mistyped last line is
 * reported before the first command runs. The runner later finds the same row by its verb and
 * calls its handler, which trusts the argument counts and number formats the check established.
 * Handlers return 0 to go on, 1 for a condition that did not hold and 2 for a command that could
 * not be carried out.
 */
#include "app/scenario.h"

#include "app/autoplay.h"
#include "app/guide_follower.h"
#include "app/hand.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <ostream>
#include <sstream>

#include "engine/audio/audio_system.h"
#include "engine/audio/silent_backend.h"
#include "engine/core/fields.h"
#include "engine/core/float_chars.h"
#include "engine/io/data_folder.h"
#include "engine/io/preferences.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/render/software_backend.h"
#include "engine/world/world.h"

namespace app {

using engine::json::Value;

namespace {

// The carriage return counts as white space, so a script with CRLF line ends parses like one with
// plain newlines. The newline is absent because parse_script has already cut the text at it.
bool is_space(char c) { return c == ' ' || c == '\t' || c == '\r'; }

/// Drops a comment: "#" at the start of a line, or "#" standing alone after white space (a
/// "#Type" path is not a comment).
std::string_view strip_comment(std::string_view line) {
    // Each "#" is judged on its own. In "press #Type # now" the first one has a letter after it
    // and is passed over, while the second stands between spaces and cuts the line there.
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] != '#') continue;
        bool after_space = i == 0 || is_space(line[i - 1]);
        bool before_space = i + 1 == line.size() || is_space(line[i + 1]);
        std::size_t first = line.find_first_not_of(" \t");
        // `first == i` is what makes a whole line a comment even without a space after the sign:
        // "#note" is dropped, though the same word after a verb would be an object path.
        if (first == i || (after_space && before_space)) return line.substr(0, i);
    }
    return line;
}

/// The line's words, each with the text after it (from the next word to the last that is not
/// white space).
Scenario_Command::Words cut_words(std::string_view s) {
    // For `expect A.B.c == [1, 2]` the words are "expect", "A.B.c", "==", "[1," and "2]", and the
    // text after the third word is "[1, 2]". That second form is how a JSON value with spaces
    // survives the cutting.
    Scenario_Command::Words line;
    std::vector<std::size_t> starts;
    std::size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && is_space(s[i])) ++i;
        if (i >= s.size()) break;
        std::size_t j = i;
        while (j < s.size() && !is_space(s[j])) ++j;
        starts.push_back(i);
        line.words.emplace_back(s.substr(i, j - i));
        i = j;
    }
    // For a line of white space alone this is npos, which does no harm: `starts` is then empty and
    // the loop below does not run.
    const std::size_t last = s.find_last_not_of(" \t\r");
    for (std::size_t w = 0; w < starts.size(); ++w)
        line.after.push_back(w + 1 < starts.size() ? s.substr(starts[w + 1], last - starts[w + 1] + 1) : std::string_view());
    return line;
}

// The whole word must be a number, so "1.5s" is refused, as are infinities and NaN. `out` may have
// been written even when the answer is false, so look at the result first.
bool parse_float(const std::string& s, float& out) {
    auto [end, ec] = engine::float_from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size() && std::isfinite(out);
}

// A number too large for a long comes back as an error code and is refused, and so are "3.0" and
// "+3". Handlers convert the same word again later and rely on this having accepted it.
bool parse_long(const std::string& s, long& out) {
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size();
}

/// The longest a `wait` or `hold` may last, and a drag or `sweep`, whose every frame is planned
/// ahead: a day and ten minutes of game time, far beyond any scenario, yet short enough that a
/// mistyped exponent is an error rather than a run that never ends or exhausts the memory.
constexpr float kMaxWaitSeconds = 24 * 60 * 60;
// The limit is also spelled out as 600 seconds in check_sweep's message, so the two have to change
// together.
constexpr float kMaxGestureSeconds = 10 * 60;

// Both ends are included, so 0 passes. A command that needs a positive time has to refuse zero
// itself, as check_follow_guide does.
bool seconds_ok(const std::string& s, float max, float& out) { return parse_float(s, out) && out >= 0 && out <= max; }

// "distinct" is left out on purpose: each operator here must be followed by a value, and
// parse_condition deals with "distinct" before it asks this.
bool is_op(const std::string& s) { return s == "==" || s == "!=" || s == "<" || s == "<=" || s == ">" || s == ">="; }

/// "distinct" takes no VALUE: it holds for a list in which no value comes twice.
constexpr std::string_view kDistinct = "distinct";

/// Splits "PATH.Component.field" at its last two dots.
bool split_field_ref(const std::string& ref, std::string& path, std::string& component, std::string& field) {
    // Cutting from the right lets the path hold dots of its own: "#Seat[w=1.5].Seat.x" gives the
    // path "#Seat[w=1.5]", the component "Seat" and the field "x". The test for a dot at position
    // 0 also keeps `last - 1` below from wrapping around.
    auto last = ref.rfind('.');
    if (last == std::string::npos || last == 0) return false;
    auto middle = ref.rfind('.', last - 1);
    if (middle == std::string::npos || middle == 0) return false;
    path = ref.substr(0, middle);
    component = ref.substr(middle + 1, last - middle - 1);
    field = ref.substr(last + 1);
    return !path.empty() && !component.empty() && !field.empty();
}

Value vec3_json(engine::Vec3 v) { return engine::Fields::to_json(v, true); }

// Nothing means there is no such field, which the caller reports as an error. An object without a
// parent is a different case: the field exists and reads as JSON null, so a script can compare it
// with `== null`. The plain position fields are the world ones; the local ones say so in their
// names.
std::optional<Value> game_object_field(engine::GameObject& o, const std::string& field) {
    if (field == "name") return Value(o.name());
    if (field == "active_self") return Value(o.active_self());
    if (field == "active_in_hierarchy" || field == "active") return Value(o.active_in_hierarchy());
    if (field == "position") return vec3_json(o.position());
    if (field == "x") return Value(o.position().x);
    if (field == "y") return Value(o.position().y);
    if (field == "z") return Value(o.position().z);
    if (field == "local_position") return vec3_json(o.local_position());
    if (field == "local_scale") return vec3_json(o.local_scale());
    if (field == "scale_x") return Value(o.local_scale().x);
    if (field == "euler_angles") return vec3_json(o.euler_angles());
    if (field == "layer") return Value(std::string(o.world().layers().name(o.layer())));
    if (field == "tag") return Value(o.tag());
    if (field == "child_count") return Value(static_cast<std::int64_t>(o.child_count()));
    if (field == "parent") return o.parent() ? Value(o.parent()->name()) : Value();
    return std::nullopt;
}

// Answers whether the condition holds. Values of the wrong kind make it false rather than an
// error: ordering a text against a number fails under `<` and under `>=` alike, and "distinct"
// fails for anything but a list.
bool compare(const Value& actual, const std::string& op, const Value& expected) {
    if (op == kDistinct) {
        if (!actual.is_array()) return false;
        const auto& items = actual.items();
        // Compares each pair once. A list with no items or a single one has no pair and therefore
        // counts as distinct.
        for (std::size_t i = 0; i < items.size(); ++i)
            for (std::size_t j = i + 1; j < items.size(); ++j)
                if (items[i] == items[j]) return false;
        return true;
    }
    if (op == "==") return actual == expected;
    if (op == "!=") return !(actual == expected);
    if (!actual.is_number() || !expected.is_number()) return false;
    double a = actual.as_double(), e = expected.as_double();
    // A float field and a decimal written in the script rarely agree as doubles: 0.1f widened is
    // about 0.1000000015, so `<= 0.1` would fail on it. Narrowing both sides to float makes them
    // the same number again. Two integers skip this and keep their full precision.
    if (actual.kind() == Value::Kind::Float || expected.kind() == Value::Kind::Float)
        a = static_cast<float>(a), e = static_cast<float>(e);
    if (op == "<") return a < e;
    if (op == "<=") return a <= e;
    if (op == ">") return a > e;
    // Reached for ">=", but also for any operator not named above, so the operator must have gone
    // through parse_condition first.
    return a >= e;
}

/// A condition's "OP VALUE" (or "distinct") into `c`; the message of what is wrong, or nothing.
std::optional<std::string> parse_condition(const std::string& op, std::string_view value_text, Command& c) {
    // "distinct" leaves `c.value` as it was, which is why the messages about a failed condition
    // leave the value out for it.
    if (op == kDistinct) {
        if (!value_text.empty()) return "'distinct' takes no VALUE";
        return std::nullopt;
    }
    if (!is_op(op)) return "'" + op + "' is not one of == != < <= > >= distinct";
    if (value_text.empty()) return std::string("the condition is missing its VALUE");
    engine::json::ParseError pe;
    // The value is parsed once here and kept in the command, so a condition checked after every
    // frame does not parse it again. A bare word such as `== open` is not JSON and stops the
    // script here; `== "open"` passes.
    auto value = engine::json::parse(value_text, &pe);
    if (!value) return "VALUE is not JSON (" + pe.message + "); write texts in double quotes";
    c.value = std::move(*value);
    return std::nullopt;
}

// ---- checks of a line's words ----

using Words = Scenario_Command::Words;
using Wrong = std::optional<std::string>;

/// The words after the verb are the arguments.
std::size_t take_words(Command& c, const Words& line) {
    // Skipping the verb needs at least one word on the line; parse_script passes over empty lines
    // before it calls a check. The checks call this first in their conditions, so that `args` is
    // filled and its size known before a later operand reads `args[0]`.
    c.args.assign(line.words.begin() + 1, line.words.end());
    return c.args.size();
}

// Reads `args[from]` onwards without looking at the size, so callers test the number of words
// first and rely on `&&` or `||` to stop there.
bool floats_ok(const Command& c, std::size_t from, std::size_t count) {
    float f = 0;
    for (std::size_t i = from; i < from + count; ++i)
        if (!parse_float(c.args[i], f)) return false;
    return true;
}

// Uses the same split as read_field, which is why read_field can ignore the result of its own
// call.
bool field_ref_ok(const std::string& ref) {
    std::string path, component, field;
    return split_field_ref(ref, path, component, field);
}

// The arguments are still stored when the check fails, but parse_script then drops the command
// together with the script.
Wrong no_arguments(Command& c, const Words& line) {
    if (take_words(c, line) != 0) return "'" + c.verb + "' takes no arguments";
    return std::nullopt;
}

Wrong one_word(Command& c, const Words& line, const char* wanted) {
    if (take_words(c, line) != 1) return "'" + c.verb + "' wants " + wanted;
    return std::nullopt;
}

// Negative numbers are refused here, and the handlers for seeds and frame counts convert the word
// without a test of their own.
Wrong whole_number(Command& c, const Words& line, const char* wanted) {
    long l = 0;
    if (take_words(c, line) != 1 || !parse_long(c.args[0], l) || l < 0) return "'" + c.verb + "' wants " + wanted;
    return std::nullopt;
}

// The two numbers are a point in world units, not pixels; the pixel command converts them through
// the camera.
Wrong point(Command& c, const Words& line) {
    if (take_words(c, line) != 2 || !floats_ok(c, 0, 2)) return "'" + c.verb + "' wants X Y";
    return std::nullopt;
}

Wrong check_seed(Command& c, const Words& line) { return whole_number(c, line, "one whole number"); }
Wrong check_scene(Command& c, const Words& line) { return one_word(c, line, "one scene name"); }
Wrong check_frames(Command& c, const Words& line) { return whole_number(c, line, "a whole number of frames"); }
Wrong check_press(Command& c, const Words& line) { return one_word(c, line, "one PATH"); }
Wrong check_screenshot(Command& c, const Words& line) { return one_word(c, line, "one FILE.png"); }
Wrong check_lang(Command& c, const Words& line) { return one_word(c, line, "a language: zh or en"); }

Wrong check_wait(Command& c, const Words& line) {
    float f = 0;
    if (take_words(c, line) != 1 || !seconds_ok(c.args[0], kMaxWaitSeconds, f))
        return "'wait' wants a number of seconds from 0 to 86400";
    return std::nullopt;
}

// The path is only taken as a word here. Whether an object stands there depends on the scene at
// the moment the command runs, so press looks it up then.
Wrong check_hold(Command& c, const Words& line) {
    float f = 0;
    if (take_words(c, line) != 2 || !seconds_ok(c.args[1], kMaxWaitSeconds, f)) return "'hold' wants PATH SECONDS (0 to 86400)";
    return std::nullopt;
}

// Two words are read as two paths and three as a path and a point, so "drag A 3 4" needs numbers
// in the last two places. `grab` shares this check, hence the verb in the message.
Wrong check_drag(Command& c, const Words& line) {
    const std::size_t n = take_words(c, line);
    if (!(n == 2 || (n == 3 && floats_ok(c, 1, 2)))) return "'" + c.verb + "' wants PATH PATH or PATH X Y";
    return std::nullopt;
}

// Five words mean a duration was given. With four, the handler supplies half a second.
Wrong check_sweep(Command& c, const Words& line) {
    const std::size_t n = take_words(c, line);
    float f = 0;
    if (!((n == 4 && floats_ok(c, 0, 4)) || (n == 5 && floats_ok(c, 0, 4) && seconds_ok(c.args[4], kMaxGestureSeconds, f))))
        return "'sweep' wants X1 Y1 X2 Y2 [SECONDS], at most 600 seconds";
    return std::nullopt;
}

Wrong check_print(Command& c, const Words& line) {
    if (take_words(c, line) != 1 || !field_ref_ok(c.args[0])) return "'print' wants PATH.Component.field";
    return std::nullopt;
}

// A condition keeps its VALUE whole: JSON may hold spaces.
Wrong check_expect(Command& c, const Words& line) {
    // Three words are enough because "distinct" stands alone: `expect A.B.c distinct` has an empty
    // rest after its third word. With any other operator the empty rest becomes the missing-VALUE
    // message in parse_condition.
    if (line.words.size() < 3 || !field_ref_ok(line.words[1])) return "'expect' wants PATH.Component.field OP VALUE";
    // Only the field and the operator become arguments. The value lives in `c.value`, so a value
    // with spaces does not change the number of arguments.
    c.args = {line.words[1], line.words[2]};
    return parse_condition(line.words[2], line.after[2], c);
}

/// "VERB until PATH.Component.field OP VALUE": the arguments `until`, the field and OP.
Wrong until_condition(Command& c, const Words& line) {
    const std::string wanted = "'" + c.verb + " until' wants PATH.Component.field OP VALUE";
    // The size is tested in two parts so that `words[2]` exists before it is looked at. The
    // operator sits one place further right than in `expect`, because "until" takes a word.
    if (line.words.size() < 3 || !field_ref_ok(line.words[2]) || line.words.size() < 4) return wanted;
    // For "autoplay until A.B.c >= 3" the arguments are "until", "A.B.c" and ">=", with 3 in
    // `c.value`. The handlers read them by these positions.
    c.args = {line.words[1], line.words[2], line.words[3]};
    return parse_condition(line.words[3], line.after[3], c);
}

// Looks at the raw words, since it is asked before take_words has filled the arguments.
bool plays_until(const Words& line) { return line.words.size() > 1 && line.words[1] == "until"; }

// The condition form is told apart first; otherwise "until" would be taken for a badly written
// number of seconds. A time of zero is refused, since it would play no frame.
Wrong check_autoplay(Command& c, const Words& line) {
    if (plays_until(line)) return until_condition(c, line);
    float f = 0;
    const std::size_t n = take_words(c, line);
    if (n > 1 || (n == 1 && (!parse_float(c.args[0], f) || f <= 0)))
        return "'autoplay' wants nothing, a number of seconds, or until PATH.Component.field OP VALUE";
    return std::nullopt;
}

// Unlike `autoplay`, a given time is also held to the longest a wait may last.
Wrong check_follow_guide(Command& c, const Words& line) {
    if (plays_until(line)) return until_condition(c, line);
    float f = 0;
    const std::size_t n = take_words(c, line);
    if (n > 1 || (n == 1 && (!seconds_ok(c.args[0], kMaxWaitSeconds, f) || f <= 0)))
        return "'follow_guide' wants nothing, a number of seconds (at most 86400), or until PATH.Component.field OP VALUE";
    return std::nullopt;
}

// Since "back" is the one word let through, the handler does not look at its argument. Another key
// added here needs a branch there.
Wrong check_key(Command& c, const Words& line) {
    if (take_words(c, line) != 1 || c.args[0] != "back") return "'key' wants the name of a key: back";
    return std::nullopt;
}

// The handler treats whatever is not "focus_lost" as "background", so a third word allowed here
// would need a case of its own in app_event.
Wrong check_app(Command& c, const Words& line) {
    if (take_words(c, line) != 1 || (c.args[0] != "focus_lost" && c.args[0] != "background"))
        return "'app' wants what happened to the app: focus_lost or background";
    return std::nullopt;
}

/// The column the README's list writes the help in, and the gap after an example that reaches it.
constexpr std::size_t kHelpColumn = 32;
constexpr std::string_view kLongGap = "    ";

}  // namespace

// ---- the commands ----

using Runner = ScenarioRunner;

// One row a command, kept to a row each.
// clang-format off
const Scenario_Command ScenarioRunner::command_table[] = {
    {"seed", check_seed, &Runner::seed, {{{"seed 7", "fresh seeded random generator"}}}},
    {"fresh", no_arguments, &Runner::fresh, {{{"fresh", "remove the game's own files from the data folder (new game)"}}}},
    {"scene", check_scene, &Runner::scene, {{{"scene game_play", "load a scene and run its start"}}}},
    {"wait", check_wait, &Runner::wait, {{{"wait 1.5", "run frames for 1.5 s at the fixed step, whatever the time scale"}}}},
    {"frames", check_frames, &Runner::frames, {{{"frames 10", "run 10 frames"}}}},
    {"press", check_press, &Runner::press, {{{"press PATH | press-at X Y", "pointer down and up on the object / world point"}}}},
    {"press-at", point, &Runner::press_at, {}},
    {"hold", check_hold, &Runner::press, {{{"hold PATH SECONDS", "pointer down, wait, up"}}}},
    {"drag", check_drag, &Runner::drag,
     {{{"drag PATH PATH | drag PATH X Y", "press on the first, move over frames, release on the target"}}}},
    {"grab", check_drag, &Runner::drag,
     {{{"grab PATH PATH | grab PATH X Y", "the same, still held down at the target (for a look mid-drag)"}}}},
    {"release", no_arguments, &Runner::release, {{{"release", "let go of the pointer where it is, and run a frame"}}}},
    {"sweep", check_sweep, &Runner::sweep,
     {{{"sweep X1 Y1 X2 Y2 [SECONDS]", "pointer down at the first point, move to the second, up"}}}},
    {"print", check_print, &Runner::print,
     {{{"print PATH.Component.field", "print a field read through the field declarations"}}}},
    {"expect", check_expect, &Runner::expect,
     {{{"expect PATH.Component.field OP VALUE", "OP is == != < <= > >=; a failed expect exits non-zero"},
       {"expect PATH.Component.field distinct", "the field (a list) holds no value twice"}}}},
    {"save", no_arguments, &Runner::save, {{{"save", "print the save file exactly as stored"}}}},
    {"log", no_arguments, &Runner::log, {{{"log", "print the log lines since the last `log`"}}}},
    {"sounds", no_arguments, &Runner::sounds,
     {{{"sounds", "print the sounds played since the last `sounds`: sounds: [\"get\"]"}}}},
    {"screenshot", check_screenshot, &Runner::screenshot,
     {{{"screenshot FILE.png", "render the current frame with the software renderer"}}}},
    {"pixel", point, &Runner::pixel,
     {{{"pixel X Y", "print the colour the frame shows at a world point: pixel X Y = \"#rrggbb\""}}}},
    {"autoplay", check_autoplay, &Runner::autoplay,
     {{{"autoplay [SECONDS]", "let the autoplayer play on, to the day's end panel (or for SECONDS)"},
       {"autoplay until PATH.Component.field OP VALUE",
        "... until the condition holds (checked after every\n"
        "frame; one that never holds before the day's end panel fails like an expect)"}}}},
    {"follow_guide", check_follow_guide, &Runner::follow_guide,
     {{{"follow_guide [SECONDS]",
        "a newcomer does only what a guide's hand shows (the first-day guide's, a hint's), to the day's\n"
        "end panel (or for SECONDS), and prints the day's line once the panel is up:\n"
        "follow_guide: day 1: 13 customers arrived, 11 served, 0 angry; takings 88"},
       {"follow_guide until PATH.Component.field OP VALUE", "... until the condition holds, as autoplay until"}}}},
    {"key", check_key, &Runner::key, {{{"key back", "the back key for one frame (Escape on a desktop, a phone's back button)"}}}},
    {"lang", check_lang, &Runner::lang,
     {{{"lang zh | lang en", "speak Chinese / English from now on, every text at once, as --lang (nothing is kept)"}}}},
    {"close", no_arguments, &Runner::close, {{{"close", "the window's close button: the game quits or asks the player first"}}}},
    {"app", check_app, &Runner::app_event,
     {{{"app focus_lost | app background", "the window lost the focus / the app went to the background and back"}}}},
};
// clang-format on

std::span<const Scenario_Command> ScenarioRunner::commands() { return command_table; }

namespace {

// Used both when a script is parsed and when each command runs, so the two go by the same row.
// Null means that no row has this name, and both callers turn it into an "unknown command"
// message.
const Scenario_Command* find_command(std::string_view name) {
    for (const Scenario_Command& command : ScenarioRunner::commands())
        if (command.name == name) return &command;
    return nullptr;
}

}  // namespace

// Builds the listing from the table, so a command's help is written once, in its row.
std::string scenario_command_list() {
    std::string list;
    for (const Scenario_Command& command : ScenarioRunner::commands()) {
        for (const Listed_Form& form : command.listed) {
            // A form without a usage text is a blank entry, as in the `press-at` row, whose usage
            // is shown in the row of `press`.
            if (form.usage.empty()) continue;
            list += form.usage;
            // "seed 7" has 6 characters and gets 26 spaces, which puts its help at column 32.
            // "expect PATH.Component.field OP VALUE" has 36, already past the column, and gets the
            // four-space gap instead.
            list += form.usage.size() < kHelpColumn ? std::string(kHelpColumn - form.usage.size(), ' ') : std::string(kLongGap);
            std::string_view help = form.help;
            // Each line break inside a help text is followed by 32 spaces, so continuation lines
            // start in the help column whatever the length of the usage.
            for (std::size_t end = help.find('\n'); end != std::string_view::npos; end = help.find('\n')) {
                list += std::string(help.substr(0, end)) + "\n" + std::string(kHelpColumn, ' ');
                help.remove_prefix(end + 1);
            }
            list += std::string(help) + "\n";
        }
    }
    return list;
}

// Nothing is returned at the first bad line, with `error` set to "file:line: message"; later lines
// are not looked at. A text without commands is no error and gives a script that does nothing.
std::optional<Script> parse_script(std::string_view text, const std::string& file, std::string& error) {
    Script script;
    script.file = file;
    int line_number = 0;
    std::size_t pos = 0;
    // The comparison is `<=` so that an empty text still goes through once. With "wait 1\n" the
    // second pass starts at 7, the size of the text, finds an empty line and leaves through the
    // break.
    while (pos <= text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        const Words line = cut_words(strip_comment(text.substr(pos, end - pos)));
        pos = end + 1;
        // Counted before empty lines are skipped, so that blank and comment lines are included and
        // the number matches what an editor shows.
        ++line_number;
        if (line.words.empty()) {
            if (end == text.size()) break;
            continue;
        }
        Command c;
        c.line = line_number;
        c.verb = line.words[0];
        const Scenario_Command* command = find_command(c.verb);
        // The check does more than judge: it also fills in the command's arguments and value, so
        // it has to run before `c` is moved into the script.
        std::optional<std::string> wrong = command ? command->check(c, line) : "unknown command '" + c.verb + "'";
        if (wrong) {
            error = file + ":" + std::to_string(line_number) + ": " + *wrong;
            return std::nullopt;
        }
        script.commands.push_back(std::move(c));
        if (end == text.size()) break;
    }
    return script;
}

// Both cursors start at what has been logged and played so far, so the first `log` or `sounds`
// leaves out what came before the runner was built. Without a recorder the sound cursor is left at
// its initial value.
ScenarioRunner::ScenarioRunner(engine::World& world, ScenarioHooks hooks, std::ostream& out, std::ostream& err)
    : world_(world), hooks_(std::move(hooks)), out_(out), err_(err), log_cursor_(world.log().written()) {
    if (const engine::SilentBackend* recorder = world.audio().recorder()) sound_cursor_ = recorder->next_voice();
}

// Stops at the first command that returns something other than 0 and passes that code on. When the
// game asks to quit, the commands left over are skipped and the result is still 0, so an `expect`
// placed after a `close` that quits is not checked.
int ScenarioRunner::run(const Script& script) {
    // The messages of the handlers name this file, so it is set before the first command runs.
    file_ = script.file;
    for (const Command& c : script.commands) {
        int code = execute(c);
        if (code != 0) return code;
        if (world_.quit_requested()) break;
    }
    return 0;
}

// Writes the message in the same "file:line:" form as the parser and returns 2. read_field and its
// helper call it for the message alone and signal the failure by returning nothing; their callers
// then return 2 themselves.
int ScenarioRunner::fail(const Command& c, const std::string& message) {
    err_ << file_ << ":" << c.line << ": " << message << "\n";
    return 2;
}

void ScenarioRunner::step_frames(long count) {
    // Quitting is looked at before each frame, so a long wait ends early, and a command that has
    // just made the game quit runs no further frame.
    for (long i = 0; i < count && !world_.quit_requested(); ++i) world_.step(kStep);
}

// Finds the object a path means, or null, which the callers report. "#Type" is the first object
// with that component, and "#Type[2]" the third, since the index counts from 0. The other forms
// are a full path, a bare name, and a path below an object known by its name.
engine::GameObject* ScenarioRunner::resolve(const std::string& path) const {
    if (!path.empty() && path[0] == '#') {
        std::string type = path.substr(1);
        std::size_t index = 0;
        // Looking for "[" first also covers the path "#" alone: the type is then empty, and
        // `back()` is not called on it.
        if (auto open = type.find('['); open != std::string::npos && type.back() == ']') {
            long n = 0;
            // A "*" or a "field=VALUE" between the brackets is no index and gives null here. Those
            // forms make a list and are understood by read_field alone, so a press or drag cannot
            // use them.
            if (!parse_long(type.substr(open + 1, type.size() - open - 2), n) || n < 0) return nullptr;
            index = static_cast<std::size_t>(n);
            type = type.substr(0, open);
        }
        return world_.find_with_component(type, index);
    }
    auto slash = path.find('/');
    if (slash == std::string::npos) return world_.find(path);
    // The exact path has the first say, so the looser search by name below is tried only where it
    // leads nowhere.
    if (engine::GameObject* o = world_.find_path(path)) return o;
    // A path may also start at any object found by its bare name: "LevelSlider/Handle".
    engine::GameObject* head = world_.find(path.substr(0, slash));
    // The first object found under the head's name decides; when it has no such child, no other
    // object of that name is tried.
    return head ? head->find_child(path.substr(slash + 1)) : nullptr;
}

engine::Vec3 ScenarioRunner::position_of(const engine::GameObject& object) const { return object.position(); }

void ScenarioRunner::play(Hand& hand) {
    // A request to quit ends the loop even in the middle of a gesture, so the hand may not have
    // finished when this returns.
    while (!hand.idle() && !world_.quit_requested()) {
        hand.before_frame();
        world_.step(kStep);
    }
}

// Gives the value of one field or, for a path with a selector, a list of values. With seats whose
// `row` is 2, 1, 2 and whose `x` is 5, 6, 7, "#Seat[row=2].Seat.x" gives [5,7]. When no object
// matches, the list is empty and that is no error, so "distinct" holds for it.
std::optional<Value> ScenarioRunner::read_field(const std::string& ref, const Command& c) {
    std::string path, component, field;
    split_field_ref(ref, path, component, field);
    // "#Type[*]", "#Type[field=VALUE]": the field of every active object carrying the component
    // (whose own `field` reads VALUE), as one list.
    if (auto open = path.find('['); path.size() > 1 && path[0] == '#' && open != std::string::npos && path.back() == ']') {
        const std::string type = path.substr(1, open - 1);
        const std::string selector = path.substr(open + 1, path.size() - open - 2);
        const auto equals = selector.find('=');
        // An index such as "[1]" is neither form and falls through to resolve, which gives one
        // object and a plain value instead of a list.
        if (selector == "*" || equals != std::string::npos) {
            std::optional<Value> wanted;
            if (equals != std::string::npos) {
                // What follows the first "=" is JSON, so a text needs its quotes: [name="a"]. It
                // cannot hold white space, because the whole reference is a single word of the
                // line.
                wanted = engine::json::parse(std::string_view(selector).substr(equals + 1));
                if (!wanted) {
                    fail(c, "the value in '" + path + "' is not JSON");
                    return std::nullopt;
                }
            }
            Value all = Value::array();
            for (std::size_t i = 0;; ++i) {
                engine::GameObject* o = world_.find_with_component(type, i);
                if (!o) break;
                if (wanted) {
                    // The selector's field is read from the component named after "#", while the
                    // value collected below comes from the component after the brackets, which may
                    // be another one on the same object. A missing field ends the whole command
                    // instead of skipping the object.
                    auto own = read_field_of(*o, path, type, selector.substr(0, equals), c);
                    if (!own) return std::nullopt;
                    if (!(*own == *wanted)) continue;
                }
                auto value = read_field_of(*o, path, component, field, c);
                if (!value) return std::nullopt;
                all.push_back(std::move(*value));
            }
            return all;
        }
    }
    engine::GameObject* o = resolve(path);
    if (!o) {
        fail(c, "no object at '" + path + "'");
        return std::nullopt;
    }
    return read_field_of(*o, path, component, field, c);
}

std::optional<Value> ScenarioRunner::read_field_of(engine::GameObject& o, const std::string& path, const std::string& component,
                                                   const std::string& field, const Command& c) {
    // "GameObject" stands for the object itself: its name, activity, position and the like, which
    // game_object_field answers without looking for a component.
    if (component == "GameObject") {
        auto v = game_object_field(o, field);
        if (!v) fail(c, "GameObject has no field '" + field + "'");
        return v;
    }
    engine::Component* comp = o.get_component(component);
    if (!comp) {
        fail(c, "'" + path + "' has no component '" + component + "'");
        return std::nullopt;
    }
    // The component walks through its own field declarations with a finder in hand, and the finder
    // picks out the one with the wanted name. A field that is not declared there cannot be read,
    // whatever the class holds.
    engine::Fields finder = engine::Fields::finder(field);
    comp->fields(finder);
    if (!finder.found()) {
        fail(c, component + " has no field '" + field + "'");
        return std::nullopt;
    }
    return finder.value();
}

int ScenarioRunner::execute(const Command& c) {
    const Scenario_Command* command = find_command(c.verb);
    // A parsed script does not get here with an unknown verb; the test keeps a command put
    // together in another way from calling through a null row.
    if (!command) return fail(c, "unknown command '" + c.verb + "'");
    return (this->*command->run)(c);
}

namespace {

// Gives 0 for a word that is not a number, without a complaint, so use it only on arguments that a
// check has already accepted.
float number(const std::string& s) {
    float f = 0;
    parse_float(s, f);
    return f;
}

}  // namespace

int ScenarioRunner::seed(const Command& c) {
    // The conversion would throw on a word that is no number; check_seed lets none through.
    world_.random().reseed(std::stoull(c.args[0]));
    return 0;
}

int ScenarioRunner::fresh(const Command&) {
    // The preferences read so far (the language, at start) go with their file.
    world_.prefs().delete_all();
    // Only the names listed in the hooks are removed, and other files in the folder stay. The
    // scene already running is not rebuilt, so a script that wants a new game from its start loads
    // a scene after this.
    for (const auto& name : hooks_.own_files) world_.data().remove(name);
    return 0;
}

int ScenarioRunner::scene(const Command& c) {
    if (!world_.has_scene(c.args[0])) return fail(c, "unknown scene '" + c.args[0] + "'");
    world_.load_scene_now(c.args[0]);
    return 0;
}

int ScenarioRunner::wait(const Command& c) {
    // The time is rounded to the nearest whole number of steps, so a wait shorter than half a step
    // runs no frame at all.
    step_frames(std::lround(number(c.args[0]) / kStep));
    return 0;
}

int ScenarioRunner::frames(const Command& c) {
    step_frames(std::stol(c.args[0]));
    return 0;
}

// `press PATH` and `hold PATH SECONDS`.
int ScenarioRunner::press(const Command& c) {
    // The object's position is read once, before the first frame of the gesture. The hand is given
    // that point and not the object, so it does not follow something that moves away.
    engine::GameObject* o = resolve(c.args[0]);
    if (!o) return fail(c, "no object at '" + c.args[0] + "'");
    Hand hand(world_);
    if (c.verb == "hold")
        hand.hold(position_of(*o), number(c.args[1]));
    else
        hand.tap(position_of(*o));
    play(hand);
    return 0;
}

int ScenarioRunner::press_at(const Command& c) {
    Hand hand(world_);
    hand.tap({number(c.args[0]), number(c.args[1]), 0});
    play(hand);
    return 0;
}

// `drag` and `grab`, to an object or a point.
int ScenarioRunner::drag(const Command& c) {
    const auto& a = c.args;
    // Both ends are looked up before anything is pressed, so a wrong target fails with the pointer
    // untouched.
    engine::GameObject* from = resolve(a[0]);
    if (!from) return fail(c, "no object at '" + a[0] + "'");
    engine::Vec3 target;
    if (a.size() == 3) {
        target = {number(a[1]), number(a[2]), 0};
    } else {
        engine::GameObject* to = resolve(a[1]);
        if (!to) return fail(c, "no object at '" + a[1] + "'");
        target = position_of(*to);
    }
    Hand hand(world_);
    // `grab` ends with the pointer still down, so that the frames or screenshots after it show the
    // drag under way; `release` is the command that ends it. Either way the move takes a quarter
    // of a second.
    if (c.verb == "grab")
        hand.drag_and_hold(position_of(*from), target, 0.25f);
    else
        hand.drag(position_of(*from), target, 0.25f);
    play(hand);
    return 0;
}

int ScenarioRunner::release(const Command&) {
    world_.pointer().release();
    // The frame gives the game the chance to react to the release before the next command looks at
    // the result.
    step_frames(1);
    return 0;
}

int ScenarioRunner::sweep(const Command& c) {
    const auto& a = c.args;
    Hand hand(world_);
    hand.drag({number(a[0]), number(a[1]), 0}, {number(a[2]), number(a[3]), 0}, a.size() == 5 ? number(a[4]) : 0.5f);
    play(hand);
    return 0;
}

int ScenarioRunner::print(const Command& c) {
    auto value = read_field(c.args[0], c);
    if (!value) return 2;
    // The reference is repeated as the script wrote it and the value follows as JSON, for example
    // `A.B.c = 3`, so the output can be matched line by line.
    out_ << c.args[0] << " = " << engine::json::write(*value) << "\n";
    return 0;
}

int ScenarioRunner::expect(const Command& c) {
    const auto& a = c.args;
    auto value = read_field(a[0], c);
    // A field that cannot be read gives 2, and a condition that does not hold gives 1, so a script
    // asking for the wrong thing can be told from a game that behaves otherwise.
    if (!value) return 2;
    if (compare(*value, a[1], c.value)) return 0;
    err_ << file_ << ":" << c.line << ": expect failed: " << a[0] << " " << a[1];
    if (a[1] != kDistinct) err_ << " " << engine::json::write(c.value);
    err_ << ", actual " << engine::json::write(*value) << "\n";
    return 1;
}

int ScenarioRunner::save(const Command&) {
    // A missing file is an answer and not a failure: the script goes on after the note.
    if (auto text = world_.data().read(hooks_.save_file))
        out_ << *text << "\n";
    else
        out_ << "(no save file)\n";
    return 0;
}

int ScenarioRunner::log(const Command&) {
    for (const auto& line : world_.log().since(log_cursor_)) out_ << line.text << "\n";
    return 0;
}

// What was played since the last `sounds`, by clip name, one JSON list: a run that played nothing
// prints "sounds: []". Heard only without a sound device, as headless runs are.
int ScenarioRunner::sounds(const Command&) {
    engine::json::Value played = engine::json::Value::array();
    if (const engine::SilentBackend* recorder = world_.audio().recorder()) {
        // The recorder's events are gone through from the start each time, and the voice number
        // picks out what began since the cursor. Moving the cursor to the next voice afterwards
        // keeps a sound from being printed twice.
        for (const auto& e : recorder->events())
            if (e.action == engine::SilentBackend::Action::Play && e.voice >= sound_cursor_) played.push_back(e.clip);
        sound_cursor_ = recorder->next_voice();
    }
    out_ << "sounds: " << engine::json::write(played) << "\n";
    return 0;
}

int ScenarioRunner::screenshot(const Command& c) {
    // The hook is tested before it is called because a runner may be given none; that is reported
    // like a file that could not be written.
    if (!hooks_.screenshot || !hooks_.screenshot(world_, c.args[0]))
        return fail(c, "could not write the screenshot '" + c.args[0] + "'");
    return 0;
}

// What the frame shows there, drawn as a screenshot is.
int ScenarioRunner::pixel(const Command& c) {
    const auto& a = c.args;
    const auto& screen = world_.screen();
    // Draws the current state into a picture of its own without stepping the world, so asking for
    // a colour does not move the game on.
    engine::SoftwareBackend backend(screen.width, screen.height);
    world_.render().render(backend);
    const engine::Camera* camera = world_.render().main_camera();
    if (!camera) return fail(c, "no camera to look through");
    const engine::Vec2 at = camera->world_to_screen({number(a[0]), number(a[1]), 0});
    // The fractions are cut off, so on a screen 800 wide 799.9 is pixel 799, while 800 is outside
    // and refused below. The range test has to come before the backend is asked for the pixel.
    const int x = static_cast<int>(at.x), y = static_cast<int>(at.y);
    if (x < 0 || y < 0 || x >= screen.width || y >= screen.height) return fail(c, "the point is off the screen");
    const engine::Pixel p = backend.pixel(x, y);
    // Room for "#", six hex digits and the closing zero.
    char hex[8];
    std::snprintf(hex, sizeof hex, "#%02x%02x%02x", p.r, p.g, p.b);
    out_ << "pixel " << a[0] << " " << a[1] << " = \"" << hex << "\"\n";
    return 0;
}

// The autoplayer plays the day on through the same pointer, up to its end panel (or for the
// seconds given, or until the condition holds, checked after every frame).
int ScenarioRunner::autoplay(const Command& c) {
    const auto& a = c.args;
    // The autoplayer is made afresh for each command and given one day, so `done` ends the loop at
    // that day's end panel.
    Autoplayer bot(world_, 1);
    const bool until = !a.empty() && a[0] == "until";
    // A condition that never holds ends with the day, or at the longest a wait may last.
    const long limit = until       ? std::lround(kMaxWaitSeconds / kStep)
                       : a.empty() ? std::numeric_limits<long>::max()
                                   : std::lround(number(a[0]) / kStep);
    // The condition is checked at the end of each round, so at least one frame is played even if
    // it held beforehand, and a condition that comes true in the day's last frame still counts.
    for (long i = 0; i < limit && !bot.done() && !world_.quit_requested(); ++i) {
        bot.before_frame();
        world_.step(kStep);
        bot.after_frame();
        if (!until) continue;
        auto value = read_field(a[1], c);
        if (!value) return 2;
        if (compare(*value, a[2], c.value)) return 0;
    }
    // Without a condition, running out of time, finishing the day and quitting are all good
    // endings. With one, getting here means it was not met, and the result is 1.
    if (!until) return 0;
    err_ << file_ << ":" << c.line << ": autoplay until: " << a[1] << " " << a[2]
         << (a[2] == kDistinct ? "" : " " + engine::json::write(c.value)) << " never held while it played\n";
    return 1;
}

// A newcomer who does only what the guide's hand shows, up to the day's end panel (or for the
// seconds given, or until the condition holds, checked after every frame).
int ScenarioRunner::follow_guide(const Command& c) {
    const auto& a = c.args;
    GuideFollower newcomer(world_);
    // Asked before any frame is run, so that a script in the wrong scene gets a message at once
    // instead of a long run in which nothing is played.
    if (!newcomer.in_kitchen()) return fail(c, "'follow_guide' wants a kitchen day to play (scene game_play)");
    const bool until = !a.empty() && a[0] == "until";
    // A plain `follow_guide` is limited too: it ends after a day of game time even if the end
    // panel does not come up.
    const long limit = std::lround((a.empty() || until ? kMaxWaitSeconds : number(a[0])) / kStep);
    bool held = false;
    for (long i = 0; i < limit && !newcomer.done() && !world_.quit_requested() && !held; ++i) {
        newcomer.before_frame();
        world_.step(kStep);
        newcomer.after_frame();
        if (!until) continue;
        auto value = read_field(a[1], c);
        if (!value) return 2;
        // A condition that holds ends the loop instead of returning at once, so that the pointer
        // is still released below and the day's line is printed if the day is over.
        held = compare(*value, a[2], c.value);
    }
    // Whatever it was holding down, it lets go of: the next command starts with the pointer up.
    world_.pointer().release();
    // The day's line, once it has played the day to its end panel.
    if (newcomer.done()) {
        // Printed only for a finished day, whether or not a condition was met; after a stop by
        // time or by condition halfway through there is no line.
        const GuideFollower::Tally t = newcomer.tally();
        out_ << "follow_guide: day " << t.day << ": " << t.arrived << " customers arrived, " << t.served << " served, " << t.angry
             << " angry; takings " << t.takings << "\n";
    }
    if (!until || held) return 0;
    err_ << file_ << ":" << c.line << ": follow_guide until: " << a[1] << " " << a[2]
         << (a[2] == kDistinct ? "" : " " + engine::json::write(c.value)) << " never held while it followed the guide\n";
    return 1;
}

// Escape on a desktop, the back button on a phone: down for one frame.
int ScenarioRunner::key(const Command&) {
    world_.keys().press_back();
    step_frames(1);
    return 0;
}

// As the command line's --lang: the texts change at once, and nothing is kept.
int ScenarioRunner::lang(const Command& c) {
    // The check counted the words only. Whether the game speaks the language is known to the
    // world, so an unknown one is refused here, when the command runs.
    if (!world_.set_language(c.args[0])) return fail(c, "the game has no language '" + c.args[0] + "'");
    return 0;
}

int ScenarioRunner::close(const Command&) {
    // The hook decides whether the game quits or asks the player. If it quits, the frame below is
    // not run and the script ends after this command; otherwise the frame lets the game show its
    // answer.
    if (hooks_.close) hooks_.close(world_);
    step_frames(1);
    return 0;
}

// The window losing the focus, or the app sent to the background (and back at once).
int ScenarioRunner::app_event(const Command& c) {
    if (c.args[0] == "focus_lost")
        world_.app_events().lose_focus();
    else
        world_.app_events().go_to_background();
    step_frames(1);
    return 0;
}

}  // namespace app
