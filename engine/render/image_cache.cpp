#include "engine/render/image_cache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>

#include "engine/core/log.h"

namespace engine {

namespace {

std::unique_ptr<Image> read_png(const std::string& path) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) return nullptr;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return nullptr;
    auto image = std::make_unique<Image>();
    image->width = rgba->w;
    image->height = rgba->h;
    image->pixels.resize(static_cast<std::size_t>(rgba->w) * rgba->h * 4);
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(image->pixels.data() + static_cast<std::size_t>(y) * rgba->w * 4,
                    static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::size_t>(y) * rgba->pitch,
                    static_cast<std::size_t>(rgba->w) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return image;
}

std::unique_ptr<Image> placeholder() {
    auto image = std::make_unique<Image>();
    image->width = image->height = ImageCache::kPlaceholderSize;
    image->pixels.resize(static_cast<std::size_t>(image->width) * image->height * 4);
    for (std::size_t i = 0; i < image->pixels.size(); i += 4) {
        image->pixels[i] = 255, image->pixels[i + 1] = 0, image->pixels[i + 2] = 255, image->pixels[i + 3] = 255;
    }
    image->placeholder = true;
    return image;
}

}  // namespace

void ImageCache::set_asset_dir(std::string dir) { dir_ = std::move(dir); }

std::unique_ptr<Image> ImageCache::load(const std::string& name) {
    const std::string& dir = dir_;
    std::string path = (dir.empty() ? std::string() : dir + "/") + "art/" + name + ".png";
    auto image = read_png(path);
    if (!image) {
        log_.warning("missing image: " + name);
        image = placeholder();
    }
    image->name = name;
    image->id = Image::next_id();
    return image;
}

const Image& ImageCache::get(std::string_view name) {
    if (auto it = images_.find(name); it != images_.end()) return *it->second;
    std::string key(name);
    auto image = load(key);
    return *images_.emplace(std::move(key), std::move(image)).first->second;
}

const Image& ImageCache::put(std::string name, int width, int height, std::vector<std::uint8_t> rgba) {
    auto& slot = images_[name];
    if (!slot) {
        slot = std::make_unique<Image>();
        slot->id = Image::next_id();
    } else {
        ++slot->version;
    }
    slot->name = std::move(name);
    slot->width = width;
    slot->height = height;
    slot->pixels = std::move(rgba);
    slot->pixels.resize(static_cast<std::size_t>(std::max(width, 0)) * std::max(height, 0) * 4);
    slot->placeholder = false;
    return *slot;
}

}  // namespace engine
