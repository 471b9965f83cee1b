#include "engine/audio/audio_system.h"

#include <SDL.h>

#include <vector>

#include "engine/audio/mixer_backend.h"
#include "engine/audio/ogg_vorbis.h"
#include "engine/audio/silent_backend.h"
#include "engine/core/log.h"
#include "engine/platform/asset_manifest.h"

namespace engine {

namespace {

// Through SDL's file layer so that packaged assets on Android read the same way.
bool read_file(const std::string& path, std::vector<std::uint8_t>& out, std::string& error) {
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    if (!file) {
        error = SDL_GetError();
        return false;
    }
    Sint64 size = SDL_RWsize(file);
    out.resize(size > 0 ? static_cast<std::size_t>(size) : 0);
    std::size_t read = out.empty() ? 0 : SDL_RWread(file, out.data(), 1, out.size());
    SDL_RWclose(file);
    if (read != out.size()) {
        error = "short read";
        return false;
    }
    return true;
}

bool exists(const std::string& path) {
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    if (file) SDL_RWclose(file);
    return file != nullptr;
}

}  // namespace

AudioSystem::AudioSystem(Log& log, const Time& clock) : log_(log), clock_(clock) {
    auto recorder = std::make_unique<SilentBackend>(clock_);
    recorder_ = recorder.get();
    backend_ = std::move(recorder);
}

AudioSystem::~AudioSystem() = default;

bool AudioSystem::open_device() {
    if (has_device()) return true;
    if (device_failed_) return false;
    std::string error;
    // Numbering goes on from the recorder's, so a source still holding a recorded voice can
    // never steer a sound on the device.
    auto mixer = MixerBackend::open(recorder_->next_voice(), &error);
    if (!mixer) {
        device_failed_ = true;
        log_.warning("audio: no sound device (" + error + "), playing silently");
        return false;
    }
    recorder_ = nullptr;
    backend_ = std::move(mixer);
    return true;
}

void AudioSystem::set_asset_dir(std::string dir, const AssetManifest* manifest) {
    asset_dir_ = std::move(dir);
    manifest_ = manifest;
    std::erase_if(clips_, [](const auto& entry) { return entry.second == nullptr; });
}

const AudioClip* AudioSystem::clip(std::string_view name) {
    if (name.empty()) return nullptr;  // "no clip", not a missing file
    if (auto it = clips_.find(name); it != clips_.end()) return it->second.get();
    auto& slot = clips_[std::string(name)];
    const AssetManifest::Entry* listed = nullptr;
    if (manifest_) listed = manifest_->find(kMusicKind, name);
    if (manifest_ && !listed) listed = manifest_->find(kSoundKind, name);
    // The manifest has told of a file it lists and the folder lacked at the start; it is looked
    // for all the same, as a folder may fill in later (the browser's second pack).
    const bool told = listed && !listed->present;

    // The file the manifest names, else music as Ogg Vorbis or a cue as a WAV by the usual name.
    std::string path;
    if (listed) {
        path = asset_dir_ + "/" + listed->file;
    } else {
        const std::string stem = asset_dir_ + "/" + std::string(kSoundFolder) + "/" + std::string(name);
        path = stem + ".ogg";
        if (!exists(path)) path = stem + ".wav";
        if (!exists(path)) {
            log_.warning("audio: no clip \"" + std::string(name) + "\": neither " + stem + ".ogg nor " + stem + ".wav is there");
            return nullptr;
        }
    }
    std::string error;
    std::vector<std::uint8_t> bytes;
    if (!read_file(path, bytes, error)) {
        if (!told) log_.warning("audio: no clip \"" + std::string(name) + "\" (" + path + ": " + error + ")");
        return nullptr;
    }
    // Music is Ogg Vorbis, streamed while it plays; a cue is a WAV, decoded once and kept.
    if (path.ends_with(".ogg")) {
        if (auto info = read_ogg_vorbis_info(bytes, &error))
            slot = std::make_unique<AudioClip>(AudioClip{
                std::string(name), info->sample_rate, info->channels, {}, path, static_cast<std::size_t>(info->frames)});
    } else if (auto decoded = decode_wav(bytes, std::string(name), &error)) {
        slot = std::make_unique<AudioClip>(std::move(*decoded));
    }
    if (!slot)
        log_.warning("audio: " + path + " cannot be played (" + error + "): the game plays without \"" + std::string(name) +
                     "\"");
    return slot.get();
}

const AudioClip& AudioSystem::add_clip(AudioClip clip) {
    auto& slot = clips_[clip.name];
    if (!slot) slot = std::make_unique<AudioClip>(std::move(clip));
    return *slot;
}

}  // namespace engine
