// The maker's mark: the built-in logo on its raw image, checked against the art it was made from,
// and the export of a texture's raw data.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <android/ETC1/etc1.h>
#include <unistd.h>

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/io/data_folder.h"
#include "engine/render/texture.h"
#include "engine/ui/raw_image.h"
#include "engine/world/world.h"
#include "game/platform/built_in_logo.h"
#include "game/platform/logn.h"
#include "support/temp_folder.h"
#include "support/test_paths.h"

using engine::Texture2D;
using engine::World;
using engine::ui::RawImage;

namespace {

// The pixel test steps through the picture in whole 4 x 4 blocks, so both sizes must be multiples
// of 4.
constexpr int kWidth = built_in_logo::kWidth;
constexpr int kHeight = built_in_logo::kHeight;

/// The source art as the build drew it for compression, RGB.
std::vector<std::uint8_t> source_art() {
    // A file that can't be loaded, a failed conversion and art of another size all come back as an
    // empty vector, which the caller's size check then reports along with the path.
    SDL_Surface* loaded = IMG_Load(test_paths::logo_art_png);
    if (!loaded) return {};
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB24, 0);
    SDL_FreeSurface(loaded);
    std::vector<std::uint8_t> pixels;
    if (rgb && rgb->w == kWidth && rgb->h == kHeight) {
        // Rows are copied one at a time because a surface's pitch may be wider than its pixels;
        // the result is packed, with the row y starting at y * kWidth * 3.
        for (int y = 0; y < kHeight; ++y) {
            const auto* row = static_cast<const std::uint8_t*>(rgb->pixels) + y * rgb->pitch;
            pixels.insert(pixels.end(), row, row + kWidth * 3);
        }
    }
    // SDL takes a null surface here, so a failed conversion needs no branch of its own.
    SDL_FreeSurface(rgb);
    return pixels;
}

// A missing file reads as no bytes, just as an empty one does, so a comparison with the expected
// bytes fails instead of throwing.
std::vector<std::uint8_t> file_bytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

/// A raw image with the logo component on it, in a world whose data folder is `folder`.
class LogoTest : public ::testing::Test {
protected:
    // The texture and isLoad are set while the construction scope is open, and the tests look at
    // the outcome only after a frame. The component's own `raw` is not set here, yet the tests
    // read it: the component has to find the raw image beside it.
    logn& make_logo(Texture2D* shown = nullptr, bool show_built_in = true) {
        World::ConstructionScope scope(world);
        engine::GameObject& object = world.create_object("MakerMark");
        RawImage& raw = object.add_component<RawImage>();
        raw.texture = shown;
        logn& logo = object.add_component<logn>();
        logo.isLoad = show_built_in;
        return logo;
    }
    void frame() { world.step(1 / 90.0f); }

    // Declared before the world, which takes its path, and so destroyed after it.
    TempFolder folder{"logo_test"};
    World world{World::Options{.seed = 1, .data_dir = folder.path().string(), .echo_log = false}};
};

/// The export's text file goes to the working directory: one of the test's own.
class LogoExportTest : public LogoTest {
protected:
    // The working directory belongs to the whole process, so the old one is remembered here and
    // put back in TearDown, before the member `working` is destroyed.
    void SetUp() override {
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(working.path());
    }
    void TearDown() override { std::filesystem::current_path(previous_); }

    std::vector<std::string> working_files() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(working.path())) names.push_back(entry.path().filename());
        return names;
    }

    TempFolder working{"logo_export_cwd"};
    std::filesystem::path previous_;
};

}  // namespace

TEST_F(LogoTest, ShowsTheBuiltInLogoAtItsNativeSize) {
    logn& logo = make_logo();
    frame();
    const RawImage& raw = *logo.raw;
    ASSERT_TRUE(raw.texture);
    EXPECT_EQ(raw.texture, logo.texture);
    EXPECT_EQ(raw.size, engine::Vec2(128, 64));
    const Texture2D& texture = *raw.texture;
    EXPECT_EQ(texture.name(), "logn");
    EXPECT_EQ(texture.format(), Texture2D::Format::ETC1_RGB4);
    // With both ends given, the comparison also fails on a difference in length. It is made on the
    // compressed bytes, before any decoding.
    EXPECT_TRUE(std::equal(texture.raw_texture_data().begin(), texture.raw_texture_data().end(), built_in_logo::kEtc1.begin(),
                           built_in_logo::kEtc1.end()));
}

