// How a tween runs, per update:
//   1. the delay is used up, any time left over carries into the tween;
//   2. on the first update that gets past the delay, startup reads the start values;
//   3. the loop position advances, wrapping into later loops (several in one update if need be);
//   4. the value is written (a Yoyo loop of odd index runs at duration - position);
//   5. on_update, on_step_complete per finished loop, on_complete on the last; then the kill.
// Tweens are never deleted while the manager is advancing or running a callback: a kill only
// marks them, and the dead are swept at the end of the advance. That keeps every callback free
// to kill, create or complete tweens, its own included.
#include "engine/tween/tween.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/ref.h"

namespace engine {

namespace {

// The arithmetic every value kind shares; Color has no vector operators of its own.
float add(float a, float b) { return a + b; }
Vec2 add(Vec2 a, Vec2 b) { return a + b; }
Vec3 add(Vec3 a, Vec3 b) { return a + b; }
Color add(const Color& a, const Color& b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
float sub(float a, float b) { return a - b; }
Vec2 sub(Vec2 a, Vec2 b) { return a - b; }
Vec3 sub(Vec3 a, Vec3 b) { return a - b; }
Color sub(const Color& a, const Color& b) { return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a}; }
float mul(float a, float s) { return a * s; }
Vec2 mul(Vec2 a, float s) { return a * s; }
Vec3 mul(Vec3 a, float s) { return a * s; }
Color mul(const Color& a, float s) { return {a.r * s, a.g * s, a.b * s, a.a * s}; }

template <class V>
bool read_start(const detail::TweenStart& start, V& out) {
    if (const V* v = std::get_if<V>(&start)) {
        out = *v;
        return true;
    }
    if constexpr (std::is_same_v<V, Vec3>) {
        if (const float* f = std::get_if<float>(&start)) {
            out = {*f, *f, *f};
            return true;
        }
    }
    return false;
}

/// Degrees in [0, 360), as angles read back from a rotation are.
float wrap_degrees(float a) {
    a = std::fmod(a, 360.0f);
    if (a < 0) a += 360.0f;
    return a >= 360.0f ? 0.0f : a;
}

Vec3 wrap_degrees(Vec3 e) { return {wrap_degrees(e.x), wrap_degrees(e.y), wrap_degrees(e.z)}; }

/// The turn from `from` (0..360) to `to` that is at most half a turn either way.
float shortest_turn(float from, float to) {
    float turn = std::fmod(std::fmod(to, 360.0f) - from, 360.0f);
    if (turn > 180.0f) turn -= 360.0f;
    if (turn < -180.0f) turn += 360.0f;
    return turn;
}

bool approximately(float a, float b) {
    const float smallest = 8 * std::numeric_limits<float>::denorm_min();
    const float tolerance = std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), smallest);
    return std::fabs(b - a) < tolerance;
}

bool approximately(Vec3 a, Vec3 b) { return approximately(a.x, b.x) && approximately(a.y, b.y) && approximately(a.z, b.z); }

Vec3 clamp_magnitude(Vec3 v, float max_length) {
    float length = v.length();
    return length > max_length ? v * (max_length / length) : v;
}

/// The index of the first value above `x` in ascending `values` (its size when there is none).
std::size_t first_above(const std::vector<float>& values, float x) {
    return static_cast<std::size_t>(std::upper_bound(values.begin(), values.end(), x) - values.begin());
}

/// Runs `f`; an exception from it is logged with `what` and reported as false.
template <class F>
bool guarded(Log& log, Log::Level level, std::string_view what, F&& f) {
    std::string reason;
    try {
        f();
        return true;
    } catch (const std::exception& e) {
        reason = e.what();
    } catch (...) {
        reason = "unknown exception";
    }
    const std::string line = std::string(what) + ": " + reason;
    if (level == Log::Level::Error)
        log.error(line);
    else
        log.warning(line);
    return false;
}

constexpr float kSkippedDelta = 1e-6f;
constexpr int kPathResolution = 10;

}  // namespace

namespace detail {

class Tween {
public:
    virtual ~Tween() = default;

    /// Reads the start values (the first update past the delay).
    virtual void startup() {}
    /// Writes the value at progress `e` of a loop, `increment` whole changes on (incremental loops).
    virtual void apply(float e, int increment) = 0;
    /// from(): `start` null means "from the end value". False when this kind has no from().
    virtual bool set_from(const TweenStart* /*start*/) { return false; }

    /// False for a tween that only keeps time (a delayed call): nothing changes until a loop ends.
    virtual bool writes() const { return true; }
    /// Keeps time only: it writes nothing and runs nothing until a loop of it ends.
    bool silent() const { return !writes() && !on_update; }

    float eased(float progress) const {
        if (duration <= 0) return 1.0f;
        if (curve) return curve->evaluate(progress * curve->end_time());
        return evaluate_ease(ease, progress);
    }
    bool target_lost() const { return has_target && !target; }

