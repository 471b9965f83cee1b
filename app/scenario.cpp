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

bool is_space(char c) { return c == ' ' || c == '\t' || c == '\r'; }

/// Drops a comment: "#" at the start of a line, or "#" standing alone after white space (a
/// "#Type" path is not a comment).
std::string_view strip_comment(std::string_view line) {
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] != '#') continue;
        bool after_space = i == 0 || is_space(line[i - 1]);
        bool before_space = i + 1 == line.size() || is_space(line[i + 1]);
        std::size_t first = line.find_first_not_of(" \t");
        if (first == i || (after_space && before_space)) return line.substr(0, i);
    }
    return line;
}

std::vector<std::string> split_words(std::string_view s, std::size_t max_words, std::string* rest) {
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && is_space(s[i])) ++i;
        if (i >= s.size()) break;
        if (words.size() == max_words && rest) {
            std::size_t end = s.find_last_not_of(" \t\r");
            *rest = std::string(s.substr(i, end - i + 1));
            return words;
        }
        std::size_t j = i;
        while (j < s.size() && !is_space(s[j])) ++j;
        words.emplace_back(s.substr(i, j - i));
        i = j;
    }
    return words;
}

bool parse_float(const std::string& s, float& out) {
    auto [end, ec] = engine::float_from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size() && std::isfinite(out);
}

bool parse_long(const std::string& s, long& out) {
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size();
}

/// The longest a `wait` or `hold` may last, and a drag or `sweep`, whose every frame is planned
/// ahead: a day and ten minutes of game time, far beyond any scenario, yet short enough that a
/// mistyped exponent is an error rather than a run that never ends or exhausts the memory.
constexpr float kMaxWaitSeconds = 24 * 60 * 60;
constexpr float kMaxGestureSeconds = 10 * 60;

bool seconds_ok(const std::string& s, float max, float& out) { return parse_float(s, out) && out >= 0 && out <= max; }

bool is_op(const std::string& s) { return s == "==" || s == "!=" || s == "<" || s == "<=" || s == ">" || s == ">="; }

/// "distinct" takes no VALUE: it holds for a list in which no value comes twice.
constexpr std::string_view kDistinct = "distinct";

/// Splits "PATH.Component.field" at its last two dots.
bool split_field_ref(const std::string& ref, std::string& path, std::string& component, std::string& field) {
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

bool compare(const Value& actual, const std::string& op, const Value& expected) {
    if (op == kDistinct) {
        if (!actual.is_array()) return false;
        const auto& items = actual.items();
        for (std::size_t i = 0; i < items.size(); ++i)
            for (std::size_t j = i + 1; j < items.size(); ++j)
                if (items[i] == items[j]) return false;
        return true;
    }
    if (op == "==") return actual == expected;
    if (op == "!=") return !(actual == expected);
    if (!actual.is_number() || !expected.is_number()) return false;
    double a = actual.as_double(), e = expected.as_double();
    if (actual.kind() == Value::Kind::Float || expected.kind() == Value::Kind::Float)
        a = static_cast<float>(a), e = static_cast<float>(e);
    if (op == "<") return a < e;
    if (op == "<=") return a <= e;
    if (op == ">") return a > e;
    return a >= e;
}

/// A condition's "OP VALUE" (or "distinct") into `c`; the message of what is wrong, or nothing.
std::optional<std::string> parse_condition(const std::string& op, std::string_view value_text, Command& c) {
    if (op == kDistinct) {
        if (!value_text.empty()) return "'distinct' takes no VALUE";
        return std::nullopt;
    }
    if (!is_op(op)) return "'" + op + "' is not one of == != < <= > >= distinct";
    if (value_text.empty()) return std::string("the condition is missing its VALUE");
    engine::json::ParseError pe;
    auto value = engine::json::parse(value_text, &pe);
    if (!value) return "VALUE is not JSON (" + pe.message + "); write texts in double quotes";
    c.value = std::move(*value);
    return std::nullopt;
}

}  // namespace

