/*
 * Answers what a clip shows at a given time, and builds a clip from a list of images. A state's
 * running time is first turned into a time within the clip, and each track is then sampled at that
 * time. Sprite and bool tracks share one stepped lookup, while float tracks blend between keys.
 * Both use a binary search, so keys must be in time order.
 */
#include "engine/anim/animation_clip.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// The last key at or before `time`, or the first key when `time` comes before all of them.
template <class Key>
const Key* step_key(const std::vector<Key>& keys, float time) {
    if (keys.empty()) return nullptr;
    auto after = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key& k) { return t < k.time; });
    // `after` is the first key later than `time`: with keys at 0, 0.5 and 1, a time of 0.5 gives
    // the second key.
    return after == keys.begin() ? &keys.front() : &*(after - 1);
}

}  // namespace

const Sprite* SpriteTrack::sample(float time) const {
    const SpriteKey* key = step_key(keys, time);
    return key ? &key->sprite : nullptr;
}

bool BoolTrack::sample(float time) const {
    const BoolKey* key = step_key(keys, time);
    return key && key->value;
}

float FloatTrack::sample(float time) const {
    if (keys.empty()) return 0;
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    auto after = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const FloatKey& k) { return t < k.time; });
    const FloatKey& a = *(after - 1);
    const FloatKey& b = *after;
    float span = b.time - a.time;
    // The early returns above leave a key on each side here: from 1 at time 0 to 0.8 at time 0.3,
    // a time of 0.15 gives 0.9.
    return span > 0 ? lerp(a.value, b.value, (time - a.time) / span) : b.value;
}

AnimationClip AnimationClip::flipbook(std::string name, std::vector<std::string> images, float frames_per_second, bool loop,
                                      std::string path) {
    AnimationClip clip;
    clip.name = std::move(name);
    clip.loop = loop;
    float frame_length = frames_per_second > 0 ? 1 / frames_per_second : 0;
    clip.length = frame_length * static_cast<float>(images.size());
    SpriteTrack track{.path = std::move(path)};
    for (std::size_t i = 0; i < images.size(); ++i) {
        SpriteKey key{.time = frame_length * static_cast<float>(i)};
        key.sprite.image = std::move(images[i]);
        track.keys.push_back(std::move(key));
    }
    clip.sprites.push_back(std::move(track));
    return clip;
}

float AnimationClip::local_time(double state_time) const {
    if (length <= 0 || state_time <= 0) return 0;
    if (!loop) return static_cast<float>(std::min<double>(state_time, length));
    // With length 2, a state time of 5 gives 1 and a state time of 4 gives 0.
    return static_cast<float>(std::fmod(state_time, static_cast<double>(length)));
}

}  // namespace engine