    std::uint64_t serial = 0;
    Ref<Object> target;
    bool has_target = false;
    TweenId id;
    Ease ease = Ease::OutQuad;
    std::unique_ptr<AnimationCurve> curve;
    bool eases_itself = false;  // shakes and punches ease each of their segments
    float duration = 0;
    float delay = 0;     // seconds still to wait
    float position = 0;  // seconds into the current loop
    int loops = 1;       // -1: forever
    int completed_loops = 0;
    LoopType loop_type = LoopType::Restart;
    bool ignore_time_scale = false;
    bool relative = false;
    bool started = false;
    bool paused = false;
    bool complete = false;  // on its last update; callbacks may still be running
    bool dead = false;
    std::function<void()> on_update;
    std::function<void()> on_step_complete;
    std::function<void()> on_complete;
    std::function<void()> on_kill;
};

}  // namespace detail

namespace {

using detail::Tween;
using detail::TweenStart;
using Vec3Getter = std::function<Vec3()>;
using Vec3Setter = std::function<void(Vec3)>;

/// A value reached through a getter and a setter, from start to start + change.
template <class V>
class ValueTween : public Tween {
public:
    ValueTween(std::function<V()> get, std::function<void(V)> set, V end)
        : get_(std::move(get)), set_(std::move(set)), end_(end) {}

    void startup() override {
        if (!from_set_) {
            start_ = get_();
            if (relative) end_ = add(start_, end_);
        }
        change_ = sub(end_, start_);
    }

    void apply(float e, int increment) override { set_(value_at(e, increment)); }

    bool set_from(const TweenStart* start) override {
        if (from_set_) return true;
        const V current = get_();
        if (!start) {
            start_ = relative ? add(current, end_) : end_;
            end_ = current;
        } else {
            V given;
            if (!read_start(*start, given)) return false;
            start_ = relative ? add(current, given) : given;
        }
        from_set_ = true;
        set_(start_);
        return true;
    }

protected:
    V value_at(float e, int increment) const {
        // The ends exactly, not start + (end - start), which can miss by a rounding.
        if (increment == 0 && e == 0) return start_;
        if (increment == 0 && e == 1) return end_;
        return add(start_, mul(change_, static_cast<float>(increment) + e));
    }

    std::function<V()> get_;
    std::function<void(V)> set_;
    V start_{};
    V end_{};
    V change_{};
    bool from_set_ = false;
};

/// Euler angles turning each axis the short way (relative: the full turn given), as a rotation
/// would; written back in 0..360.
class RotationTween : public ValueTween<Vec3> {
public:
    using ValueTween::ValueTween;

    void startup() override {
        if (!from_set_) start_ = get_();
        start_ = wrap_degrees(start_);
        if (relative && !from_set_)
            change_ = end_;
        else
            change_ = {shortest_turn(start_.x, end_.x), shortest_turn(start_.y, end_.y), shortest_turn(start_.z, end_.z)};
        end_ = start_ + change_;
    }

    void apply(float e, int increment) override { set_(wrap_degrees(value_at(e, increment))); }
};

/// A float handed to a callback: the value tween.
class FloatStepTween : public Tween {
public:
    FloatStepTween(float from, float to, std::function<void(float)> on_step)
        : from_(from), to_(to), on_step_(std::move(on_step)) {}

    void apply(float e, int increment) override {
        float v = increment == 0 && e == 1 ? to_ : from_ + (to_ - from_) * (static_cast<float>(increment) + e);
        if (on_step_) on_step_(v);
    }

private:
    float from_;
    float to_;
    std::function<void(float)> on_step_;
};

/// Nothing but time: a delayed call.
class IntervalTween : public Tween {
public:
    void apply(float, int) override {}
    bool writes() const override { return false; }
};

/// Hops: x and z run straight to the end in the tween's eased time; y adds one 4u(1 - u) arc per
/// hop on top of its own OutQuad run to the end height.
class JumpTween : public Tween {
public:
    JumpTween(Vec3Getter get, Vec3Setter set, Vec3 end, float power, int jumps)
        : get_(std::move(get)), set_(std::move(set)), end_(end), power_(power), jumps_(std::max(1, jumps)) {}

    void startup() override {
        start_ = get_();
        if (relative) end_ = start_ + end_;
    }

    void apply(float e, int increment) override {
        const Vec3 change = end_ - start_;
        if (increment == 0 && e == 1) {
            set_(end_);
            return;
        }
        const Vec3 from = start_ + change * static_cast<float>(increment);
        const float hops = e * static_cast<float>(jumps_);
        const float u = hops - std::floor(hops);
        set_({from.x + change.x * e, from.y + power_ * 4.0f * u * (1.0f - u) + change.y * evaluate_ease(Ease::OutQuad, e),
              from.z + change.z * e});
    }

private:
    Vec3Getter get_;
    Vec3Setter set_;
    Vec3 start_;
    Vec3 end_;
    float power_;
    int jumps_;
};

/// Offsets from the start value visited one after another, each segment with its own ease:
/// shakes and punches. The last offset is zero, so it ends where it began.
class SegmentTween : public Tween {
public:
    SegmentTween(Vec3Getter get, Vec3Setter set, std::vector<Vec3> offsets, std::vector<float> ends, Ease segment_ease)
        : get_(std::move(get)),
          set_(std::move(set)),
          offsets_(std::move(offsets)),
          ends_(std::move(ends)),
          segment_ease_(segment_ease) {
        eases_itself = true;
    }

    void startup() override { origin_ = get_(); }

