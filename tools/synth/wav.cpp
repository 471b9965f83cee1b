/*
 * Builds the whole WAV image in memory, a 44-byte header and then the samples, and writes it out
 * in one call; the helpers only append, so the order of calls is the file layout.
 */
#include "tools/synth/wav.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <vector>

#include "tools/synth/recipe.h"

namespace synth {

namespace {

// Low byte first whatever the host's byte order: 0x1234 goes out as 34 12.
void put_u16(std::vector<char>& out, std::uint32_t v) {
    out.push_back(static_cast<char>(v & 0xff));
    out.push_back(static_cast<char>(v >> 8 & 0xff));
}

void put_u32(std::vector<char>& out, std::uint32_t v) {
    put_u16(out, v & 0xffff);
    put_u16(out, v >> 16);
}

// The fifth char is the literal's terminator, which is not written.
void put_tag(std::vector<char>& out, const char (&tag)[5]) { out.insert(out.end(), tag, tag + 4); }

}  // namespace

bool write_wav(const std::string& path, std::span<const float> samples) {
    constexpr std::uint32_t channels = 1, bytes_per_sample = 2;
    auto data_size = static_cast<std::uint32_t>(samples.size() * bytes_per_sample);
    std::vector<char> out;
    out.reserve(44 + data_size);
    put_tag(out, "RIFF");
    // Counts the bytes after this field: 100 samples give 36 + 200 = 236.
    put_u32(out, 36 + data_size);
    put_tag(out, "WAVE");
    put_tag(out, "fmt ");
    put_u32(out, 16);
    put_u16(out, 1);  // PCM
    put_u16(out, channels);
    put_u32(out, kSampleRate);
    put_u32(out, kSampleRate * channels * bytes_per_sample);
    put_u16(out, channels * bytes_per_sample);
    put_u16(out, 16);
    put_tag(out, "data");
    put_u32(out, data_size);
    for (float s : samples) {
        // Clamping first keeps the scaled value within 16 bits; -1 becomes -32767, not -32768.
        auto v = static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
        put_u16(out, static_cast<std::uint16_t>(v));
    }
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(out.data(), static_cast<std::streamsize>(out.size()));
    return static_cast<bool>(file);
}

}  // namespace synth
