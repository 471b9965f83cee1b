// Textures and their ETC1 decoding. Debian's own ETC1 codec (android-libetc1-dev, the one behind
// etc1tool, which compresses the built-in logo) is the reference the decoder is held to.
#include <gtest/gtest.h>

#include <android/ETC1/etc1.h>

#include <cstdint>
#include <random>
#include <vector>

#include "engine/render/etc1.h"
#include "engine/render/texture.h"

using engine::Texture2D;

namespace {

// mt19937 gives the same sequence for a seed on every platform, so a failing block can be
// reproduced. Each byte is the low eight bits of one draw.
std::vector<std::uint8_t> random_bytes(std::size_t count, std::uint32_t seed) {
    std::mt19937 random(seed);
    std::vector<std::uint8_t> bytes(count);
    for (auto& b : bytes) b = static_cast<std::uint8_t>(random());
    return bytes;
}

/// libETC1's decoding as RGBA, opaque.
std::vector<std::uint8_t> reference_decode(const std::vector<std::uint8_t>& data, int width, int height) {
    // Widened before multiplying, so the product is computed in size_t rather than int.
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(width) * height * 3);
    // Three bytes a pixel with rows packed at width * 3; the codec returns 0 on success. EXPECT
    // and not ASSERT, because ASSERT needs a function that returns void.
    EXPECT_EQ(etc1_decode_image(data.data(), rgb.data(), width, height, 3, width * 3), 0);
    std::vector<std::uint8_t> rgba;
    // ETC1 carries no alpha, so each pixel is given 255 to match the decoder's RGBA.
    for (std::size_t i = 0; i < rgb.size(); i += 3) rgba.insert(rgba.end(), {rgb[i], rgb[i + 1], rgb[i + 2], 255});
    return rgba;
}

}  // namespace

TEST(Etc1, DecodesEveryBlockAsDebiansCodecDoes) {
    // Random blocks take every mode (individual and differential colours, both flips, every
    // table and index); the odd sizes cut the last blocks at the edges.
    struct Case {
        int width, height;
    };
    // Sizes round up to whole 4 x 4 blocks of 8 bytes: 6 x 5 takes 2 x 2 blocks, 32 bytes, and 1 x
    // 1 still takes 8.
    for (Case c : {Case{128, 64}, Case{64, 64}, Case{6, 5}, Case{1, 1}, Case{13, 4}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        const std::size_t size = engine::etc1::encoded_size(c.width, c.height);
        // Must hold before decoding: the reference gets no length and reads as many bytes as the
        // picture size implies.
        ASSERT_EQ(size, etc1_get_encoded_data_size(c.width, c.height));
        const auto data = random_bytes(size, static_cast<std::uint32_t>(c.width * 1000 + c.height));
        EXPECT_EQ(engine::etc1::decode_rgba(data, c.width, c.height), reference_decode(data, c.width, c.height));
    }
}

TEST(Etc1, DataOfTheWrongSizeDecodesToNothing) {
    // 128 x 64 is 32 x 16 blocks, 4096 bytes. One byte less or more gives an empty result, not a
    // partial picture.
    EXPECT_TRUE(engine::etc1::decode_rgba(std::vector<std::uint8_t>(4095), 128, 64).empty());
    EXPECT_TRUE(engine::etc1::decode_rgba(std::vector<std::uint8_t>(4097), 128, 64).empty());
    EXPECT_TRUE(engine::etc1::decode_rgba({}, 0, 0).empty());
}

TEST(Texture2D, RawDataIsDrawnOnlyOnceApplied) {
    Texture2D texture(2, 1, Texture2D::Format::RGBA32);
    const std::vector<std::uint8_t> pixels{1, 2, 3, 4, 5, 6, 7, 8};
    ASSERT_TRUE(texture.load_raw_texture_data(pixels));
    // Loading fills the raw bytes alone; the drawn image stays zeroed until apply(), which also
    // raises its version.
    EXPECT_EQ(texture.image().pixels, std::vector<std::uint8_t>(8, 0));
    const auto version = texture.image().version;
    texture.apply();
    EXPECT_EQ(texture.image().pixels, pixels);
    EXPECT_GT(texture.image().version, version);
    EXPECT_EQ(std::vector<std::uint8_t>(texture.raw_texture_data().begin(), texture.raw_texture_data().end()), pixels);
}

TEST(Texture2D, CompressedDataKeepsItsBytesAndIsDrawnDecoded) {
    Texture2D texture(8, 4, Texture2D::Format::ETC1_RGB4);
    const auto data = random_bytes(Texture2D::raw_data_size(8, 4, Texture2D::Format::ETC1_RGB4), 7);
    ASSERT_EQ(data.size(), 16u);
    ASSERT_TRUE(texture.load_raw_texture_data(data));
    texture.set_name("logn");
    texture.apply();
    EXPECT_EQ(texture.image().name, "logn");
    EXPECT_EQ(texture.image().width, 8);
    EXPECT_EQ(texture.image().height, 4);
    // The image holds 8 * 4 * 4 = 128 decoded bytes, while the raw data stays at the 16 that were
    // loaded.
    EXPECT_EQ(texture.image().pixels, reference_decode(data, 8, 4));
    EXPECT_EQ(std::vector<std::uint8_t>(texture.raw_texture_data().begin(), texture.raw_texture_data().end()), data);
}

TEST(Texture2D, RawDataOfTheWrongSizeIsRefused) {
    Texture2D texture(128, 64, Texture2D::Format::ETC1_RGB4);
    // Copied before the refused loads, to show that they leave the old bytes alone.
    const std::vector<std::uint8_t> before(texture.raw_texture_data().begin(), texture.raw_texture_data().end());
    EXPECT_FALSE(texture.load_raw_texture_data(std::vector<std::uint8_t>(4095, 9)));
    // The right size for RGBA32 at these dimensions, but the format here is ETC1.
    EXPECT_FALSE(texture.load_raw_texture_data(std::vector<std::uint8_t>(128 * 64 * 4, 9)));
    EXPECT_EQ(std::vector<std::uint8_t>(texture.raw_texture_data().begin(), texture.raw_texture_data().end()), before);
    EXPECT_EQ(before.size(), 4096u);
}