    void apply(float progress, int) override {
        if (progress >= 1.0f) {
            set_(origin_ + offsets_.back());
            return;
        }
        const float time = progress * duration;
        const std::size_t i = std::min(first_above(ends_, time), ends_.size() - 1);  // a rounding shortfall at the very end
        const float begin = i == 0 ? 0.0f : ends_[i - 1];
        const float span = ends_[i] - begin;
        const Vec3 from = i == 0 ? origin_ : origin_ + offsets_[i - 1];
        const Vec3 to = origin_ + offsets_[i];
        const float local = span > 0 ? (time - begin) / span : 1.0f;
        set_(lerp(from, to, evaluate_ease(segment_ease_, local)));
    }

private:
    Vec3Getter get_;
    Vec3Setter set_;
    std::vector<Vec3> offsets_;
    std::vector<float> ends_;  // cumulative segment end times, the last = duration
    Ease segment_ease_;
    Vec3 origin_;
};

/// Through waypoints at constant speed over the whole path.
class PathTween : public Tween {
public:
    PathTween(Vec3Getter get, Vec3Setter set, std::vector<Vec3> waypoints, PathType type)
        : get_(std::move(get)), set_(std::move(set)), input_(std::move(waypoints)), type_(type) {}

    void startup() override {
        const Vec3 here = get_();
        points_.clear();
        if (!(input_.size() > 1 && approximately(input_.front(), here))) points_.push_back(here);
        points_.insert(points_.end(), input_.begin(), input_.end());
        lengths_.clear();
        lengths_.push_back(0.0f);
        if (type_ == PathType::CatmullRom) {
            // Phantom ends: the start repeats its neighbour (no start tangent); the end carries
            // the last segment's direction on.
            before_ = points_[1];
            after_ = points_.back() + (points_.back() - points_[points_.size() - 2]);
            const int samples = static_cast<int>(points_.size()) * kPathResolution;
            Vec3 previous = curve_point(0.0f);
            for (int k = 1; k <= samples; ++k) {
                Vec3 p = curve_point(static_cast<float>(k) / static_cast<float>(samples));
                lengths_.push_back(lengths_.back() + (p - previous).length());
                previous = p;
            }
        } else {
            for (std::size_t i = 1; i < points_.size(); ++i)
                lengths_.push_back(lengths_.back() + (points_[i] - points_[i - 1]).length());
        }
    }

    void apply(float e, int increment) override {
        const Vec3 offset = (points_.back() - points_.front()) * static_cast<float>(increment);
        if (e <= 0.0f) {
            set_(points_.front() + offset);
        } else if (e >= 1.0f) {
            set_(points_.back() + offset);
        } else {
            set_((type_ == PathType::CatmullRom ? curve_point(curve_param(e)) : line_point(e)) + offset);
        }
    }

private:
    /// The raw curve parameter at which `e` of the path's length has been covered.
    float curve_param(float e) const {
        const float total = lengths_.back();
        if (total <= 0.0f) return e;
        const float covered = e * total;
        const std::size_t k = first_above(lengths_, covered);
        if (k >= lengths_.size()) return 1.0f;
        const float step = 1.0f / static_cast<float>(lengths_.size() - 1);
        const float span = lengths_[k] - lengths_[k - 1];
        const float r = step * (static_cast<float>(k - 1) + (span > 0 ? (covered - lengths_[k - 1]) / span : 0.0f));
        return std::clamp(r, 0.0f, 1.0f);
    }

    /// The Catmull-Rom point at raw parameter `r`, the segments uniform in `r`.
    Vec3 curve_point(float r) const {
        const int last = static_cast<int>(points_.size()) - 1;
        const int i = std::min(static_cast<int>(std::floor(r * static_cast<float>(last))), last - 1);
        const float u = r * static_cast<float>(last) - static_cast<float>(i);
        const Vec3 a = i == 0 ? before_ : points_[i - 1];
        const Vec3 b = points_[i];
        const Vec3 c = points_[i + 1];
        const Vec3 d = i + 2 > last ? after_ : points_[i + 2];
        return ((-a + b * 3 - c * 3 + d) * (u * u * u) + (a * 2 - b * 5 + c * 4 - d) * (u * u) + (c - a) * u + b * 2) * 0.5f;
    }

    Vec3 line_point(float e) const {
        const float covered = e * lengths_.back();
        const std::size_t i = first_above(lengths_, covered);
        if (i >= lengths_.size()) return points_.back();
        const float span = lengths_[i] - lengths_[i - 1];
        return lerp(points_[i - 1], points_[i], span > 0 ? (covered - lengths_[i - 1]) / span : 0.0f);
    }

