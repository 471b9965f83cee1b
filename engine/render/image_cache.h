// Images by name: art loaded once from the asset folder, or images made in memory.
//
// A name maps to "<asset dir>/art/<name>.png". A file that is missing or unreadable is logged
// once (`missing image: <name>`) and stands in as a magenta square, so a missing picture shows on
// screen instead of stopping the game.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/render/draw.h"

namespace engine {

class Log;

class ImageCache {
public:
    explicit ImageCache(Log& log) : log_(log) {}

    /// Where art is looked for from now on; images already loaded stay as they are.
    void set_asset_dir(std::string dir);
    /// The asset folder as set; empty until then (every picture is then missing).
    const std::string& asset_dir() const { return dir_; }

    /// The image named `name`, loading it on first use. Valid as long as the cache.
    const Image& get(std::string_view name);
    /// Adds an image made in memory, or replaces the pixels of the one of that name (it keeps
    /// its identity and gets a new version, so backends upload it again).
    const Image& put(std::string name, int width, int height, std::vector<std::uint8_t> rgba);
    std::size_t size() const { return images_.size(); }

    /// Pixels of the stand-in image (a square of the art's half unit).
    static constexpr int kPlaceholderSize = 108;

private:
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };

    std::unique_ptr<Image> load(const std::string& name);

    Log& log_;
    std::string dir_;
    std::unordered_map<std::string, std::unique_ptr<Image>, NameHash, std::equal_to<>> images_;
};

}  // namespace engine
