/*
 * Hands out image identities and finds an image's pixels, whether it holds them itself or its
 * source does.
 */
#include "engine/render/draw.h"

namespace engine {

std::uint64_t Image::next_id() {
    // Counting from 1 leaves 0, the default `id`, to images that were given none.
    static std::uint64_t next = 1;  // identities only; never reset
    return next++;
}

std::vector<std::uint8_t> ImageSource::take(int width, int height) {
    // The exchange empties `first_read_`, so the next call falls through to the reader.
    if (!first_read_.empty()) return std::exchange(first_read_, {});
    return read_again_ ? read_again_(width, height) : std::vector<std::uint8_t>();
}

bool has_pixels(const Image& image) {
    if (image.width <= 0 || image.height <= 0) return false;
    // A source counts by its presence; asking does not use up its first read.
    return image.source || image.pixels.size() >= static_cast<std::size_t>(image.width) * image.height * 4;
}

const std::uint8_t* pixels_of(const Image& image, std::vector<std::uint8_t>& scratch) {
    if (image.width <= 0 || image.height <= 0) return nullptr;
    // Widening before the multiplication keeps large sizes from overflowing int.
    const std::size_t size = static_cast<std::size_t>(image.width) * image.height * 4;
    if (image.pixels.size() >= size) return image.pixels.data();
    if (!image.source) return nullptr;
    scratch = image.source->take(image.width, image.height);
    // The pointer looks into `scratch`, so it holds only while the caller leaves that vector
    // alone; a short read gives null.
    return scratch.size() >= size ? scratch.data() : nullptr;
}

}  // namespace engine