    Vec3Getter get_;
    Vec3Setter set_;
    std::vector<Vec3> input_;
    PathType type_;
    std::vector<Vec3> points_;    // the start (unless already on the first waypoint), then the waypoints
    std::vector<float> lengths_;  // cumulative: per sample of the curve, or per point of the line
    Vec3 before_;
    Vec3 after_;
};

// ---- transform access ----

/// How a shortcut reads and writes one property of its object. The object is captured raw: the
/// tween's target is that object, and no update runs once it is gone.
struct Access {
    Vec3Getter get;
    Vec3Setter set;
};

Access world_position(GameObject* o) {
    return {[o] { return o->position(); }, [o](Vec3 v) { o->set_position(v); }};
}
Access local_position(GameObject* o) {
    return {[o] { return o->local_position(); }, [o](Vec3 v) { o->set_local_position(v); }};
}
Access world_euler(GameObject* o) {
    return {[o] { return o->euler_angles(); }, [o](Vec3 v) { o->set_euler_angles(v); }};
}
Access local_euler(GameObject* o) {
    return {[o] { return o->local_euler_angles(); }, [o](Vec3 v) { o->set_local_euler_angles(v); }};
}
Access local_scale(GameObject* o) {
    return {[o] { return o->local_scale(); }, [o](Vec3 v) { o->set_local_scale(v); }};
}

/// Segment end times for `count` segments over `duration`: equal, or growing with the segment's
/// index so that the swings slow down as they fade.
std::vector<float> segment_ends(int count, float duration, bool growing) {
    std::vector<float> ends(static_cast<std::size_t>(count));
    float sum = 0;
    for (int i = 0; i < count; ++i) {
        sum += growing ? static_cast<float>(i + 1) : 1.0f;
        ends[static_cast<std::size_t>(i)] = sum;
    }
    for (float& end : ends) end = end / sum * duration;
    ends.back() = duration;
    return ends;
}

int segment_count(int vibrato, float duration) { return std::max(2, static_cast<int>(static_cast<float>(vibrato) * duration)); }

/// Shake offsets: each swing turns from the last by 180° plus a random angle in the picture
/// plane, then by a random yaw about the vertical. `per_axis` clamps every swing axis by axis to
/// `strength` before giving it the full magnitude, so an axis of strength 0 stays still.
std::vector<Vec3> shake_offsets(Random& random, int count, Vec3 strength, bool per_axis, float randomness, bool fade_out,
                                ShakeMode mode) {
    float magnitude = per_axis ? strength.length() : strength.x;
    const float decay = magnitude / static_cast<float>(count);
    std::vector<Vec3> offsets;
    offsets.reserve(static_cast<std::size_t>(count));
    float angle = random.range(0.0f, 360.0f);
    for (int i = 0; i < count - 1; ++i) {
        const float low = mode == ShakeMode::Harmonic ? 0.0f : -randomness;
        if (i > 0) angle = angle - 180.0f + random.range(low, randomness);
        const float yaw = random.range(low, randomness) * kDegToRad;
        const float flat_x = magnitude * std::cos(angle * kDegToRad);
        Vec3 to{flat_x * std::cos(yaw), magnitude * std::sin(angle * kDegToRad), -flat_x * std::sin(yaw)};
        if (per_axis) {
            to.x = clamp_magnitude(to, strength.x).x;
            to.y = clamp_magnitude(to, strength.y).y;
            to.z = clamp_magnitude(to, strength.z).z;
            to = to.normalized() * magnitude;
        }
        offsets.push_back(to);
        if (fade_out) magnitude -= decay;
        if (per_axis) strength = clamp_magnitude(strength, magnitude);
    }
    offsets.emplace_back();
    return offsets;
}

/// Punch offsets: the punch, then swings back and forth along it that shrink to nothing.
std::vector<Vec3> punch_offsets(int count, Vec3 punch, float elasticity) {
    elasticity = std::clamp(elasticity, 0.0f, 1.0f);
    const float strength = punch.length();
    const Vec3 direction = punch.normalized();
    std::vector<Vec3> offsets;
    offsets.reserve(static_cast<std::size_t>(count));
    offsets.push_back(punch);
    for (int i = 1; i < count - 1; ++i) {
        const float swing = strength * (1.0f - static_cast<float>(i) / static_cast<float>(count));
        offsets.push_back(i % 2 != 0 ? direction * (-swing * elasticity) : direction * swing);
    }
    offsets.emplace_back();
    return offsets;
}

std::unique_ptr<Tween> make_punch(Access access, Vec3 punch, float duration, int vibrato, float elasticity) {
    if (duration <= 0) return nullptr;
    const int count = segment_count(vibrato, duration);
    return std::make_unique<SegmentTween>(std::move(access.get), std::move(access.set), punch_offsets(count, punch, elasticity),
                                          segment_ends(count, duration, true), Ease::OutQuad);
}

std::unique_ptr<Tween> make_shake(Random& random, Access access, float duration, Vec3 strength, bool per_axis, int vibrato,
                                  float randomness, bool fade_out, ShakeMode mode) {
    if (duration <= 0) return nullptr;
    const int count = segment_count(vibrato, duration);
    return std::make_unique<SegmentTween>(std::move(access.get), std::move(access.set),
                                          shake_offsets(random, count, strength, per_axis, randomness, fade_out, mode),
                                          segment_ends(count, duration, fade_out), Ease::Linear);
}

}  // namespace

// ---- TweenHandle ----

detail::Tween* TweenHandle::live() const {
    detail::Tween* t = manager_ ? manager_->find(serial_) : nullptr;
    return t && !t->dead && !t->target_lost() ? t : nullptr;
}

TweenHandle& TweenHandle::ease(Ease ease) {
    if (detail::Tween* t = live()) {
        t->ease = ease;
        t->curve.reset();
    }
    return *this;
}