std::optional<Script> parse_script(std::string_view text, const std::string& file, std::string& error) {
    Script script;
    script.file = file;
    int line_number = 0;
    std::size_t pos = 0;
    while (pos <= text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = strip_comment(text.substr(pos, end - pos));
        pos = end + 1;
        ++line_number;
        auto fail = [&](const std::string& message) {
            error = file + ":" + std::to_string(line_number) + ": " + message;
            return std::nullopt;
        };
        std::string rest;
        auto words = split_words(line, 3, &rest);
        if (words.empty()) {
            if (end == text.size()) break;
            continue;
        }
        Command c;
        c.line = line_number;
        c.verb = words[0];
        c.args.assign(words.begin() + 1, words.end());
        // A condition keeps its VALUE whole: JSON may hold spaces.
        const bool plays_until = (c.verb == "autoplay" || c.verb == "follow_guide") && !c.args.empty() && c.args[0] == "until";
        if (!rest.empty() && c.verb != "expect" && !plays_until) {
            for (auto& w : split_words(rest, 100, nullptr)) c.args.push_back(w);
            rest.clear();
        }
        const auto n = c.args.size();
        float f = 0;
        long l = 0;
        auto floats_ok = [&](std::size_t from, std::size_t count) {
            for (std::size_t i = from; i < from + count; ++i)
                if (!parse_float(c.args[i], f)) return false;
            return true;
        };
        const std::string& v = c.verb;
        if (v == "fresh" || v == "save" || v == "log" || v == "sounds" || v == "close") {
            if (n != 0) return fail("'" + v + "' takes no arguments");
        } else if (v == "seed") {
            if (n != 1 || !parse_long(c.args[0], l) || l < 0) return fail("'seed' wants one whole number");
        } else if (v == "scene") {
            if (n != 1) return fail("'scene' wants one scene name");
        } else if (v == "wait") {
            if (n != 1 || !seconds_ok(c.args[0], kMaxWaitSeconds, f))
                return fail("'wait' wants a number of seconds from 0 to 86400");
        } else if (v == "frames") {
            if (n != 1 || !parse_long(c.args[0], l) || l < 0) return fail("'frames' wants a whole number of frames");
        } else if (v == "press") {
            if (n != 1) return fail("'press' wants one PATH");
        } else if (v == "press-at") {
            if (n != 2 || !floats_ok(0, 2)) return fail("'press-at' wants X Y");
        } else if (v == "hold") {
            if (n != 2 || !seconds_ok(c.args[1], kMaxWaitSeconds, f)) return fail("'hold' wants PATH SECONDS (0 to 86400)");
        } else if (v == "drag" || v == "grab") {
            if (!(n == 2 || (n == 3 && floats_ok(1, 2)))) return fail("'" + v + "' wants PATH PATH or PATH X Y");
        } else if (v == "release") {
            if (n != 0) return fail("'release' takes no arguments");
        } else if (v == "pixel") {
            if (n != 2 || !floats_ok(0, 2)) return fail("'pixel' wants X Y");
        } else if (v == "sweep") {
            if (!((n == 4 && floats_ok(0, 4)) || (n == 5 && floats_ok(0, 4) && seconds_ok(c.args[4], kMaxGestureSeconds, f))))
                return fail("'sweep' wants X1 Y1 X2 Y2 [SECONDS], at most 600 seconds");
        } else if (v == "print") {
            std::string p, comp, fld;
            if (n != 1 || !split_field_ref(c.args[0], p, comp, fld)) return fail("'print' wants PATH.Component.field");
        } else if (v == "expect") {
            std::string p, comp, fld;
            if (n != 2 || !split_field_ref(c.args[0], p, comp, fld)) return fail("'expect' wants PATH.Component.field OP VALUE");
            if (auto wrong = parse_condition(c.args[1], rest, c)) return fail(*wrong);
        } else if (v == "screenshot") {
            if (n != 1) return fail("'screenshot' wants one FILE.png");
        } else if (v == "key") {
            if (n != 1 || c.args[0] != "back") return fail("'key' wants the name of a key: back");
        } else if (v == "lang") {
            if (n != 1) return fail("'lang' wants a language: zh or en");
        } else if (v == "app") {
            if (n != 1 || (c.args[0] != "focus_lost" && c.args[0] != "background"))
                return fail("'app' wants what happened to the app: focus_lost or background");
        } else if (plays_until) {
            std::string p, comp, fld;
            if (n != 2 || !split_field_ref(c.args[1], p, comp, fld))
                return fail("'" + v + " until' wants PATH.Component.field OP VALUE");
            std::string value_text;
            const auto op = split_words(rest, 1, &value_text);
            if (op.empty()) return fail("'" + v + " until' wants PATH.Component.field OP VALUE");
            c.args.push_back(op[0]);
            if (auto wrong = parse_condition(op[0], value_text, c)) return fail(*wrong);
        } else if (v == "autoplay") {
            if (n > 1 || (n == 1 && (!parse_float(c.args[0], f) || f <= 0)))
                return fail("'autoplay' wants nothing, a number of seconds, or until PATH.Component.field OP VALUE");
        } else if (v == "follow_guide") {
            if (n > 1 || (n == 1 && (!seconds_ok(c.args[0], kMaxWaitSeconds, f) || f <= 0)))
                return fail("'follow_guide' wants nothing, a number of seconds (at most 86400), or until PATH.Component.field OP VALUE");
        } else {
            return fail("unknown command '" + v + "'");
        }
        script.commands.push_back(std::move(c));
        if (end == text.size()) break;
    }
    return script;
}

