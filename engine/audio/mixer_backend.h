// The sound device, through SDL_mixer: 44.1 kHz stereo, a fixed set of channels shared by every
// source. Clips in memory are converted to the device's format on their first play and kept until
// the backend closes. A streamed clip plays as SDL_mixer's one music stream, decoded from its file
// as it sounds: a second streamed clip started meanwhile takes the stream over.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/audio_backend.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace engine {

class MixerBackend final : public AudioBackend {
public:
    /// Sounds at once; one more is dropped rather than cutting another short.
    static constexpr int kChannels = 32;

    /// The opened device, or null (with the reason in `error`) when it cannot be opened. Voices
    /// are numbered from `first_voice` up.
    static std::unique_ptr<MixerBackend> open(VoiceId first_voice, std::string* error);
    ~MixerBackend() override;
    MixerBackend(const MixerBackend&) = delete;
    MixerBackend& operator=(const MixerBackend&) = delete;

    VoiceId play(const AudioClip& clip, float volume, bool loop) override;
    void set_volume(VoiceId voice, float volume) override;
    void pause(VoiceId voice) override;
    void resume(VoiceId voice) override;
    void stop(VoiceId voice) override;
    bool alive(VoiceId voice) const override;

private:
    explicit MixerBackend(VoiceId first_voice) : next_voice_(first_voice) {}

    struct Converted {
        std::vector<std::uint8_t> data;  // the chunk points into this, so it must stay put
        Mix_Chunk* chunk = nullptr;
    };
    struct Playing {
        int channel;
        Mix_Chunk* chunk;
    };

    struct Music {
        VoiceId voice = 0;
        Mix_Music* stream = nullptr;
    };

    Mix_Chunk* chunk_for(const AudioClip& clip);
    VoiceId play_streamed(const AudioClip& clip, float volume, bool loop);
    bool is_music(VoiceId voice) const { return voice != 0 && voice == music_.voice; }
    void close_music();
    /// The channel the voice is still sounding (or paused) on, or -1.
    int channel_of(VoiceId voice) const;

    std::unordered_map<const AudioClip*, std::unique_ptr<Converted>> converted_;
    std::unordered_map<VoiceId, Playing> playing_;
    // Channels are reused as sounds end, so each remembers the voice that last started on it.
    std::vector<VoiceId> channel_voice_ = std::vector<VoiceId>(kChannels, 0);
    Music music_;
    VoiceId next_voice_;
};

}  // namespace engine