TweenHandle& TweenHandle::ease(const AnimationCurve& curve) {
    if (detail::Tween* t = live()) t->curve = std::make_unique<AnimationCurve>(curve);
    return *this;
}

TweenHandle& TweenHandle::loops(int count, LoopType type) {
    if (detail::Tween* t = live(); t && !t->started) {
        t->loops = count < -1 ? -1 : count == 0 ? 1 : count;
        t->loop_type = type;
    }
    return *this;
}

TweenHandle& TweenHandle::delay(float seconds) {
    if (detail::Tween* t = live(); t && !t->started) t->delay = std::max(0.0f, seconds);
    return *this;
}

// A finished tween's callbacks are never replaced: one may be running right now.
TweenHandle& TweenHandle::on_complete(std::function<void()> callback) {
    if (detail::Tween* t = live(); t && !t->complete) t->on_complete = std::move(callback);
    return *this;
}

TweenHandle& TweenHandle::on_update(std::function<void()> callback) {
    if (detail::Tween* t = live(); t && !t->complete) t->on_update = std::move(callback);
    return *this;
}

TweenHandle& TweenHandle::on_step_complete(std::function<void()> callback) {
    if (detail::Tween* t = live(); t && !t->complete) t->on_step_complete = std::move(callback);
    return *this;
}

TweenHandle& TweenHandle::on_kill(std::function<void()> callback) {
    if (detail::Tween* t = live(); t && !t->complete) t->on_kill = std::move(callback);
    return *this;
}

TweenHandle& TweenHandle::set_from(const detail::TweenStart* start) {
    detail::Tween* t = live();
    if (!t || t->started) return *this;
    bool applied = false;
    Log& log = manager_->log_;
    if (!guarded(log, Log::Level::Warning, "tween from() failed", [&] { applied = t->set_from(start); })) return *this;
    if (!applied) log.warning("tween from() ignored: this tween has no start of that kind");
    return *this;
}

TweenHandle& TweenHandle::from() { return set_from(nullptr); }

TweenHandle& TweenHandle::from(float start) {
    const detail::TweenStart value = start;
    return set_from(&value);
}

TweenHandle& TweenHandle::from(Vec2 start) {
    const detail::TweenStart value = start;
    return set_from(&value);
}

TweenHandle& TweenHandle::from(Vec3 start) {
    const detail::TweenStart value = start;
    return set_from(&value);
}

TweenHandle& TweenHandle::from(Color start) {
    const detail::TweenStart value = start;
    return set_from(&value);
}

TweenHandle& TweenHandle::relative() {
    if (detail::Tween* t = live(); t && !t->started) t->relative = true;
    return *this;
}

TweenHandle& TweenHandle::ignore_time_scale(bool ignore) {
    if (detail::Tween* t = live()) t->ignore_time_scale = ignore;
    return *this;
}

TweenHandle& TweenHandle::id(TweenId id) {
    if (detail::Tween* t = live()) t->id = std::move(id);
    return *this;
}

TweenHandle& TweenHandle::target(Object& target) {
    detail::Tween* t = live();
    if (!t) return *this;
    // A shortcut's getter and setter reach into its own target; only that target guards them.
    if (t->has_target) {
        manager_->log_.warning("tween target() ignored: the tween already has a target");
        return *this;
    }
    t->target.reset(&target);
    t->has_target = true;
    return *this;
}

void TweenHandle::kill(bool complete) {
    if (detail::Tween* t = live()) manager_->finish(*t, complete);
}

TweenHandle& TweenHandle::pause() {
    if (detail::Tween* t = live()) t->paused = true;
    return *this;
}

TweenHandle& TweenHandle::play() {
    if (detail::Tween* t = live()) t->paused = false;
    return *this;
}

bool TweenHandle::is_active() const { return live() != nullptr; }

bool TweenHandle::is_playing() const {
    const detail::Tween* t = live();
    return t && !t->paused;
}

float TweenHandle::elapsed() const {
    const detail::Tween* t = live();
    return t ? static_cast<float>(t->completed_loops) * t->duration + t->position : 0.0f;
}

float TweenHandle::duration() const {
    const detail::Tween* t = live();
    return t ? t->duration : 0.0f;
}

int TweenHandle::completed_loops() const {
    const detail::Tween* t = live();
    return t ? t->completed_loops : 0;
}

// ---- TweenManager: running ----

TweenManager::TweenManager(Log& log, Random& random) : log_(log), random_(random) {}

TweenManager::~TweenManager() = default;

TweenHandle TweenManager::add(std::unique_ptr<detail::Tween> tween, Object* target, float duration) {
    if (!tween) return {};
    tween->serial = next_serial_++;
    tween->duration = std::max(0.0f, duration);
    if (target) {
        tween->target.reset(target);
        tween->has_target = true;
    }
    const std::uint64_t serial = tween->serial;
    tweens_.push_back(std::move(tween));
    return TweenHandle(*this, serial);
}

detail::Tween* TweenManager::find(std::uint64_t serial) const {
    auto it = std::lower_bound(tweens_.begin(), tweens_.end(), serial,
                               [](const std::unique_ptr<detail::Tween>& t, std::uint64_t s) { return t->serial < s; });
    return it != tweens_.end() && (*it)->serial == serial ? it->get() : nullptr;
}

