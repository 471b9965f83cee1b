/*
 * Walks an Ogg file held in memory page by page and takes the channel count, sample rate and
 * length from header bytes alone. Each page is measured by its segment table, bounds-checked and
 * checksummed before its contents are used. The first page must carry the Vorbis identification
 * header, and the last position found becomes the length. Success needs the bytes to run out
 * exactly where a page flagged as the last one ends.
 */
#include "engine/audio/ogg_vorbis.h"

#include <array>
#include <string>
#include <string_view>

namespace engine {

namespace {

// A page: "OggS", version, flags, granule position (8), serial (4), sequence (4), checksum (4),
// the segment count and the segment table, then the segments.
constexpr std::size_t kPageHeader = 27;

// Goes from the highest byte down, so 44 AC 00 00 (hex) gives 0xAC44 = 44100. The caller must have
// checked that `bytes` bytes exist at `at`.
std::uint64_t read_le(std::span<const std::uint8_t> b, std::size_t at, int bytes) {
    std::uint64_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = v << 8 | b[at + static_cast<std::size_t>(i)];
    return v;
}

bool is_page(std::span<const std::uint8_t> b, std::size_t at) {
    return at + kPageHeader <= b.size() && std::string_view(reinterpret_cast<const char*>(b.data() + at), 4) == "OggS";
}

// Ogg's page checksum: CRC-32 with the polynomial 0x04c11db7, not reflected, from 0, over the
// whole page with its own checksum field taken as zero.
constexpr std::array<std::uint32_t, 256> kCrcTable = [] {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t r = i << 24;
        // Eight shifts push the index byte out of the top; entry 1 reaches the top bit on the last
        // one and so equals the polynomial.
        for (int bit = 0; bit < 8; ++bit) r = (r & 0x80000000u) ? (r << 1) ^ 0x04c11db7u : r << 1;
        table[i] = r;
    }
    return table;
}();

std::uint32_t page_checksum(std::span<const std::uint8_t> page) {
    constexpr std::size_t kChecksumAt = 22;
    std::uint32_t crc = 0;
    for (std::size_t i = 0; i < page.size(); ++i) {
        const std::uint8_t byte = i >= kChecksumAt && i < kChecksumAt + 4 ? 0 : page[i];
        crc = (crc << 8) ^ kCrcTable[((crc >> 24) ^ byte) & 0xff];
    }
    return crc;
}

std::optional<OggVorbisInfo> fail(std::string* error, std::string_view why) {
    if (error) *error = why;
    return std::nullopt;
}

}  // namespace

std::optional<OggVorbisInfo> read_ogg_vorbis_info(std::span<const std::uint8_t> bytes, std::string* error) {
    // Turns away empty input too, so the loop below runs at least once.
    if (!is_page(bytes, 0)) return fail(error, "not an Ogg file");
    OggVorbisInfo info;
    // "No position" on a page where no packet ends.
    constexpr std::uint64_t kNoPosition = ~std::uint64_t{0};
    std::size_t at = 0;
    bool first = true;
    std::size_t page = 0;
    bool ended = false;  // the last page seen closes the stream
    while (at < bytes.size()) {
        ++page;
        if (!is_page(bytes, at)) {
            if (bytes.size() - at < kPageHeader) return fail(error, "cut short: its last page is incomplete");
            return fail(error, "damaged: byte " + std::to_string(at) + " is not the start of a page");
        }
        const std::size_t segments = bytes[at + 26];
        std::size_t body = at + kPageHeader + segments;
        if (body > bytes.size()) return fail(error, "cut short: its last page is incomplete");
        std::size_t length = 0;
        // Segment sizes add up to the body length: 255, 255, 10 make 520. The check above keeps
        // the table itself within `bytes`.
        for (std::size_t i = 0; i < segments; ++i) length += bytes[at + kPageHeader + i];
        if (body + length > bytes.size()) return fail(error, "cut short: its last page is incomplete");
        if (page_checksum(bytes.subspan(at, body + length - at)) != read_le(bytes, at + 22, 4))
            return fail(error, "damaged: page " + std::to_string(page) + " fails its checksum");
        // The 16 bytes asked for reach to the end of the rate field (1 + 6 + 4 + 1 + 4).
        if (first) {
            // The identification header: type 1, "vorbis", version (4), channels (1), rate (4).
            if (length < 16 || bytes[body] != 1 ||
                std::string_view(reinterpret_cast<const char*>(bytes.data() + body + 1), 6) != "vorbis")
                return fail(error, "not Ogg Vorbis");
            info.channels = bytes[body + 11];
            // A rate of 2^31 or more turns negative here and is refused below.
            info.sample_rate = static_cast<int>(read_le(bytes, body + 12, 4));
            if (info.channels < 1 || info.channels > 2 || info.sample_rate <= 0) return fail(error, "not mono or stereo Vorbis");
            first = false;
        }
        if (const std::uint64_t position = read_le(bytes, at + 6, 8); position != kNoPosition) info.frames = position;
        constexpr std::uint8_t kEndOfStream = 0x04;
        // Set anew on each page, so only the final page's flag counts.
        ended = (bytes[at + 5] & kEndOfStream) != 0;
        at = body + length;
    }
    if (!ended) return fail(error, "cut short: it stops before its last page");
    return info;
}

}  // namespace engine
