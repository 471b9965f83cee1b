/*
 * Holds a texture's raw bytes and turns them into the RGBA image that is drawn. The constructor
 * fixes both sizes, load_raw_texture_data() replaces the raw bytes, and apply() decodes them and
 * raises the image's version.
 */
#include "engine/render/texture.h"

#include <algorithm>

#include "engine/render/etc1.h"

namespace engine {

// raw_ is sized from the clamped members, which works because they are declared before it.
Texture2D::Texture2D(int width, int height, Format format)
    : width_(std::max(width, 0)), height_(std::max(height, 0)), format_(format), raw_(raw_data_size(width_, height_, format)) {
    image_.width = width_;
    image_.height = height_;
    image_.pixels.assign(static_cast<std::size_t>(width_) * height_ * 4, 0);
    image_.id = Image::next_id();
}

std::size_t Texture2D::raw_data_size(int width, int height, Format format) {
    if (width <= 0 || height <= 0) return 0;
    switch (format) {
    case Format::RGBA32: return static_cast<std::size_t>(width) * height * 4;
    case Format::ETC1_RGB4: return etc1::encoded_size(width, height);
    }
    return 0;
}

bool Texture2D::load_raw_texture_data(std::span<const std::uint8_t> bytes) {
    if (bytes.size() != raw_.size()) return false;
    raw_.assign(bytes.begin(), bytes.end());
    return true;
}

void Texture2D::apply() {
    switch (format_) {
    case Format::RGBA32: image_.pixels = raw_; break;
    case Format::ETC1_RGB4: image_.pixels = etc1::decode_rgba(raw_, width_, height_); break;
    }
    // An empty texture decodes to nothing: keep the image's size honest for the backends.
    image_.pixels.resize(static_cast<std::size_t>(width_) * height_ * 4);
    // The id stays the same, so the version is what tells a backend its copy is old.
    ++image_.version;
}

}  // namespace engine
