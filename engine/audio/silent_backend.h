// The backend without a device: nothing is heard, everything is written down.
//
// Tests and headless runs use it. It keeps the order of what was played, paused, resumed and
// stopped, with volumes, and tells which sounds would be audible now. A voice ends once its clip's
// length has passed on the world's unscaled clock (sound plays on in real time whatever the game's
// time scale), not counting time spent paused; looping voices never end by themselves.
#pragma once

#include <deque>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/audio_backend.h"

namespace engine {

class Time;

class SilentBackend final : public AudioBackend {
public:
    enum class Action { Play, Pause, Resume, Stop, Volume };
    struct Event {
        Action action;
        std::string clip;
        /// The voice's volume after the action.
        float volume;
        bool loop;
        VoiceId voice;
    };
    struct Sounding {
        std::string clip;
        float volume;
        VoiceId voice;
    };

    /// The clock is not retained beyond the world that owns both.
    explicit SilentBackend(const Time& clock) : clock_(clock) {}

    VoiceId play(const AudioClip& clip, float volume, bool loop) override;
    void set_volume(VoiceId voice, float volume) override;
    void pause(VoiceId voice) override;
    void resume(VoiceId voice) override;
    void stop(VoiceId voice) override;
    bool alive(VoiceId voice) const override;

    /// Oldest first; the oldest are dropped beyond `kKeep`, so a long headless run stays small.
    const std::deque<Event>& events() const { return events_; }
    void clear_events() { events_.clear(); }
    /// Voices that would be heard now (alive and not paused), in the order they started.
    std::vector<Sounding> sounding() const;

    /// The number the next voice will get.
    VoiceId next_voice() const { return next_voice_; }

    static constexpr std::size_t kKeep = 10000;

private:
    struct Voice {
        const AudioClip* clip;
        float volume;
        bool loop;
        double started;       // unscaled seconds
        double paused_for;    // seconds spent paused before the current pause, if any
        double paused_since;  // negative while not paused
    };

    double now() const;
    bool finished(const Voice& v) const;
    void record(Action action, VoiceId id, const Voice& v);

    const Time& clock_;
    std::unordered_map<VoiceId, Voice> voices_;
    std::deque<Event> events_;
    VoiceId next_voice_ = 1;
};

}  // namespace engine
