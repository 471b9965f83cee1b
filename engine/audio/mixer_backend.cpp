// SDL_mixer plays on its own thread; everything here runs on the main thread and only asks the
// mixer about channels, so no callback or lock is needed. Mix_Playing is also true for a paused
// channel, which is what "alive" means here; a channel counts as this voice's only while it was
// last started for this voice and still holds the same chunk.
#include "engine/audio/mixer_backend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/audio/audio_clip.h"

namespace engine {

namespace {

int mixer_volume(float volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

}  // namespace

std::unique_ptr<MixerBackend> MixerBackend::open(VoiceId first_voice, std::string* error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        if (error) *error = SDL_GetError();
        return nullptr;
    }
    // A small buffer keeps cues close to the tap that caused them.
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        if (error) *error = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // Music is Ogg Vorbis; without the decoder it stays silent, cues still play.
    Mix_Init(MIX_INIT_OGG);
    Mix_AllocateChannels(kChannels);
    return std::unique_ptr<MixerBackend>(new MixerBackend(first_voice));
}

MixerBackend::~MixerBackend() {
    close_music();
    Mix_HaltChannel(-1);
    for (auto& [clip, converted] : converted_) Mix_FreeChunk(converted->chunk);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* MixerBackend::chunk_for(const AudioClip& clip) {
    if (auto it = converted_.find(&clip); it != converted_.end()) return it->second->chunk;
    int rate = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&rate, &format, &channels);
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(clip.channels), clip.sample_rate, format,
                          static_cast<Uint8>(channels), rate) < 0)
        return nullptr;
    auto converted = std::make_unique<Converted>();
    std::size_t bytes = clip.samples.size() * sizeof(std::int16_t);
    converted->data.resize(bytes * static_cast<std::size_t>(cvt.len_mult));
    std::memcpy(converted->data.data(), clip.samples.data(), bytes);
    cvt.buf = converted->data.data();
    cvt.len = static_cast<int>(bytes);
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) return nullptr;
    converted->data.resize(cvt.needed ? static_cast<std::size_t>(cvt.len_cvt) : bytes);
    converted->chunk = Mix_QuickLoad_RAW(converted->data.data(), static_cast<Uint32>(converted->data.size()));
    if (!converted->chunk) return nullptr;
    return converted_.emplace(&clip, std::move(converted)).first->second->chunk;
}

int MixerBackend::channel_of(VoiceId voice) const {
    auto it = playing_.find(voice);
    if (it == playing_.end()) return -1;
    int channel = it->second.channel;
    bool ours = channel_voice_[static_cast<std::size_t>(channel)] == voice && Mix_Playing(channel) &&
                Mix_GetChunk(channel) == it->second.chunk;
    return ours ? channel : -1;
}

void MixerBackend::close_music() {
    if (!music_.stream) return;
    Mix_HaltMusic();
    Mix_FreeMusic(music_.stream);
    music_ = {};
}

VoiceId MixerBackend::play_streamed(const AudioClip& clip, float volume, bool loop) {
    close_music();
    Mix_Music* stream = Mix_LoadMUS(clip.stream_file.c_str());
    if (!stream) return 0;
    Mix_VolumeMusic(mixer_volume(volume));
    if (Mix_PlayMusic(stream, loop ? -1 : 0) != 0) {
        Mix_FreeMusic(stream);
        return 0;
    }
    music_ = {next_voice_++, stream};
    return music_.voice;
}

VoiceId MixerBackend::play(const AudioClip& clip, float volume, bool loop) {
    if (clip.streamed()) return play_streamed(clip, volume, loop);
    std::erase_if(playing_, [this](const auto& entry) { return channel_of(entry.first) < 0; });
    if (clip.samples.empty()) return 0;
    Mix_Chunk* chunk = chunk_for(clip);
    if (!chunk) return 0;
    // Choose the channel here rather than with -1, so its volume is set before the first sample.
    int channel = 0;
    while (channel < kChannels && Mix_Playing(channel)) ++channel;
    if (channel == kChannels) return 0;
    Mix_Volume(channel, mixer_volume(volume));
    if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) return 0;
    VoiceId id = next_voice_++;
    channel_voice_[static_cast<std::size_t>(channel)] = id;
    playing_[id] = {channel, chunk};
    return id;
}

void MixerBackend::set_volume(VoiceId voice, float volume) {
    if (is_music(voice)) {
        Mix_VolumeMusic(mixer_volume(volume));
        return;
    }
    if (int channel = channel_of(voice); channel >= 0) Mix_Volume(channel, mixer_volume(volume));
}

void MixerBackend::pause(VoiceId voice) {
    if (is_music(voice)) {
        Mix_PauseMusic();
        return;
    }
    if (int channel = channel_of(voice); channel >= 0) Mix_Pause(channel);
}

void MixerBackend::resume(VoiceId voice) {
    if (is_music(voice)) {
        Mix_ResumeMusic();
        return;
    }
    if (int channel = channel_of(voice); channel >= 0) Mix_Resume(channel);
}

void MixerBackend::stop(VoiceId voice) {
    if (is_music(voice)) {
        close_music();
        return;
    }
    if (int channel = channel_of(voice); channel >= 0) Mix_HaltChannel(channel);
    playing_.erase(voice);
}

bool MixerBackend::alive(VoiceId voice) const {
    // Like a channel, the music stream counts as playing while paused.
    if (is_music(voice)) return Mix_PlayingMusic() != 0;
    return channel_of(voice) >= 0;
}

}  // namespace engine
