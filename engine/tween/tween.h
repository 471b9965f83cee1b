// Tweens: values that move from a start to an end over time on the game clock.
//
//     world.tweens().move(plate, counter_spot, 0.4f).ease(engine::Ease::OutBack).on_complete([this] { serve(); });
//     world.tweens().fade(renderer, renderer.color, 0.0f, 0.5f).delay(1.0f);
//
// The manager owns every tween; callers get a `TweenHandle`, a checked handle that goes inert
// once its tween has finished or been killed. How a tween runs:
//   - It advances in the frame's fourth phase by the scaled frame time (time scale 0 freezes it)
//     or, with ignore_time_scale(), by the real frame time. A frame that would move it by less
//     than a microsecond is skipped outright, startup and callbacks included.
//   - Start values are read at startup, the first update after the delay, not at creation: a
//     tween made now and delayed starts from wherever its target is by then. from() is the
//     exception: it sets the target to the start at once and is never re-read.
//   - Each update writes the value, then calls on_update, on_step_complete (once per loop
//     finished in this update) and, on the last loop, on_complete, all in the same frame; then the
//     tween is killed and on_kill runs. A zero duration finishes on its first update.
//   - A tween's target is the object its shortcut was called on (value tweens and delayed calls
//     have none unless target() gives them one). Once the target has been destroyed the tween is
//     killed before its next update: on_kill runs, on_complete never does. That on_kill comes
//     after the destroy, so it must not reach into the target or anything destroyed with it.
//   - Pausing and killing by target match the exact object: pausing a transform's tweens leaves
//     a fade on one of its renderers running.
//   - Callbacks may create, kill or pause tweens and destroy or deactivate objects. A tween made
//     during an advance first updates in the next one.
// The default ease is OutQuad. Shakes and punches ease each of their segments themselves (linear
// and OutQuad) and ignore ease(); paths, shakes, punches and jumps ignore from().
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "engine/core/math.h"
#include "engine/tween/curve.h"
#include "engine/tween/ease.h"

namespace engine {

class GameObject;
class Object;
class Log;
class Random;
class TweenManager;

namespace detail {
class Tween;
/// A value given to from().
using TweenStart = std::variant<float, Vec2, Vec3, Color>;
}  // namespace detail

enum class LoopType {
    Restart,      // every loop starts again from the start value
    Yoyo,         // odd loops run backwards
    Incremental,  // every loop continues from where the last one ended
};

enum class PathType {
    Linear,      // straight lines between the points
    CatmullRom,  // a smooth curve through the points
};

enum class ShakeMode {
    Full,      // each swing turns back by 180° give or take the randomness
    Harmonic,  // each swing turns back by 180° plus up to the randomness: a more regular wobble
};

/// A tag to find tweens again by: an integer or a string. Empty matches nothing.
class TweenId {
public:
    TweenId() = default;
    TweenId(int value) : value_(value) {}
    TweenId(std::string value) : value_(std::move(value)) {}
    TweenId(const char* value) : value_(std::string(value)) {}

    bool empty() const { return std::holds_alternative<std::monostate>(value_); }
    bool operator==(const TweenId&) const = default;

private:
    std::variant<std::monostate, int, std::string> value_;
};

/// Names one tween of a manager. Copies name the same tween. Once the tween has finished or been
/// killed (or when default-made) every setter does nothing and every query answers "inactive".
/// Setters return the handle so that they chain. A handle must not outlive its world.
class TweenHandle {
public:
    TweenHandle() = default;

    TweenHandle& ease(Ease ease);
    /// The curve is sampled at progress × the time of its last key; its value is not clamped.
    TweenHandle& ease(const AnimationCurve& curve);
    /// `count` loops (-1: forever, never completing) of `type`. Ignored once the tween has started.
    TweenHandle& loops(int count, LoopType type = LoopType::Restart);
    /// Seconds before the tween starts (only once, not per loop). Ignored once started.
    TweenHandle& delay(float seconds);
    TweenHandle& on_complete(std::function<void()> callback);
    TweenHandle& on_update(std::function<void()> callback);
    TweenHandle& on_step_complete(std::function<void()> callback);
    TweenHandle& on_kill(std::function<void()> callback);
    /// Runs from the end value to the current one; the target is set to the end value now. With
    /// relative() called before, the start is the current value plus the end value.
    TweenHandle& from();
    /// Runs from `start` to the end value; the target is set to `start` now (with relative()
    /// called before, to the current value plus `start`). A Vec3 tween also accepts a float for
    /// all three axes.
    TweenHandle& from(float start);
    TweenHandle& from(Vec2 start);
    TweenHandle& from(Vec3 start);
    TweenHandle& from(Color start);
    /// The end value is an offset from the start value read at startup. Ignored once started.
    TweenHandle& relative();
    /// Advances by real time, through pauses of the game clock.
    TweenHandle& ignore_time_scale(bool ignore = true);
    TweenHandle& id(TweenId id);
    /// Gives a tween made without a target (value, to() with none, delayed_call) one: it is
    /// killed once `target` has been destroyed, and pausing or killing by `target` finds it. Use
    /// it when the callbacks reach into a component. A shortcut's own target cannot be replaced.
    TweenHandle& target(Object& target);

