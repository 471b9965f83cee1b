// What the engine needs of an Ogg Vorbis file without decoding it: its rate, channels and length,
// so a streamed clip answers "how long" (the music's loop waits that long) on a device or silently.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace engine {

struct OggVorbisInfo {
    int sample_rate = 0;
    int channels = 0;
    /// Frames (samples per channel) of the whole stream.
    std::uint64_t frames = 0;
};

/// Reads the identification header of the first page and the position of the last page of
/// `bytes`, a whole Ogg Vorbis file of one stream, checking every page's checksum and that the
/// stream ends: a file cut short or damaged is told before it would play as noise or stop half
/// way. On failure returns nothing and, when `error` is given, says what is wrong ("cut short:
/// ...", "damaged: ...", "not an Ogg file", "not Ogg Vorbis").
std::optional<OggVorbisInfo> read_ogg_vorbis_info(std::span<const std::uint8_t> bytes, std::string* error = nullptr);

}  // namespace engine
