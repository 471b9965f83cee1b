// A sound source on a scene object: one assigned clip to play, stop and pause, plus any number of
// one-shots layered over it.
//
// `play` restarts the assigned clip (replacing its previous play, not the one-shots);
// `play_one_shot` starts a clip alongside whatever is playing, at the source's volume times its
// scale. Pausing holds every sound of the source; a one-shot started while paused waits with
// them. Volume changes reach sounds already playing. The source falls silent when it is disabled,
// its object deactivated, or it is destroyed; a source that is not active in the scene plays
// nothing. Music is nothing special: a source playing a long clip.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/core/component.h"

namespace engine {

struct AudioClip;

class AudioSource final : public Component {
    ENGINE_COMPONENT(AudioSource, Component)

    AudioSource() = default;
    /// Copies the settings; the original's sounds stay with the original.
    AudioSource(const AudioSource& other);

    /// Repeat the assigned clip until stopped (one-shots never repeat).
    bool loop = false;
    /// Play the assigned clip each time the source is enabled on an active object.
    bool play_on_awake = false;

    /// The assigned clip, looked up by name in the world's clips; null when none is assigned
    /// or the name has no clip.
    const AudioClip* clip() const;
    const std::string& clip_name() const { return clip_name_; }
    void set_clip(const AudioClip* clip);
    void set_clip(std::string_view name);
    /// Seconds; 0 without a clip.
    float clip_length() const;

    /// 0..1.
    float volume() const { return volume_; }
    void set_volume(float volume);

    void play();
    void play_one_shot(const AudioClip* clip, float volume_scale = 1);
    void play_one_shot(std::string_view clip_name, float volume_scale = 1);
    void pause();
    void unpause();
    void stop();
    /// Some sound of this source is audible: false while paused and once everything has ended.
    bool is_playing() const;
    bool is_paused() const { return paused_; }

    void on_enable() override;
    void on_disable() override;
    void fields(Fields& f) override;

private:
    struct Voice {
        VoiceId id;
        float scale;
        bool assigned_clip;  // started by play(), not a one-shot
    };

    AudioBackend& backend() const;
    void begin_voice(const AudioClip& clip, float scale, bool repeat, bool assigned_clip);
    void forget_ended();

    std::string clip_name_;
    mutable const AudioClip* clip_ = nullptr;  // what clip_name_ last stood for
    float volume_ = 1;
    bool paused_ = false;
    std::vector<Voice> voices_;
};

}  // namespace engine
