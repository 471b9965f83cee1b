// Animation clips: the timed changes an animator plays on its object and the objects below it.
//
// A clip is content data, built once and shared by every animator that plays it
// (`std::shared_ptr<const AnimationClip>`), so nothing changes it after it is made. Each track
// names its target by a path of child names from the animator's object ("arm/hand"; empty for the
// object itself). Sprite and bool tracks hold each key's value until the next key; float tracks
// interpolate linearly between keys and hold the first and last values outside them. Keys and
// events are listed in time order, times in seconds from the start of the clip. Every member has
// an initializer, so that content can name only the members it sets (g++ warns otherwise).
//
//     auto walk = std::make_shared<const AnimationClip>(
//         AnimationClip::flipbook("walk", {"zombie_walk_0", "zombie_walk_1", "zombie_walk_2"}, 8));
//
//     AnimationClip shot{.name = "shoot", .length = 0.6f, .loop = false,
//                        .floats = {{.property = FloatProperty::ScaleY, .keys = {{0, 1}, {0.3f, 0.8f}, {0.6f, 1}}}},
//                        .events = {{0.3f, "shoot_item"}}};
#pragma once

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/render/sprite.h"

namespace engine {

/// Shown on the target's SpriteRenderer from `time` until the next key.
struct SpriteKey {
    float time = 0;
    Sprite sprite{};
};

struct SpriteTrack {
    std::string path{};
    std::vector<SpriteKey> keys{};

    /// The key in force at `time` (the first key before it); null without keys.
    const Sprite* sample(float time) const;
};

enum class FloatProperty {
    PositionX,
    PositionY,
    PositionZ,
    ScaleX,
    ScaleY,
    ScaleZ,
    RotationZ,  ///< degrees
    ColorR,     ///< the target's SpriteRenderer colour, 0..1
    ColorG,
    ColorB,
    ColorA,
};

struct FloatKey {
    float time = 0;
    float value = 0;
};

/// Local transform values and sprite colour channels.
struct FloatTrack {
    std::string path{};
    FloatProperty property = FloatProperty::PositionX;
    std::vector<FloatKey> keys{};

    /// Linear between the keys around `time`; 0 without keys.
    float sample(float time) const;
};

enum class BoolProperty {
    Active,  ///< the target object's own active flag
    FlipX,   ///< the target's SpriteRenderer flip_x
};

struct BoolKey {
    float time = 0;
    bool value = false;
};

struct BoolTrack {
    std::string path{};
    BoolProperty property = BoolProperty::Active;
    std::vector<BoolKey> keys{};

    /// The key in force at `time` (the first key before it); false without keys.
    bool sample(float time) const;
};

/// Sent as the named message on the animator's own object when the clip's time passes `time`.
struct AnimationEvent {
    float time = 0;
    std::string name{};
    MessageArg arg{};
};

struct AnimationClip {
    /// For log lines only.
    std::string name{};
    /// Seconds; a clip of length 0 shows its first values and raises its events once.
    float length = 1;
    /// A looping clip starts over at its end; one that does not holds its last values.
    bool loop = true;
    std::vector<SpriteTrack> sprites{};
    std::vector<FloatTrack> floats{};
    std::vector<BoolTrack> bools{};
    std::vector<AnimationEvent> events{};

    /// A flip-book of whole images by name: each shown for 1 / `frames_per_second` seconds on the
    /// renderer at `path`; the clip lasts exactly as long as its frames.
    static AnimationClip flipbook(std::string name, std::vector<std::string> images, float frames_per_second, bool loop = true,
                                  std::string path = {});

    /// Where in the clip a state that has run for `state_time` seconds is.
    float local_time(double state_time) const;
};

}  // namespace engine
