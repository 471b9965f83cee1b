#include "engine/render/etc1.h"

#include <algorithm>
#include <array>

namespace engine::etc1 {

namespace {

// The intensity modifiers, one row per table code word: a pixel's index picks +small, +large,
// -small or -large (in that order of the two index bits, most significant first).
constexpr int kModifiers[8][2] = {{2, 8}, {5, 17}, {9, 29}, {13, 42}, {18, 60}, {24, 80}, {33, 106}, {47, 183}};

using Rgb = std::array<int, 3>;

int expand4(unsigned v) { return static_cast<int>((v << 4) | v); }
int expand5(unsigned v) { return static_cast<int>((v << 3) | (v >> 2)); }
/// A 3-bit two's complement offset.
int signed3(unsigned v) { return static_cast<int>(v << 29) >> 29; }

/// Decodes one block into `out` (RGBA, `stride` bytes a row): its first `columns` x `rows` pixels,
/// which are fewer than 4 x 4 where the block overhangs the picture's edge.
void decode_block(const std::uint8_t* block, std::uint8_t* out, std::size_t stride, int columns, int rows) {
    const std::uint32_t high = (std::uint32_t{block[0]} << 24) | (block[1] << 16) | (block[2] << 8) | block[3];
    const std::uint32_t low = (std::uint32_t{block[4]} << 24) | (block[5] << 16) | (block[6] << 8) | block[7];
    const bool differential = high & 2;
    const bool flipped = high & 1;  // the two sub-blocks lie one above the other, else side by side

    Rgb base[2];
    for (int c = 0; c < 3; ++c) {
        const int shift = 27 - 8 * c;  // red at the top, then green, then blue
        if (differential) {
            const unsigned first = (high >> shift) & 31;
            const int second = static_cast<int>(first) + signed3((high >> (shift - 3)) & 7);
            base[0][c] = expand5(first);
            base[1][c] = expand5(static_cast<unsigned>(second) & 31);
        } else {
            base[0][c] = expand4((high >> (shift + 1)) & 15);
            base[1][c] = expand4((high >> (shift - 3)) & 15);
        }
    }
    const unsigned table[2] = {(high >> 5) & 7, (high >> 2) & 7};

    for (int x = 0; x < columns; ++x) {
        for (int y = 0; y < rows; ++y) {
            const int bit = x * 4 + y;  // pixels run down each column
            const unsigned index = (((low >> (bit + 16)) & 1) << 1) | ((low >> bit) & 1);
            const int half = flipped ? (y >= 2) : (x >= 2);
            const int magnitude = kModifiers[table[half]][index & 1];
            const int modifier = index & 2 ? -magnitude : magnitude;
            std::uint8_t* pixel = out + y * stride + x * 4;
            for (int c = 0; c < 3; ++c) pixel[c] = static_cast<std::uint8_t>(std::clamp(base[half][c] + modifier, 0, 255));
            pixel[3] = 255;
        }
    }
}

}  // namespace

std::size_t encoded_size(int width, int height) {
    if (width <= 0 || height <= 0) return 0;
    const std::size_t blocks_across = (static_cast<std::size_t>(width) + 3) / 4;
    const std::size_t blocks_down = (static_cast<std::size_t>(height) + 3) / 4;
    return blocks_across * blocks_down * kBlockBytes;
}

std::vector<std::uint8_t> decode_rgba(std::span<const std::uint8_t> data, int width, int height) {
    if (data.size() != encoded_size(width, height) || data.empty()) return {};
    const std::size_t stride = static_cast<std::size_t>(width) * 4;
    std::vector<std::uint8_t> rgba(stride * static_cast<std::size_t>(height));
    const std::uint8_t* block = data.data();
    for (int by = 0; by < height; by += 4) {
        for (int bx = 0; bx < width; bx += 4, block += kBlockBytes)
            decode_block(block, rgba.data() + by * stride + bx * 4, stride, std::min(4, width - bx), std::min(4, height - by));
    }
    return rgba;
}

}  // namespace engine::etc1
