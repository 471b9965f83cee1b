/*
 * Keeps a list of the voices this source has started and passes volume, pause and stop on to the
 * world's backend for each. New sounds enter the list through begin_voice, which marks whether
 * they belong to the assigned clip. Ended voices are dropped only when something is played or
 * paused, so the list may hold dead ones in between.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>

#include "engine/audio/audio_system.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/world/world.h"

namespace engine {

// voices_ and paused_ are left at their defaults; sharing voice ids would let one source stop the
// other's sounds.
AudioSource::AudioSource(const AudioSource& other)
    : Component(other),
      loop(other.loop),
      play_on_awake(other.play_on_awake),
      clip_name_(other.clip_name_),
      clip_(other.clip_),
      volume_(other.volume_) {}

AudioBackend& AudioSource::backend() const { return world().audio().backend(); }

const AudioClip* AudioSource::clip() const {
    if (clip_name_.empty()) return nullptr;
    // A null result is not remembered here, so the audio system is asked again on the next call.
    if (!clip_ || clip_->name != clip_name_) clip_ = world().audio().clip(clip_name_);
    return clip_;
}

void AudioSource::set_clip(const AudioClip* clip) {
    clip_ = clip;
    clip_name_ = clip ? clip->name : std::string();
}

void AudioSource::set_clip(std::string_view name) {
    clip_name_ = name;
    clip_ = nullptr;
}

float AudioSource::clip_length() const {
    const AudioClip* c = clip();
    return c ? c->length() : 0.0f;
}

void AudioSource::set_volume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    // Each voice keeps its own scale: volume 0.5 with scale 0.5 sends 0.25.
    for (const Voice& v : voices_) backend().set_volume(v.id, volume_ * v.scale);
}

void AudioSource::forget_ended() {
    std::erase_if(voices_, [&](const Voice& v) { return !backend().alive(v.id); });
}

void AudioSource::begin_voice(const AudioClip& clip, float scale, bool repeat, bool assigned_clip) {
    VoiceId id = backend().play(clip, volume_ * scale, repeat);
    if (id == 0) return;
    // A sound begun during a pause has to be held at once, or it would play on while the others
    // wait.
    if (paused_) backend().pause(id);
    voices_.push_back({id, scale, assigned_clip});
}

void AudioSource::play() {
    if (!is_active_and_enabled()) return;
    forget_ended();
    for (const Voice& v : voices_)
        if (v.assigned_clip) backend().stop(v.id);
    std::erase_if(voices_, [](const Voice& v) { return v.assigned_clip; });
    // Has to come before begin_voice, which would otherwise pause the new voice. One-shots held by
    // the pause resume as well.
    unpause();
    if (const AudioClip* c = clip()) begin_voice(*c, 1, loop, true);
}

void AudioSource::play_one_shot(const AudioClip* clip, float volume_scale) {
    if (!clip || !is_active_and_enabled()) return;
    forget_ended();
    begin_voice(*clip, std::max(volume_scale, 0.0f), false, false);
}

void AudioSource::play_one_shot(std::string_view clip_name, float volume_scale) {
    // Checked before the lookup so that an inactive source does not cause a clip to be loaded.
    if (!is_active_and_enabled()) return;
    play_one_shot(world().audio().clip(clip_name), volume_scale);
}

void AudioSource::pause() {
    // Dropping ended voices first keeps a source with nothing left to hold from becoming paused.
    forget_ended();
    if (paused_ || voices_.empty()) return;
    paused_ = true;
    for (const Voice& v : voices_) backend().pause(v.id);
}

void AudioSource::unpause() {
    if (!paused_) return;
    paused_ = false;
    for (const Voice& v : voices_) backend().resume(v.id);
}

void AudioSource::stop() {
    for (const Voice& v : voices_) backend().stop(v.id);
    voices_.clear();
    // Without this, the next one-shot would start paused.
    paused_ = false;
}

bool AudioSource::is_playing() const {
    if (paused_) return false;
    // Asks the backend, because a non-empty list may hold only ended voices.
    return std::any_of(voices_.begin(), voices_.end(), [&](const Voice& v) { return backend().alive(v.id); });
}

void AudioSource::on_enable() {
    if (play_on_awake) play();
}

void AudioSource::on_disable() { stop(); }

void AudioSource::fields(Fields& f) { f("clip", clip_name_)("volume", volume_)("loop", loop)("play_on_awake", play_on_awake); }

}  // namespace engine