void TweenManager::advance(float delta_time, float unscaled_delta_time) {
    // Tweens made by callbacks from here on join the list behind `count` and wait a frame.
    const std::size_t count = tweens_.size();
    for (std::size_t i = 0; i < count; ++i) {
        detail::Tween& t = *tweens_[i];
        if (t.dead) continue;
        if (t.target_lost()) {
            retire(t);
            continue;
        }
        if (t.paused) continue;
        const float delta = t.ignore_time_scale ? unscaled_delta_time : delta_time;
        if (std::fabs(delta) < kSkippedDelta) continue;
        update(t, delta);
    }
    if (dead_count_ > 0) {
        std::erase_if(tweens_, [](const std::unique_ptr<detail::Tween>& t) { return t->dead; });
        dead_count_ = 0;
    }
}

double TweenManager::seconds_until_due(float time_scale) const {
    double due = std::numeric_limits<double>::infinity();
    for (const auto& owned : tweens_) {
        const detail::Tween& t = *owned;
        if (t.dead) continue;
        if (t.target_lost()) return 0;
        const float rate = t.ignore_time_scale ? 1.0f : time_scale;
        if (t.paused || rate <= 0) continue;
        // A delay is waited out, and so is the rest of a loop that only keeps time.
        double quiet = std::max(0.0f, t.delay);
        if (t.silent() && t.duration > 0) quiet += std::max(0.0f, t.duration - t.position);
        if (quiet <= 0) return 0;
        due = std::min(due, quiet / rate);
    }
    return due;
}

void TweenManager::pass_quiet_time(float delta_time, float unscaled_delta_time) {
    for (const auto& owned : tweens_) {
        detail::Tween& t = *owned;
        if (t.dead || t.paused) continue;
        float left = t.ignore_time_scale ? unscaled_delta_time : delta_time;
        const float waited = std::min(left, std::max(0.0f, t.delay));
        t.delay -= waited, left -= waited;
        // Up to the loop's end at most: what the end does is done in a frame.
        if (t.silent() && t.delay <= 0 && left > 0) t.position = std::min(t.duration, t.position + left);
    }
}

void TweenManager::update(detail::Tween& t, float delta) {
    if (t.delay > 0) {
        t.delay -= delta;
        if (t.delay > 0) return;
        delta = -t.delay;
        t.delay = 0;
    }
    if (!start_up(t)) return;
    int finished_loops = 0;
    t.position += delta;
    const int loops_left = t.loops < 0 ? std::numeric_limits<int>::max() : t.loops - t.completed_loops;
    if (t.duration <= 0) {
        finished_loops = t.loops < 0 ? 1 : loops_left;
        t.position = 0;
    } else if (t.position >= t.duration) {
        const double passed = std::floor(static_cast<double>(t.position) / t.duration);
        finished_loops = passed >= loops_left ? loops_left : static_cast<int>(passed);
        t.position = finished_loops == loops_left ? t.duration : std::fmod(t.position, t.duration);
    }
    t.completed_loops += finished_loops;
    t.complete = t.loops >= 0 && t.completed_loops >= t.loops;
    settle(t, finished_loops);
}

void TweenManager::settle(detail::Tween& t, int finished_loops) {
    if (!write(t)) return;
    fire(t.on_update);
    for (int i = 0; i < finished_loops && !t.dead; ++i) fire(t.on_step_complete);
    if (t.dead || !t.complete) return;
    fire(t.on_complete);
    retire(t);
}

bool TweenManager::write(detail::Tween& t) {
    float time = t.position;
    if (t.loop_type == LoopType::Yoyo) {
        // A loop that just finished (position at the end) counts as the one before it.
        const bool backwards = t.position < t.duration ? t.completed_loops % 2 != 0 : t.completed_loops % 2 == 0;
        if (backwards) time = t.duration - t.position;
    }
    const float progress = t.duration > 0 ? time / t.duration : 1.0f;
    const float e = t.eases_itself ? progress : t.eased(progress);
    int increment = 0;
    if (t.loop_type == LoopType::Incremental) increment = t.complete ? t.completed_loops - 1 : t.completed_loops;
    const auto apply = [&] { t.apply(e, increment); };
    if (guarded(log_, Log::Level::Warning, "tween killed: its value could not be written", apply)) return true;
    retire(t);
    return false;
}

bool TweenManager::start_up(detail::Tween& t) {
    if (t.started) return true;
    t.started = true;
    const auto startup = [&] { t.startup(); };
    if (guarded(log_, Log::Level::Warning, "tween killed: its start could not be read", startup)) return true;
    retire(t);
    return false;
}

void TweenManager::fire(const std::function<void()>& callback) {
    if (callback) guarded(log_, Log::Level::Error, "tween callback failed", callback);
}

void TweenManager::finish(detail::Tween& t, bool complete) {
    if (t.dead) return;
    if (complete && !t.complete && t.loops >= 0 && !t.target_lost()) {
        t.complete = true;  // from here a nested kill only kills
        t.delay = 0;
        if (!start_up(t)) return;
        const int finished_loops = t.loops - t.completed_loops;
        t.completed_loops = t.loops;
        t.position = t.duration;
        settle(t, finished_loops);
        return;
    }
    retire(t);
}

