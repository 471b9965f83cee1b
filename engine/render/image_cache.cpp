#include "engine/render/image_cache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>
#include <utility>

#include "engine/core/log.h"
#include "engine/platform/asset_manifest.h"

namespace engine {

namespace {

std::unique_ptr<Image> read_png(const std::string& path) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) return nullptr;
    auto image = std::make_unique<Image>();
    image->width = loaded->w;
    image->height = loaded->h;
    image->pixels.resize(static_cast<std::size_t>(loaded->w) * loaded->h * 4);
    // Straight into the image's own pixels: a full-screen picture is megabytes, and a converted
    // copy on the way would double what loading it takes.
    SDL_Surface* into =
        SDL_CreateRGBSurfaceWithFormatFrom(image->pixels.data(), loaded->w, loaded->h, 32, loaded->w * 4, SDL_PIXELFORMAT_RGBA32);
    bool copied =
        into && SDL_SetSurfaceBlendMode(loaded, SDL_BLENDMODE_NONE) == 0 && SDL_BlitSurface(loaded, nullptr, into, nullptr) == 0;
    SDL_FreeSurface(into);
    SDL_FreeSurface(loaded);
    if (!copied) return nullptr;
    return image;
}

// A PNG's size from its header (the signature, then the IHDR chunk), without decoding it: the
// size is known when a scene is built, the pixels only when a frame first draws the picture.
bool read_png_size(const std::string& path, int& width, int& height) {
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    if (!file) return false;
    unsigned char header[24];
    const bool read = SDL_RWread(file, header, 1, sizeof header) == sizeof header;
    SDL_RWclose(file);
    static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (!read || std::memcmp(header, kSignature, 8) != 0 || std::memcmp(header + 12, "IHDR", 4) != 0) return false;
    auto big_endian = [&](int at) {
        return static_cast<std::uint32_t>(header[at]) << 24 | static_cast<std::uint32_t>(header[at + 1]) << 16 |
               static_cast<std::uint32_t>(header[at + 2]) << 8 | header[at + 3];
    };
    const std::uint32_t w = big_endian(16), h = big_endian(20);
    // PNG allows 2^31 - 1; a picture this game could draw is far smaller.
    constexpr std::uint32_t kLargest = 1u << 14;
    if (w == 0 || h == 0 || w > kLargest || h > kLargest) return false;
    width = static_cast<int>(w), height = static_cast<int>(h);
    return true;
}

std::vector<std::uint8_t> magenta(int width, int height) {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 4);
    for (std::size_t i = 0; i < pixels.size(); i += 4)
        pixels[i] = 255, pixels[i + 1] = 0, pixels[i + 2] = 255, pixels[i + 3] = 255;
    return pixels;
}

std::unique_ptr<Image> placeholder() {
    auto image = std::make_unique<Image>();
    image->width = image->height = ImageCache::kPlaceholderSize;
    image->pixels = magenta(image->width, image->height);
    image->placeholder = true;
    image->density = 2;
    return image;
}

}  // namespace

void ImageCache::set_asset_dir(std::string dir, const AssetManifest* manifest) {
    dir_ = std::move(dir);
    manifest_ = manifest;
}

std::unique_ptr<Image> ImageCache::load(const std::string& name) {
    const AssetManifest::Entry* listed = manifest_ ? manifest_->find(kPictureKind, name) : nullptr;
    std::string path = listed ? dir_ + "/" + listed->file
                              : (dir_.empty() ? std::string() : dir_ + "/") + std::string(kArtFolder) + "/" + name + ".png";
    // A picture the manifest lists and the folder lacked at the start has been told of with the
    // others. It is looked for all the same: a folder may fill in later (the browser's second pack).
    const bool told = listed && !listed->present;
    auto image = std::make_unique<Image>();
    if (!read_png_size(path, image->width, image->height)) {
        if (!told) {
            SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
            if (file) SDL_RWclose(file);
            log_.warning(file ? "unreadable image: " + name + " (" + path + ": not a PNG picture of a size it can draw)"
                              : "missing image: " + name);
        }
        image = placeholder();
    }
    if (listed && listed->density > 0 && !image->placeholder) image->density = listed->density;
    // Decoded only when a backend first takes the pixels.
    if (!image->placeholder)
        image->source = std::make_shared<ImageSource>(std::vector<std::uint8_t>{}, reader_for(std::move(path), name));
    image->name = name;
    image->id = Image::next_id();
    return image;
}

ImageSource::Reader ImageCache::reader_for(std::string path, std::string name) {
    // The cache outlives its images, and a source is read only through its image.
    return [this, path = std::move(path), name = std::move(name)](int width, int height) {
        auto again = read_png(path);
        if (again && again->width == width && again->height == height) return std::move(again->pixels);
        log_.warning("missing image: " + name);
        return magenta(width, height);
    };
}

const Image& ImageCache::get(std::string_view name) {
    if (auto it = images_.find(name); it != images_.end()) {
        it->second.scene = scene_;
        return *it->second.image;
    }
    std::string key(name);
    auto image = load(key);
    return *images_.emplace(std::move(key), Entry{std::move(image), scene_, false}).first->second.image;
}

std::size_t ImageCache::pixel_bytes() const {
    std::size_t bytes = 0;
    for (const auto& [name, entry] : images_)
        bytes += entry.image->pixels.size() + (entry.image->source ? entry.image->source->waiting_bytes() : 0);
    return bytes;
}

void ImageCache::begin_scene() { ++scene_; }

std::size_t ImageCache::release_unused() {
    // A stand-in stays, so a missing file is reported once a run, not once a scene.
    return std::erase_if(images_, [this](const auto& named) {
        const Entry& e = named.second;
        return !e.made_in_memory && !e.image->placeholder && e.scene != scene_;
    });
}

const Image& ImageCache::put(std::string name, int width, int height, std::vector<std::uint8_t> rgba) {
    auto& entry = images_[name];
    entry.made_in_memory = true;
    auto& slot = entry.image;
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
    slot->density = 1;
    slot->source.reset();
    return *slot;
}

}  // namespace engine
