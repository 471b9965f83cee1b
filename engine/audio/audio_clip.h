// Sound clips under the name the game asks for: short cues as decoded 16-bit PCM held in memory,
// long music as a compressed file the device streams while it plays (a track decoded whole would
// hold megabytes for the one that sounds).
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {

struct AudioClip {
    std::string name;
    int sample_rate = 44100;
    int channels = 1;
    /// Interleaved when there is more than one channel; empty for a streamed clip.
    std::vector<std::int16_t> samples;
    /// The file a streamed clip plays from, and its length in frames; empty for one in memory.
    std::string stream_file{};
    std::size_t stream_frames = 0;

    bool streamed() const { return !stream_file.empty(); }
    std::size_t frames() const {
        if (streamed()) return stream_frames;
        return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0;
    }
    /// Seconds.
    float length() const { return sample_rate > 0 ? static_cast<float>(frames()) / static_cast<float>(sample_rate) : 0.0f; }
};

/// Decodes the image of a WAV file holding 16-bit PCM (mono or stereo). On failure returns
/// nothing and, when `error` is given, says why.
std::optional<AudioClip> decode_wav(std::span<const std::uint8_t> bytes, std::string name, std::string* error = nullptr);

}  // namespace engine