void TweenManager::retire(detail::Tween& t) {
    if (t.dead) return;
    t.dead = true;
    ++dead_count_;
    fire(t.on_kill);
}

// ---- TweenManager: by target or id ----

template <class Match, class Action>
int TweenManager::for_matching(Match match, Action action) {
    int count = 0;
    // By index over the tweens there are now: an action's callbacks may add more.
    for (std::size_t i = 0, n = tweens_.size(); i < n; ++i) {
        detail::Tween& t = *tweens_[i];
        if (!t.dead && !t.target_lost() && match(t) && action(t)) ++count;
    }
    return count;
}

namespace {
auto by_target(const Object& target) {
    return [&target](const detail::Tween& t) { return t.target.get() == &target; };
}
auto by_id(const TweenId& id) {
    return [&id](const detail::Tween& t) { return !id.empty() && t.id == id; };
}
bool pause_one(detail::Tween& t) { return !std::exchange(t.paused, true); }
bool play_one(detail::Tween& t) { return std::exchange(t.paused, false); }
}  // namespace

int TweenManager::pause(const Object& target) { return for_matching(by_target(target), pause_one); }
int TweenManager::pause(const TweenId& id) { return for_matching(by_id(id), pause_one); }
int TweenManager::play(const Object& target) { return for_matching(by_target(target), play_one); }
int TweenManager::play(const TweenId& id) { return for_matching(by_id(id), play_one); }

int TweenManager::kill(const Object& target, bool complete) {
    return for_matching(by_target(target), [&](detail::Tween& t) {
        finish(t, complete);
        return true;
    });
}

int TweenManager::kill(const TweenId& id, bool complete) {
    return for_matching(by_id(id), [&](detail::Tween& t) {
        finish(t, complete);
        return true;
    });
}

int TweenManager::kill_all(bool complete) {
    return for_matching([](const detail::Tween&) { return true; },
                        [&](detail::Tween& t) {
                            finish(t, complete);
                            return true;
                        });
}

bool TweenManager::is_tweening(const Object& target) const {
    return std::any_of(tweens_.begin(), tweens_.end(), [&](const std::unique_ptr<detail::Tween>& t) {
        return !t->dead && !t->target_lost() && t->target.get() == &target;
    });
}

bool TweenManager::is_tweening(const TweenId& id) const {
    return !id.empty() && std::any_of(tweens_.begin(), tweens_.end(), [&](const std::unique_ptr<detail::Tween>& t) {
        return !t->dead && !t->target_lost() && t->id == id;
    });
}

std::size_t TweenManager::active_count() const {
    return static_cast<std::size_t>(std::count_if(
        tweens_.begin(), tweens_.end(), [](const std::unique_ptr<detail::Tween>& t) { return !t->dead && !t->target_lost(); }));
}

// ---- TweenManager: shortcuts ----

namespace {
std::unique_ptr<Tween> value_tween(Access access, Vec3 end) {
    return std::make_unique<ValueTween<Vec3>>(std::move(access.get), std::move(access.set), end);
}
std::unique_ptr<Tween> rotation_tween(Access access, Vec3 end) {
    return std::make_unique<RotationTween>(std::move(access.get), std::move(access.set), end);
}
std::unique_ptr<Tween> jump_tween(Access access, Vec3 end, float power, int jumps) {
    return std::make_unique<JumpTween>(std::move(access.get), std::move(access.set), end, power, jumps);
}
}  // namespace

TweenHandle TweenManager::move(GameObject& object, Vec3 end, float duration) {
    return add(value_tween(world_position(&object), end), &object, duration);
}

TweenHandle TweenManager::move_x(GameObject& object, float end, float duration) {
    GameObject* o = &object;
    auto get = [o] { return o->position().x; };
    auto set = [o](float x) {
        Vec3 p = o->position();
        p.x = x;
        o->set_position(p);
    };
    return add(std::make_unique<ValueTween<float>>(get, set, end), &object, duration);
}

TweenHandle TweenManager::move_y(GameObject& object, float end, float duration) {
    GameObject* o = &object;
    auto get = [o] { return o->position().y; };
    auto set = [o](float y) {
        Vec3 p = o->position();
        p.y = y;
        o->set_position(p);
    };
    return add(std::make_unique<ValueTween<float>>(get, set, end), &object, duration);
}

TweenHandle TweenManager::local_move(GameObject& object, Vec3 end, float duration) {
    return add(value_tween(local_position(&object), end), &object, duration);
}

TweenHandle TweenManager::jump(GameObject& object, Vec3 end, float jump_power, int jumps, float duration) {
    return add(jump_tween(world_position(&object), end, jump_power, jumps), &object, duration);
}

TweenHandle TweenManager::local_jump(GameObject& object, Vec3 end, float jump_power, int jumps, float duration) {
    return add(jump_tween(local_position(&object), end, jump_power, jumps), &object, duration);
}

TweenHandle TweenManager::path(GameObject& object, std::vector<Vec3> waypoints, float duration, PathType type) {
    if (waypoints.empty()) {
        log_.warning("path tween on " + object.name() + " not made: no waypoints");
        return {};
    }
    Access access = world_position(&object);
    return add(std::make_unique<PathTween>(std::move(access.get), std::move(access.set), std::move(waypoints), type), &object,
               duration);
}