    /// Stops the tween; with `complete`, first jumps to its end and fires its callbacks as a last
    /// update would (a tween that loops forever just stops). on_kill runs either way.
    void kill(bool complete = false);
    TweenHandle& pause();
    TweenHandle& play();

    bool is_active() const;
    /// Active and not paused (also while waiting out its delay).
    bool is_playing() const;
    /// Seconds played, loops included, delay not.
    float elapsed() const;
    /// Seconds of one loop.
    float duration() const;
    int completed_loops() const;
    explicit operator bool() const { return is_active(); }

private:
    friend class TweenManager;
    TweenHandle(TweenManager& manager, std::uint64_t serial) : manager_(&manager), serial_(serial) {}
    detail::Tween* live() const;
    TweenHandle& set_from(const detail::TweenStart* start);

    TweenManager* manager_ = nullptr;
    std::uint64_t serial_ = 0;
};

template <class V>
concept TweenValue = std::is_same_v<V, float> || std::is_same_v<V, Vec2> || std::is_same_v<V, Vec3> || std::is_same_v<V, Color>;

/// Owns and advances every tween of a world.
class TweenManager {
public:
    /// Logs what it refuses to `log`; shakes draw from `random`. Neither is retained beyond the world.
    TweenManager(Log& log, Random& random);
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    /// Advances every running tween by the frame's scaled (or, for tweens that ignore the time
    /// scale, unscaled) time.
    void advance(float delta_time, float unscaled_delta_time);
    /// Real seconds until a tween next needs a frame at `time_scale`: 0 while one moves (or
    /// lost its target and waits to be killed), else the shortest quiet time left, of a delay
    /// and of a loop that only keeps time (a delayed call); infinity when every tween stands
    /// (paused, or on scaled time at time scale 0) or none is left.
    double seconds_until_due(float time_scale) const;
    /// Real time that passed with no frame (the screen stood still): delays and the loops that
    /// only keep time run on by it, up to their ends at most, which the next advance reaches.
    /// Nothing else moves.
    void pass_quiet_time(float delta_time, float unscaled_delta_time);

    // ---- transform shortcuts (target: the object) ----
    /// World position.
    TweenHandle move(GameObject& object, Vec3 end, float duration);
    /// World position, x only.
    TweenHandle move_x(GameObject& object, float end, float duration);
    TweenHandle move_y(GameObject& object, float end, float duration);
    TweenHandle local_move(GameObject& object, Vec3 end, float duration);
    /// Hops along to the world position `end`: `jumps` arcs `jump_power` high, the hops slowing
    /// with the tween's ease (OutQuad unless set), ending exactly on `end`.
    TweenHandle jump(GameObject& object, Vec3 end, float jump_power, int jumps, float duration);
    TweenHandle local_jump(GameObject& object, Vec3 end, float jump_power, int jumps, float duration);
    /// Moves through `waypoints` (world positions) at constant speed along the whole path; the
    /// position at startup is the first point unless the first waypoint is already there.
    TweenHandle path(GameObject& object, std::vector<Vec3> waypoints, float duration, PathType type = PathType::Linear);
    TweenHandle local_path(GameObject& object, std::vector<Vec3> waypoints, float duration, PathType type = PathType::Linear);
    /// World Euler angles in degrees, each axis the short way round (relative(): the full turn
    /// given). Angles are written in 0..360.
    TweenHandle rotate(GameObject& object, Vec3 euler, float duration);
    TweenHandle local_rotate(GameObject& object, Vec3 euler, float duration);
    /// Local scale.
    TweenHandle scale(GameObject& object, Vec3 end, float duration);
    /// Local scale, all three axes.
    TweenHandle scale(GameObject& object, float end, float duration);