ScenarioRunner::ScenarioRunner(engine::World& world, ScenarioHooks hooks, std::ostream& out, std::ostream& err)
    : world_(world), hooks_(std::move(hooks)), out_(out), err_(err), log_cursor_(world.log().written()) {
    if (const engine::SilentBackend* recorder = world.audio().recorder()) sound_cursor_ = recorder->next_voice();
}

int ScenarioRunner::run(const Script& script) {
    file_ = script.file;
    for (const Command& c : script.commands) {
        int code = execute(c);
        if (code != 0) return code;
        if (world_.quit_requested()) break;
    }
    return 0;
}

int ScenarioRunner::fail(const Command& c, const std::string& message) {
    err_ << file_ << ":" << c.line << ": " << message << "\n";
    return 2;
}

void ScenarioRunner::frames(long count) {
    for (long i = 0; i < count && !world_.quit_requested(); ++i) world_.step(kStep);
}

engine::GameObject* ScenarioRunner::resolve(const std::string& path) const {
    if (!path.empty() && path[0] == '#') {
        std::string type = path.substr(1);
        std::size_t index = 0;
        if (auto open = type.find('['); open != std::string::npos && type.back() == ']') {
            long n = 0;
            if (!parse_long(type.substr(open + 1, type.size() - open - 2), n) || n < 0) return nullptr;
            index = static_cast<std::size_t>(n);
            type = type.substr(0, open);
        }
        return world_.find_with_component(type, index);
    }
    auto slash = path.find('/');
    if (slash == std::string::npos) return world_.find(path);
    if (engine::GameObject* o = world_.find_path(path)) return o;
    // A path may also start at any object found by its bare name: "LevelSlider/Handle".
    engine::GameObject* head = world_.find(path.substr(0, slash));
    return head ? head->find_child(path.substr(slash + 1)) : nullptr;
}

engine::Vec3 ScenarioRunner::position_of(const engine::GameObject& object) const { return object.position(); }

void ScenarioRunner::play(Hand& hand) {
    while (!hand.idle() && !world_.quit_requested()) {
        hand.before_frame();
        world_.step(kStep);
    }
}