TweenHandle TweenManager::local_path(GameObject& object, std::vector<Vec3> waypoints, float duration, PathType type) {
    if (waypoints.empty()) {
        log_.warning("path tween on " + object.name() + " not made: no waypoints");
        return {};
    }
    Access access = local_position(&object);
    return add(std::make_unique<PathTween>(std::move(access.get), std::move(access.set), std::move(waypoints), type), &object,
               duration);
}

TweenHandle TweenManager::rotate(GameObject& object, Vec3 euler, float duration) {
    return add(rotation_tween(world_euler(&object), euler), &object, duration);
}

TweenHandle TweenManager::local_rotate(GameObject& object, Vec3 euler, float duration) {
    return add(rotation_tween(local_euler(&object), euler), &object, duration);
}

TweenHandle TweenManager::scale(GameObject& object, Vec3 end, float duration) {
    return add(value_tween(local_scale(&object), end), &object, duration);
}

TweenHandle TweenManager::scale(GameObject& object, float end, float duration) {
    return scale(object, Vec3{end, end, end}, duration);
}

TweenHandle TweenManager::punch_position(GameObject& object, Vec3 punch, float duration, int vibrato, float elasticity) {
    return add(make_punch(local_position(&object), punch, duration, vibrato, elasticity), &object, duration);
}

TweenHandle TweenManager::punch_scale(GameObject& object, Vec3 punch, float duration, int vibrato, float elasticity) {
    return add(make_punch(local_scale(&object), punch, duration, vibrato, elasticity), &object, duration);
}

TweenHandle TweenManager::punch_rotation(GameObject& object, Vec3 punch, float duration, int vibrato, float elasticity) {
    return add(make_punch(local_euler(&object), punch, duration, vibrato, elasticity), &object, duration);
}

// A float strength is the magnitude of a full 3D swing; a Vec3 one bounds each axis.
TweenHandle TweenManager::shake_position(GameObject& object, float duration, float strength, int vibrato, float randomness,
                                         bool fade_out, ShakeMode mode) {
    return add(make_shake(random_, local_position(&object), duration, {strength, strength, strength}, false, vibrato, randomness,
                          fade_out, mode),
               &object, duration);
}

TweenHandle TweenManager::shake_position(GameObject& object, float duration, Vec3 strength, int vibrato, float randomness,
                                         bool fade_out, ShakeMode mode) {
    return add(make_shake(random_, local_position(&object), duration, strength, true, vibrato, randomness, fade_out, mode),
               &object, duration);
}

TweenHandle TweenManager::shake_rotation(GameObject& object, float duration, float strength, int vibrato, float randomness,
                                         bool fade_out, ShakeMode mode) {
    return add(make_shake(random_, local_euler(&object), duration, {strength, strength, strength}, false, vibrato, randomness,
                          fade_out, mode),
               &object, duration);
}

TweenHandle TweenManager::shake_rotation(GameObject& object, float duration, Vec3 strength, int vibrato, float randomness,
                                         bool fade_out, ShakeMode mode) {
    return add(make_shake(random_, local_euler(&object), duration, strength, true, vibrato, randomness, fade_out, mode), &object,
               duration);
}

TweenHandle TweenManager::fade(Object& target, Color& color, float end_alpha, float duration) {
    Color* c = &color;
    auto get = [c] { return c->a; };
    auto set = [c](float a) { c->a = a; };
    return add(std::make_unique<ValueTween<float>>(get, set, end_alpha), &target, duration);
}

TweenHandle TweenManager::color(Object& target, Color& color, Color end, float duration) {
    Color* c = &color;
    return add(std::make_unique<ValueTween<Color>>([c] { return *c; }, [c](Color v) { *c = v; }, end), &target, duration);
}

TweenHandle TweenManager::value(float from, float to, float duration, std::function<void(float)> on_step) {
    return add(std::make_unique<FloatStepTween>(from, to, std::move(on_step)), nullptr, duration);
}

template <TweenValue V>
TweenHandle TweenManager::to(Object* target, std::function<std::type_identity_t<V>()> getter,
                             std::function<void(std::type_identity_t<V>)> setter, V end, float duration) {
    return add(std::make_unique<ValueTween<V>>(std::move(getter), std::move(setter), end), target, duration);
}

template TweenHandle TweenManager::to<float>(Object*, std::function<float()>, std::function<void(float)>, float, float);
template TweenHandle TweenManager::to<Vec2>(Object*, std::function<Vec2()>, std::function<void(Vec2)>, Vec2, float);
template TweenHandle TweenManager::to<Vec3>(Object*, std::function<Vec3()>, std::function<void(Vec3)>, Vec3, float);
template TweenHandle TweenManager::to<Color>(Object*, std::function<Color()>, std::function<void(Color)>, Color, float);

TweenHandle TweenManager::delayed_call(float seconds, std::function<void()> callback, bool ignore_time_scale) {
    TweenHandle handle = add(std::make_unique<IntervalTween>(), nullptr, seconds);
    detail::Tween& t = *tweens_.back();
    t.on_step_complete = std::move(callback);
    t.ignore_time_scale = ignore_time_scale;
    return handle;
}

}  // namespace engine
