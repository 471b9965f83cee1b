// Scenario scripts: drive the game headless through the same pointer a player uses, and check
// what happened. One command a line:
//
//   seed N | fresh | scene NAME | wait SECONDS | frames N
//   press PATH | press-at X Y | hold PATH SECONDS
//   drag PATH PATH | drag PATH X Y | sweep X1 Y1 X2 Y2 [SECONDS]
//   grab PATH PATH | grab PATH X Y (a drag still held) | release
//   print PATH.Component.field | expect PATH.Component.field OP VALUE
//   expect PATH.Component.field distinct (a list holding no value twice)
//   save | log | sounds | screenshot FILE.png | pixel X Y | autoplay [SECONDS]
//   autoplay until PATH.Component.field OP VALUE
//   follow_guide [SECONDS] | follow_guide until PATH.Component.field OP VALUE
//   key back | close | app focus_lost | app background
//
// PATH is a hierarchy path of names ("Kitchen/圆饼"; it may also start at an object found by its
// bare name), a bare name (the first active object of that name, breadth-first), or "#Type[N]" (the N-th active object carrying a component of that
// type). A field read through "#Type[*]" (every active object carrying the component) or
// "#Type[field=VALUE]" (those of them whose own field reads VALUE) is the list of their values.
// Coordinates are world units. VALUE is JSON; OP is one of == != < <= > >= (or distinct, with no
// VALUE). The pseudo component "GameObject" reads an object's own name, active flags and placement
// (`position`, and its world `x`, `y`, `z` one by one for comparisons).
#pragma once

#include <functional>
#include <iosfwd>
#include <optional>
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

class ScenarioRunner {
public:
    ScenarioRunner(engine::World& world, ScenarioHooks hooks, std::ostream& out, std::ostream& err);

    /// Runs every command; returns the exit code: 0 when all went well, 1 when an expectation
    /// failed, 2 when a command could not be carried out (unknown object, field or scene).
    int run(const Script& script);

    /// One frame of the fixed headless step.
    static constexpr float kStep = 1.0f / 90.0f;

private:
    int execute(const Command& c);
    engine::GameObject* resolve(const std::string& path) const;
    std::optional<engine::json::Value> read_field(const std::string& ref, const Command& c);
    std::optional<engine::json::Value> read_field_of(engine::GameObject& object, const std::string& path,
                                                     const std::string& component, const std::string& field, const Command& c);
    engine::Vec3 position_of(const engine::GameObject& object) const;
    void frames(long count);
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

}  // namespace app
