/*
 * Turns a WAV image in memory into a clip by walking its chunks from byte 12. The format chunk has
 * to come before the data chunk, since it supplies channels and rate, and the first data chunk
 * ends the walk. The integer readers check no bounds themselves and rely on the walk having done
 * so.
 */
#include "engine/audio/audio_clip.h"

#include <string_view>

namespace engine {

namespace {

std::uint32_t read_u32(std::span<const std::uint8_t> b, std::size_t at) {
    // Little-endian on any host. Each byte is widened to unsigned first, as shifting a promoted
    // int by 24 could reach its sign bit.
    return static_cast<std::uint32_t>(b[at]) | static_cast<std::uint32_t>(b[at + 1]) << 8 |
           static_cast<std::uint32_t>(b[at + 2]) << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}

std::uint16_t read_u16(std::span<const std::uint8_t> b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}

bool has_tag(std::span<const std::uint8_t> b, std::size_t at, std::string_view tag) {
    return at + 4 <= b.size() && std::string_view(reinterpret_cast<const char*>(b.data() + at), 4) == tag;
}

std::optional<AudioClip> fail(std::string* error, std::string_view why) {
    if (error) *error = why;
    return std::nullopt;
}

}  // namespace

std::optional<AudioClip> decode_wav(std::span<const std::uint8_t> bytes, std::string name, std::string* error) {
    if (bytes.size() < 12 || !has_tag(bytes, 0, "RIFF") || !has_tag(bytes, 8, "WAVE")) return fail(error, "not a WAV file");

    AudioClip clip;
    clip.name = std::move(name);
    bool have_format = false;
    // Chunks follow one another, each padded to an even size; unknown ones (lists, cues) are skipped.
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        std::size_t size = read_u32(bytes, at + 4);
        std::size_t body = at + 8;
        // The loop condition keeps body within the image, so this subtraction cannot wrap, whereas
        // body + size might.
        if (size > bytes.size() - body) return fail(error, "truncated chunk");
        if (has_tag(bytes, at, "fmt ")) {
            if (size < 16) return fail(error, "short format chunk");
            std::uint16_t format = read_u16(bytes, body);
            clip.channels = read_u16(bytes, body + 2);
            clip.sample_rate = static_cast<int>(read_u32(bytes, body + 4));
            std::uint16_t bits = read_u16(bytes, body + 14);
            if (format != 1 || bits != 16) return fail(error, "not 16-bit PCM");
            // A rate too large for int has turned negative by now and is refused here too.
            if (clip.channels < 1 || clip.channels > 2 || clip.sample_rate <= 0)
                return fail(error, "unsupported channels or rate");
            have_format = true;
        } else if (has_tag(bytes, at, "data")) {
            if (!have_format) return fail(error, "data before format");
            // An odd last byte is dropped: a size of 7 gives 3 samples.
            std::size_t count = size / 2;
            clip.samples.resize(count);
            for (std::size_t i = 0; i < count; ++i) clip.samples[i] = static_cast<std::int16_t>(read_u16(bytes, body + 2 * i));
            return clip;
        }
        // A chunk at 12 with size 5 has its body at 20, so the next starts at 26.
        at = body + size + (size & 1);
    }
    return fail(error, have_format ? "no data chunk" : "no format chunk");
}

}  // namespace engine
