/*
 * Simulates playback by arithmetic on a clock: a voice stores its start time and pauses, and
 * `finished` works out on demand whether it has ended. Nothing runs in between, so an ended voice
 * stays in the map until the next play or its own stop removes it.
 */
#include "engine/audio/silent_backend.h"

#include <algorithm>

#include "engine/audio/audio_clip.h"
#include "engine/core/time.h"

namespace engine {

double SilentBackend::now() const { return clock_.unscaled_time(); }

bool SilentBackend::finished(const Voice& v) const {
    if (v.loop) return false;
    // While paused, time stands still at `paused_since`. Started at 10 with 2 seconds paused, a
    // 5-second clip ends at 17.
    double until = v.paused_since >= 0 ? v.paused_since : now();
    return until - v.started - v.paused_for >= v.clip->length();
}

void SilentBackend::record(Action action, VoiceId id, const Voice& v) {
    events_.push_back({action, v.clip->name, v.volume, v.loop, id});
    if (events_.size() > kKeep) events_.pop_front();
}

// Keeps the clip's address, so the clip must outlive the voice.
VoiceId SilentBackend::play(const AudioClip& clip, float volume, bool loop) {
    std::erase_if(voices_, [this](const auto& entry) { return finished(entry.second); });
    VoiceId id = next_voice_++;
    Voice& v = voices_[id] = Voice{&clip, volume, loop, now(), 0, -1};
    record(Action::Play, id, v);
    return id;
}

void SilentBackend::set_volume(VoiceId voice, float volume) {
    auto it = voices_.find(voice);
    if (it == voices_.end() || finished(it->second) || it->second.volume == volume) return;
    it->second.volume = volume;
    record(Action::Volume, voice, it->second);
}

void SilentBackend::pause(VoiceId voice) {
    auto it = voices_.find(voice);
    // A second pause must not move `paused_since`, or the time already paused would count as
    // played.
    if (it == voices_.end() || finished(it->second) || it->second.paused_since >= 0) return;
    it->second.paused_since = now();
    record(Action::Pause, voice, it->second);
}

void SilentBackend::resume(VoiceId voice) {
    auto it = voices_.find(voice);
    // No test for `finished`: a voice is paused only while unfinished and cannot run out until
    // resumed.
    if (it == voices_.end() || it->second.paused_since < 0) return;
    Voice& v = it->second;
    v.paused_for += now() - v.paused_since;
    v.paused_since = -1;
    record(Action::Resume, voice, v);
}

void SilentBackend::stop(VoiceId voice) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    // A voice that ran out by itself leaves no Stop event.
    if (!finished(it->second)) record(Action::Stop, voice, it->second);
    voices_.erase(it);
}

bool SilentBackend::alive(VoiceId voice) const {
    auto it = voices_.find(voice);
    return it != voices_.end() && !finished(it->second);
}

std::vector<SilentBackend::Sounding> SilentBackend::sounding() const {
    std::vector<std::pair<VoiceId, const Voice*>> live;
    for (const auto& [id, v] : voices_)
        if (!finished(v) && v.paused_since < 0) live.emplace_back(id, &v);
    // The map has no order of its own; ids rise with each play, so sorting by id gives starting
    // order.
    std::sort(live.begin(), live.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Sounding> out;
    for (const auto& [id, v] : live) out.push_back({v->clip->name, v->volume, id});
    return out;
}

}  // namespace engine
