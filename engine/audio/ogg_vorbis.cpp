#include "engine/audio/ogg_vorbis.h"

#include <string_view>

namespace engine {

namespace {

// A page: "OggS", version, flags, granule position (8), serial (4), sequence (4), checksum (4),
// the segment count and the segment table, then the segments.
constexpr std::size_t kPageHeader = 27;

std::uint64_t read_le(std::span<const std::uint8_t> b, std::size_t at, int bytes) {
    std::uint64_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = v << 8 | b[at + static_cast<std::size_t>(i)];
    return v;
}

bool is_page(std::span<const std::uint8_t> b, std::size_t at) {
    return at + kPageHeader <= b.size() && std::string_view(reinterpret_cast<const char*>(b.data() + at), 4) == "OggS";
}

std::optional<OggVorbisInfo> fail(std::string* error, std::string_view why) {
    if (error) *error = why;
    return std::nullopt;
}

}  // namespace

std::optional<OggVorbisInfo> read_ogg_vorbis_info(std::span<const std::uint8_t> bytes, std::string* error) {
    if (!is_page(bytes, 0)) return fail(error, "not an Ogg file");
    OggVorbisInfo info;
    // "No position" on a page where no packet ends.
    constexpr std::uint64_t kNoPosition = ~std::uint64_t{0};
    std::size_t at = 0;
    bool first = true;
    while (at < bytes.size()) {
        if (!is_page(bytes, at)) return fail(error, "damaged Ogg page");
        const std::size_t segments = bytes[at + 26];
        std::size_t body = at + kPageHeader + segments;
        if (body > bytes.size()) return fail(error, "truncated Ogg page");
        std::size_t length = 0;
        for (std::size_t i = 0; i < segments; ++i) length += bytes[at + kPageHeader + i];
        if (body + length > bytes.size()) return fail(error, "truncated Ogg page");
        if (first) {
            // The identification header: type 1, "vorbis", version (4), channels (1), rate (4).
            if (length < 16 || bytes[body] != 1 || std::string_view(reinterpret_cast<const char*>(bytes.data() + body + 1), 6) != "vorbis")
                return fail(error, "not Ogg Vorbis");
            info.channels = bytes[body + 11];
            info.sample_rate = static_cast<int>(read_le(bytes, body + 12, 4));
            if (info.channels < 1 || info.channels > 2 || info.sample_rate <= 0) return fail(error, "not mono or stereo Vorbis");
            first = false;
        }
        if (const std::uint64_t position = read_le(bytes, at + 6, 8); position != kNoPosition) info.frames = position;
        at = body + length;
    }
    return info;
}

}  // namespace engine
