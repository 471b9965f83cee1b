// The one interface every sound output implements: start a clip, then steer or query it by the
// voice it returned. Audio sources talk only to this, so the device and the test recorder are
// interchangeable.
#pragma once

#include <cstdint>

namespace engine {

struct AudioClip;

/// One sound started on a backend. 0 is no sound at all.
using VoiceId = std::uint64_t;

class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    /// Starts `clip` at `volume` (0..1), repeating forever when `loop`; 0 when it could not start.
    /// The clip must outlive the voice.
    virtual VoiceId play(const AudioClip& clip, float volume, bool loop) = 0;
    virtual void set_volume(VoiceId voice, float volume) = 0;
    virtual void pause(VoiceId voice) = 0;
    virtual void resume(VoiceId voice) = 0;
    virtual void stop(VoiceId voice) = 0;
    /// Not yet finished nor stopped; a paused voice is alive.
    virtual bool alive(VoiceId voice) const = 0;
};

}  // namespace engine