    /// Local position knocked towards `punch` and springing back to where it was, `vibrato`
    /// swings a second, swinging back past the start by `elasticity` (0..1) of each swing. A
    /// duration of 0 or less makes no tween (an inert handle).
    TweenHandle punch_position(GameObject& object, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1);
    TweenHandle punch_scale(GameObject& object, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1);
    /// Local Euler angles, degrees.
    TweenHandle punch_rotation(GameObject& object, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1);

    /// Local position shaken around where it was and returned there: `vibrato` swings a second,
    /// each turning from the last by 180° ± `randomness` degrees, shrinking to nothing with
    /// `fade_out`. A float strength shakes in 3D (depth too); a Vec3 strength keeps every axis
    /// given 0 still. Random draws come from world.random(). A duration of 0 or less makes no tween.
    TweenHandle shake_position(GameObject& object, float duration, float strength = 1, int vibrato = 10, float randomness = 90,
                               bool fade_out = true, ShakeMode mode = ShakeMode::Full);
    TweenHandle shake_position(GameObject& object, float duration, Vec3 strength, int vibrato = 10, float randomness = 90,
                               bool fade_out = true, ShakeMode mode = ShakeMode::Full);
    /// Local Euler angles in degrees. A float strength tilts about x and y as well; for a flat
    /// wobble give (0, 0, degrees).
    TweenHandle shake_rotation(GameObject& object, float duration, float strength = 90, int vibrato = 10, float randomness = 90,
                               bool fade_out = true, ShakeMode mode = ShakeMode::Full);
    TweenHandle shake_rotation(GameObject& object, float duration, Vec3 strength, int vibrato = 10, float randomness = 90,
                               bool fade_out = true, ShakeMode mode = ShakeMode::Full);

    // ---- colours (target: the component or object that holds the colour) ----
    /// The alpha of `color` (a field of `target`); red, green and blue are left as they are.
    TweenHandle fade(Object& target, Color& color, float end_alpha, float duration);
    /// All four channels of `color` (a field of `target`).
    TweenHandle color(Object& target, Color& color, Color end, float duration);

    // ---- values ----
    /// A float from `from` to `to`, handed to `on_step` every update. No target.
    TweenHandle value(float from, float to, float duration, std::function<void(float)> on_step);
    /// Any float, Vec2, Vec3 or Color reached through `getter` and `setter` (the kind follows
    /// `end`). `target` (may be null) guards them: once it is destroyed neither is called again.
    template <TweenValue V>
    TweenHandle to(Object* target, std::function<std::type_identity_t<V>()> getter,
                   std::function<void(std::type_identity_t<V>)> setter, V end, float duration);
    /// Calls `callback` after `seconds`, by default of real time (it runs through pauses).
    TweenHandle delayed_call(float seconds, std::function<void()> callback, bool ignore_time_scale = true);

    // ---- by target or id ----
    /// Pauses the playing tweens of `target`; returns how many.
    int pause(const Object& target);
    int pause(const TweenId& id);
    /// Resumes the paused tweens of `target`; returns how many.
    int play(const Object& target);
    int play(const TweenId& id);
    /// Kills the tweens of `target` (completing them first with `complete`); returns how many.
    int kill(const Object& target, bool complete = false);
    int kill(const TweenId& id, bool complete = false);
    int kill_all(bool complete = false);
    /// True while `target` has an active tween, paused or not.
    bool is_tweening(const Object& target) const;
    bool is_tweening(const TweenId& id) const;
    std::size_t active_count() const;

private:
    friend class TweenHandle;

    TweenHandle add(std::unique_ptr<detail::Tween> tween, Object* target, float duration);
    detail::Tween* find(std::uint64_t serial) const;
    void update(detail::Tween& tween, float delta);
    void settle(detail::Tween& tween, int finished_loops);
    bool start_up(detail::Tween& tween);
    bool write(detail::Tween& tween);
    void fire(const std::function<void()>& callback);
    void finish(detail::Tween& tween, bool complete);
    void retire(detail::Tween& tween);
    template <class Match, class Action>
    int for_matching(Match match, Action action);

    Log& log_;
    Random& random_;
    std::vector<std::unique_ptr<detail::Tween>> tweens_;  // in creation order, so by serial
    std::uint64_t next_serial_ = 1;
    std::size_t dead_count_ = 0;
};

}  // namespace engine