// What is drawn is the art, as near as ETC1 can come to it: in every 4 x 4 block no further from
// the art than Debian's own ETC1 codec gets when it compresses that block.
TEST_F(LogoTest, LogoPixelsAreTheSourceArtWithinTheEtc1Error) {
    const std::vector<std::uint8_t> art = source_art();
    ASSERT_EQ(art.size(), std::size_t{kWidth * kHeight * 3}) << test_paths::logo_art_png;
    // The art goes through the codec and back, which gives a picture with the loss that ETC1
    // itself brings; its error in a block is the limit for the logo's error there.
    std::vector<std::uint8_t> reference_data(etc1_get_encoded_data_size(kWidth, kHeight));
    ASSERT_EQ(etc1_encode_image(art.data(), kWidth, kHeight, 3, kWidth * 3, reference_data.data()), 0);
    std::vector<std::uint8_t> reference(art.size());
    ASSERT_EQ(etc1_decode_image(reference_data.data(), reference.data(), kWidth, kHeight, 3, kWidth * 3), 0);

    logn& logo = make_logo();
    frame();
    const std::vector<std::uint8_t>& shown = logo.texture->image().pixels;
    // The decoded logo has four bytes a pixel, the art and the reference three, hence the two
    // strides p * 4 and p * 3 below.
    ASSERT_EQ(shown.size(), std::size_t{kWidth * kHeight * 4});

    double total_error = 0;
    // ETC1 packs each block by itself, so errors are summed by block: one ruined block would
    // hardly show in a sum over the whole picture. The block at bx = 4, by = 8 covers x 4 to 7 and
    // y 8 to 11.
    for (int by = 0; by < kHeight; by += 4) {
        for (int bx = 0; bx < kWidth; bx += 4) {
            long shown_error = 0, codec_error = 0;
            for (int y = by; y < by + 4; ++y) {
                for (int x = bx; x < bx + 4; ++x) {
                    const std::size_t p = static_cast<std::size_t>(y * kWidth + x);
                    // This format carries no alpha, so each pixel must decode as opaque.
                    EXPECT_EQ(shown[p * 4 + 3], 255);
                    for (int c = 0; c < 3; ++c) {
                        const int d = shown[p * 4 + c] - art[p * 3 + c];
                        const int r = reference[p * 3 + c] - art[p * 3 + c];
                        shown_error += d * d;
                        codec_error += r * r;
                    }
                }
            }
            EXPECT_LE(shown_error, codec_error) << "block at " << bx << ", " << by;
            total_error += static_cast<double>(shown_error);
        }
    }
    // And it is the picture, not some other within reach: ETC1 keeps this art at about 30 dB.
    const double psnr = 10 * std::log10(255.0 * 255.0 / (total_error / static_cast<double>(art.size())));
    // The mean is taken over every colour value, three a pixel. 28 dB allows a mean squared error
    // of about 103, some ten levels out of 255; no error at all gives infinity, which passes too.
    EXPECT_GT(psnr, 28.0);
}

TEST_F(LogoExportTest, ExportWritesTheTexturesBytesWholeAndAsText) {
    // A logn.byte longer than the texture: the export replaces it, leaving nothing of the old tail.
    struct Case {
        const char* what;
        bool byte_file_there;
        bool show_built_in;
    };
    // Either condition alone brings the export: the first case leaves isLoad set, the second has
    // no file.
    for (Case c : {Case{"a logn.byte in the data folder", true, true}, Case{"isLoad cleared", false, false}}) {
        SCOPED_TRACE(c.what);
        // Both passes share one working folder, and the check below wants exactly one file in it.
        for (const auto& name : working_files()) std::filesystem::remove(working.path() / name);
        const std::filesystem::path byte_file = folder.path() / "logn.byte";
        std::filesystem::remove(byte_file);
        // The stream is a temporary, so the file is written and closed by the end of this
        // statement, before the component can look for it.
        if (c.byte_file_there) std::ofstream(byte_file, std::ios::binary) << std::string(4096, '\xee');

        Texture2D shown(2, 1, Texture2D::Format::RGBA32);
        // Two pixels of four bytes each. The values run from 0 to 255 with one, two and three
        // digits, so padding in the text would show.
        const std::vector<std::uint8_t> pixels{0, 7, 200, 255, 10, 99, 255, 128};
        ASSERT_TRUE(shown.load_raw_texture_data(pixels));
        shown.apply();
        logn& logo = make_logo(&shown, c.show_built_in);
        frame();

        EXPECT_EQ(logo.raw->texture, &shown);  // the built-in logo is not shown
        EXPECT_EQ(file_bytes(byte_file), pixels);
        const std::vector<std::string> written = working_files();
        ASSERT_EQ(written.size(), 1u);
        // Eight digits of date, then nine of time down to the millisecond.
        EXPECT_TRUE(std::regex_match(written[0], std::regex("[0-9]{8} [0-9]{9}logn\\.txt"))) << written[0];
        const std::vector<std::uint8_t> text = file_bytes(working.path() / written[0]);
        // Each byte is followed by a comma, the last one included.
        EXPECT_EQ(std::string(text.begin(), text.end()), "0,7,200,255,10,99,255,128,");
        // The raw image points at `shown`, which ends with this pass, so the object is destroyed
        // and a frame run while the texture still exists.
        world.destroy(logo.game_object());
        frame();
    }
}

TEST_F(LogoExportTest, ExportWithoutATextureWritesNothing) {
    logn& logo = make_logo(nullptr, false);
    frame();
    EXPECT_FALSE(logo.raw->texture);
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "logn.byte"));
    EXPECT_TRUE(working_files().empty());
    EXPECT_TRUE(world.log().contains("logn: MakerMark has no texture to export"));
}

TEST(LogoTextFile, NameIsTheLocalTimeStampThenTheFileName) {
    std::tm t{};
    // std::tm counts years from 1900 and months from 0, so month 0 must print as 01. The 6
    // milliseconds are padded to 006, which keeps the stamp at a fixed width.
    t.tm_year = 2025 - 1900, t.tm_mon = 0, t.tm_mday = 2, t.tm_hour = 3, t.tm_min = 4, t.tm_sec = 5;
    EXPECT_EQ(logn::text_file_name(t, 6), "20250102 030405006logn.txt");
    t.tm_mon = 11, t.tm_mday = 31, t.tm_hour = 23, t.tm_min = 59, t.tm_sec = 59;
    EXPECT_EQ(logn::text_file_name(t, 999), "20251231 235959999logn.txt");
}
