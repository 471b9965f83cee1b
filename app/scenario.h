// Scenario scripts: drive the game headless through the same pointer a player uses, and check
// what happened. One command a line; the commands are one table (`ScenarioRunner::commands`):
// each one's name, the check of its arguments, what it does and its lines in the README's list of
// commands, which a test holds against the README.
//
// PATH is a hierarchy path of names ("Kitchen/圆饼"; it may also start at an object found by its
// bare name), a bare name (the first active object of that name, breadth-first), or "#Type[N]" (the N-th active object carrying a component of that
// type). A field read through "#Type[*]" (every active object carrying the component) or
// "#Type[field=VALUE]" (those of them whose own field reads VALUE) is the list of their values.
// Coordinates are world units. VALUE is JSON; OP is one of == != < <= > >= (or distinct, with no
// VALUE). The pseudo component "GameObject" reads an object's own name, active flags and placement
// (`position`, and its world `x`, `y`, `z` one by one for comparisons).
#pragma once

#include <array>
#include <functional>
#include <iosfwd>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/io/json.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace app {

class Hand;

struct Command {
    int line = 0;
    std::string verb;
    std::vector<std::string> args;
    engine::json::Value value;  // expect's VALUE
};

struct Script {
    std::string file;
    std::vector<Command> commands;
};

/// Parses a whole script; on a line that does not parse, returns nothing and sets `error` to
/// "FILE:LINE: message".
std::optional<Script> parse_script(std::string_view text, const std::string& file, std::string& error);

/// What a scenario needs to know about the game it drives.
struct ScenarioHooks {
    /// The game's own files in the data folder (`fresh` removes them).
    std::vector<std::string> own_files;
    /// The save file that `save` prints.
    std::string save_file;
    /// Renders the current frame to a PNG; false when it could not.
    std::function<bool(engine::World&, const std::string& path)> screenshot;
    /// The window's close button: the game quits or asks the player first.
    std::function<void(engine::World&)> close;
};

struct Scenario_Command;

class ScenarioRunner {
public:
    ScenarioRunner(engine::World& world, ScenarioHooks hooks, std::ostream& out, std::ostream& err);

    /// Runs every command; returns the exit code: 0 when all went well, 1 when an expectation
    /// failed, 2 when a command could not be carried out (unknown object, field or scene).
    int run(const Script& script);

    /// One frame of the fixed headless step.
    static constexpr float kStep = 1.0f / 90.0f;

    /// Every command a script may use, in the order the README lists them.
    static std::span<const Scenario_Command> commands();

private:
    /// The table `commands` gives.
    static const Scenario_Command command_table[];

    int execute(const Command& c);
    // What each command does (see `commands`); 0, 1 or 2 as `run` returns them.
    int seed(const Command& c);
    int fresh(const Command& c);
    int scene(const Command& c);
    int wait(const Command& c);
    int frames(const Command& c);
    int press(const Command& c);
    int press_at(const Command& c);
    int drag(const Command& c);
    int release(const Command& c);
    int sweep(const Command& c);
    int print(const Command& c);
    int expect(const Command& c);
    int save(const Command& c);
    int log(const Command& c);
    int sounds(const Command& c);
    int screenshot(const Command& c);
    int pixel(const Command& c);
    int autoplay(const Command& c);
    int follow_guide(const Command& c);
    int key(const Command& c);
    int lang(const Command& c);
    int close(const Command& c);
    int app_event(const Command& c);

    engine::GameObject* resolve(const std::string& path) const;
    std::optional<engine::json::Value> read_field(const std::string& ref, const Command& c);
    std::optional<engine::json::Value> read_field_of(engine::GameObject& object, const std::string& path,
                                                     const std::string& component, const std::string& field, const Command& c);
    engine::Vec3 position_of(const engine::GameObject& object) const;
    void step_frames(long count);
    /// Steps frames until the hand has played all its gestures.
    void play(Hand& hand);
    int fail(const Command& c, const std::string& message);

    engine::World& world_;
    ScenarioHooks hooks_;
    std::ostream& out_;
    std::ostream& err_;
    std::string file_;
    std::uint64_t log_cursor_ = 0;
    std::uint64_t sound_cursor_ = 0;  // the first voice `sounds` has not printed yet
};

/// One line of the README's list of commands: an example of the command, and what it does (a
/// "\n" in it goes on to a line of its own).
struct Listed_Form {
    std::string_view usage;
    std::string_view help;
};

/// A scenario command: its name, the check of a line's words (which fills the command's
/// arguments and VALUE, or says what is wrong with them), what it does, and the README's lines
/// for it (none where it shares another's: `press-at` stands on the line of `press`).
struct Scenario_Command {
    /// A script line cut into words, with the text after each word as it was written (a VALUE
    /// may hold spaces): `after[i]` follows `words[i]`.
    struct Words {
        std::vector<std::string> words;
        std::vector<std::string_view> after;
    };
    using Check = std::optional<std::string> (*)(Command& c, const Words& line);
    using Run = int (ScenarioRunner::*)(const Command& c);

    std::string_view name;
    Check check;
    Run run;
    std::array<Listed_Form, 2> listed{};
};

/// The README's list of commands as the table has it: each line an example, padded to the
/// column of its help (or four spaces past a long one), and the help.
std::string scenario_command_list();

}  // namespace app
