// Sound for a world: the clips by name and the backend that plays them.
//
// A clip named "coin" is the file the asset manifest lists for it (asset_manifest.h), or without
// one "<asset dir>/sound/coin.ogg" or else "<asset dir>/sound/coin.wav". An Ogg Vorbis file is
// streamed from there whenever it plays (music), a WAV decoded on its first request (a cue); either
// is kept as long as the world. The world sets the asset dir and the manifest from its options. A
// name whose file is missing, cut short or damaged is one log line naming the file and what is
// wrong, once, and silence after (none when the manifest has already told the file is missing).
//
// The world starts silent: sound goes to a `SilentBackend` that records it, which is what tests
// and headless runs want. A windowed program calls `open_device`; if the device will not open,
// the game carries on silently after one log line.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_clip.h"

namespace engine {

class AssetManifest;
class SilentBackend;
class Log;
class Time;

class AudioSystem {
public:
    /// Reports to `log`; the recorder keeps time by `clock`. Neither is retained beyond the world.
    AudioSystem(Log& log, const Time& clock);
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    /// Switches from the recorder to the sound device; false when it stays silent. A device that
    /// failed once is not tried again.
    bool open_device();
    bool has_device() const { return recorder_ == nullptr; }
    AudioBackend& backend() { return *backend_; }
    /// The recorder while no device is open, else null.
    SilentBackend* recorder() { return recorder_; }

    const std::string& asset_dir() const { return asset_dir_; }
    /// Later requests read from `dir`, the files `manifest` lists (when given; it must outlive
    /// its use here) or else by their usual names. Clips already loaded stay; names that were
    /// missing are looked for again.
    void set_asset_dir(std::string dir, const AssetManifest* manifest = nullptr);

    /// The clip named `name`, or null when it has none. Not owned by the caller; lives as long
    /// as the world.
    const AudioClip* clip(std::string_view name);
    /// Adds a clip made in memory under its own name. A name already known keeps its clip, which
    /// is returned instead.
    const AudioClip& add_clip(AudioClip clip);

private:
    Log& log_;
    const Time& clock_;
    std::string asset_dir_;
    const AssetManifest* manifest_ = nullptr;
    // Null entries remember names without a file, so each is reported once.
    std::map<std::string, std::unique_ptr<AudioClip>, std::less<>> clips_;
    // Declared after the clips: voices point at clips, so the backend must go first.
    std::unique_ptr<AudioBackend> backend_;
    SilentBackend* recorder_ = nullptr;
    bool device_failed_ = false;
};

}  // namespace engine