std::optional<Value> ScenarioRunner::read_field(const std::string& ref, const Command& c) {
    std::string path, component, field;
    split_field_ref(ref, path, component, field);
    // "#Type[*]", "#Type[field=VALUE]": the field of every active object carrying the component
    // (whose own `field` reads VALUE), as one list.
    if (auto open = path.find('['); path.size() > 1 && path[0] == '#' && open != std::string::npos && path.back() == ']') {
        const std::string type = path.substr(1, open - 1);
        const std::string selector = path.substr(open + 1, path.size() - open - 2);
        const auto equals = selector.find('=');
        if (selector == "*" || equals != std::string::npos) {
            std::optional<Value> wanted;
            if (equals != std::string::npos) {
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
    engine::Fields finder = engine::Fields::finder(field);
    comp->fields(finder);
    if (!finder.found()) {
        fail(c, component + " has no field '" + field + "'");
        return std::nullopt;
    }
    return finder.value();
}

int ScenarioRunner::execute(const Command& c) {
    const std::string& v = c.verb;
    const auto& a = c.args;
    auto num = [](const std::string& s) {
        float f = 0;
        parse_float(s, f);
        return f;
    };
    if (v == "seed") {
        world_.random().reseed(std::stoull(a[0]));
    } else if (v == "fresh") {
        // The preferences read so far (the language, at start) go with their file.
        world_.prefs().delete_all();
        for (const auto& name : hooks_.own_files) world_.data().remove(name);
    } else if (v == "scene") {
        if (!world_.has_scene(a[0])) return fail(c, "unknown scene '" + a[0] + "'");
        world_.load_scene_now(a[0]);
    } else if (v == "wait") {
        frames(std::lround(num(a[0]) / kStep));
    } else if (v == "frames") {
        frames(std::stol(a[0]));
    } else if (v == "press" || v == "hold") {
        engine::GameObject* o = resolve(a[0]);
        if (!o) return fail(c, "no object at '" + a[0] + "'");
        Hand hand(world_);
        if (v == "hold")
            hand.hold(position_of(*o), num(a[1]));
        else
            hand.tap(position_of(*o));
        play(hand);
    } else if (v == "press-at") {
        Hand hand(world_);
        hand.tap({num(a[0]), num(a[1]), 0});
        play(hand);
    } else if (v == "drag" || v == "grab") {
        engine::GameObject* from = resolve(a[0]);
        if (!from) return fail(c, "no object at '" + a[0] + "'");
        engine::Vec3 target;
        if (a.size() == 3) {
            target = {num(a[1]), num(a[2]), 0};
        } else {
            engine::GameObject* to = resolve(a[1]);
            if (!to) return fail(c, "no object at '" + a[1] + "'");
            target = position_of(*to);
        }
        Hand hand(world_);
        if (v == "grab")
            hand.drag_and_hold(position_of(*from), target, 0.25f);
        else
            hand.drag(position_of(*from), target, 0.25f);
        play(hand);
    } else if (v == "release") {
        world_.pointer().release();
        frames(1);
    } else if (v == "pixel") {
        // What the frame shows there, drawn as a screenshot is.
        const auto& screen = world_.screen();
        engine::SoftwareBackend backend(screen.width, screen.height);
        world_.render().render(backend);
        const engine::Camera* camera = world_.render().main_camera();
        if (!camera) return fail(c, "no camera to look through");
        const engine::Vec2 at = camera->world_to_screen({num(a[0]), num(a[1]), 0});
        const int x = static_cast<int>(at.x), y = static_cast<int>(at.y);
        if (x < 0 || y < 0 || x >= screen.width || y >= screen.height) return fail(c, "the point is off the screen");
        const engine::Pixel p = backend.pixel(x, y);
        char hex[8];
        std::snprintf(hex, sizeof hex, "#%02x%02x%02x", p.r, p.g, p.b);
        out_ << "pixel " << a[0] << " " << a[1] << " = \"" << hex << "\"\n";
    } else if (v == "sweep") {
        Hand hand(world_);
        hand.drag({num(a[0]), num(a[1]), 0}, {num(a[2]), num(a[3]), 0}, a.size() == 5 ? num(a[4]) : 0.5f);
        play(hand);
    } else if (v == "print") {
        auto value = read_field(a[0], c);
        if (!value) return 2;
        out_ << a[0] << " = " << engine::json::write(*value) << "\n";
    } else if (v == "expect") {
        auto value = read_field(a[0], c);
        if (!value) return 2;
        if (!compare(*value, a[1], c.value)) {
            err_ << file_ << ":" << c.line << ": expect failed: " << a[0] << " " << a[1];
            if (a[1] != kDistinct) err_ << " " << engine::json::write(c.value);
            err_ << ", actual " << engine::json::write(*value) << "\n";
            return 1;
        }
    } else if (v == "save") {
        if (auto text = world_.data().read(hooks_.save_file))
            out_ << *text << "\n";
        else
            out_ << "(no save file)\n";
    } else if (v == "log") {
        for (const auto& line : world_.log().since(log_cursor_)) out_ << line.text << "\n";
    } else if (v == "autoplay") {
        // The autoplayer plays the day on through the same pointer, up to its end panel (or for
        // the seconds given, or until the condition holds, checked after every frame).
        Autoplayer bot(world_, 1);
        const bool until = !a.empty() && a[0] == "until";
        // A condition that never holds ends with the day, or at the longest a wait may last.
        const long limit = until       ? std::lround(kMaxWaitSeconds / kStep)
                           : a.empty() ? std::numeric_limits<long>::max()
                                       : std::lround(num(a[0]) / kStep);
        for (long i = 0; i < limit && !bot.done() && !world_.quit_requested(); ++i) {
            bot.before_frame();
            world_.step(kStep);
            bot.after_frame();
            if (!until) continue;
            auto value = read_field(a[1], c);
            if (!value) return 2;
            if (compare(*value, a[2], c.value)) return 0;
        }
        if (until) {
            err_ << file_ << ":" << c.line << ": autoplay until: " << a[1] << " " << a[2]
                 << (a[2] == kDistinct ? "" : " " + engine::json::write(c.value)) << " never held while it played\n";
            return 1;
        }
    } else if (v == "follow_guide") {
        // A newcomer who does only what the guide's hand shows, up to the day's end panel (or for
        // the seconds given, or until the condition holds, checked after every frame).
        GuideFollower newcomer(world_);
        if (!newcomer.in_kitchen()) return fail(c, "'follow_guide' wants a kitchen day to play (scene game_play)");
        const bool until = !a.empty() && a[0] == "until";
        const long limit = std::lround((a.empty() || until ? kMaxWaitSeconds : num(a[0])) / kStep);
        bool held = false;
        for (long i = 0; i < limit && !newcomer.done() && !world_.quit_requested() && !held; ++i) {
            newcomer.before_frame();
            world_.step(kStep);
            newcomer.after_frame();
            if (!until) continue;
            auto value = read_field(a[1], c);
            if (!value) return 2;
            held = compare(*value, a[2], c.value);
        }
        // Whatever it was holding down, it lets go of: the next command starts with the pointer up.
        world_.pointer().release();
        // The day's line, once it has played the day to its end panel.
        if (newcomer.done()) {
            const GuideFollower::Tally t = newcomer.tally();
            out_ << "follow_guide: day " << t.day << ": " << t.arrived << " customers arrived, " << t.served << " served, " << t.angry
                 << " angry; takings " << t.takings << "\n";
        }
        if (until && !held) {
            err_ << file_ << ":" << c.line << ": follow_guide until: " << a[1] << " " << a[2]
                 << (a[2] == kDistinct ? "" : " " + engine::json::write(c.value)) << " never held while it followed the guide\n";
            return 1;
        }
    } else if (v == "sounds") {
        // What was played since the last `sounds`, by clip name, one JSON list: a run that played
        // nothing prints "sounds: []". Heard only without a sound device, as headless runs are.
        engine::json::Value played = engine::json::Value::array();
        if (const engine::SilentBackend* recorder = world_.audio().recorder()) {
            for (const auto& e : recorder->events())
                if (e.action == engine::SilentBackend::Action::Play && e.voice >= sound_cursor_) played.push_back(e.clip);
            sound_cursor_ = recorder->next_voice();
        }
        out_ << "sounds: " << engine::json::write(played) << "\n";
    } else if (v == "key") {
        // Escape on a desktop, the back button on a phone: down for one frame.
        world_.keys().press_back();
        frames(1);
    } else if (v == "app") {
        // The window losing the focus, or the app sent to the background (and back at once).
        if (a[0] == "focus_lost")
            world_.app_events().lose_focus();
        else
            world_.app_events().go_to_background();
        frames(1);
    } else if (v == "close") {
        if (hooks_.close) hooks_.close(world_);
        frames(1);
    } else if (v == "lang") {
        // As the command line's --lang: the texts change at once, and nothing is kept.
        if (!world_.set_language(a[0])) return fail(c, "the game has no language '" + a[0] + "'");
    } else if (v == "screenshot") {
        if (!hooks_.screenshot || !hooks_.screenshot(world_, a[0])) return fail(c, "could not write the screenshot '" + a[0] + "'");
    }
    return 0;
}

}  // namespace app
