// A texture: a picture kept in the pixel format it was made in (its raw data, as a GPU would hold
// it) together with the RGBA image that is drawn for it.
//
// Made in steps, the way a GPU texture is: create it with a size and a format, load its raw data,
// then `apply` it, which makes the drawn image. A compressed format is decoded there (see
// etc1.h); the raw data stays as loaded, so what was built into the program can be read back.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/render/draw.h"

namespace engine {

class Texture2D final : public Object {
public:
    enum class Format : std::uint8_t {
        /// Four bytes a pixel, red first, straight alpha, rows top to bottom.
        RGBA32,
        /// ETC1 blocks, half a byte a pixel, no alpha.
        ETC1_RGB4,
    };

    /// Blank (transparent, or the format's zero bytes) until raw data is loaded and applied.
    Texture2D(int width, int height, Format format);
    // One image identity per texture: backends key their uploads by it.
    Texture2D(const Texture2D&) = delete;
    Texture2D& operator=(const Texture2D&) = delete;

    /// The raw data size of a texture of that size and format.
    static std::size_t raw_data_size(int width, int height, Format format);

    int width() const { return width_; }
    int height() const { return height_; }
    Format format() const { return format_; }
    /// Also the drawn image's name.
    const std::string& name() const { return image_.name; }
    void set_name(std::string name) { image_.name = std::move(name); }

    /// Replaces the raw data; false, changing nothing, when `bytes` is not `raw_data_size` long.
    /// Drawn only once applied.
    bool load_raw_texture_data(std::span<const std::uint8_t> bytes);
    std::span<const std::uint8_t> raw_texture_data() const { return raw_; }
    /// Makes the raw data what is drawn (backends upload it again at their next frame).
    void apply();

    /// What is drawn. Lives as long as the texture.
    const Image& image() const { return image_; }

private:
    int width_;
    int height_;
    Format format_;
    std::vector<std::uint8_t> raw_;
    Image image_;
};

}  // namespace engine
