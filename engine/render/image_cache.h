// Images by name: art loaded from the asset folder when first asked for, or images made in memory.
//
// A name maps to the file the asset manifest lists for it (asset_manifest.h), or without one to
// "<asset dir>/art/<name>.png". A file that is missing or unreadable stands in as a magenta square,
// so a missing picture shows on screen instead of stopping the game, and is logged once
// (`missing image: <name>`, or `unreadable image: <name> (<file>: <why>)`), unless the manifest
// has already told it is missing. How many pixels a picture has per reference pixel (its density)
// is the manifest's ("art <name> <file> 1.5"), 1 when the manifest does not say.
//
// Art is the bulk of the game's memory, so pictures live by scene: `begin_scene` opens a new
// scene's use, and `release_unused` then drops every loaded picture the new scene has not asked
// for (images made in memory and stand-ins stay). What the next scene asks for again is read again.
// Asking for a picture reads only its size from the file's header; its pixels are decoded when
// the backend that draws it takes them for its own copy (a GPU texture), through its ImageSource:
// a picture drawn is in memory once, where it is drawn from, and a picture never drawn not at all.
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

class AssetManifest;
class Log;

class ImageCache {
public:
    explicit ImageCache(Log& log) : log_(log) {}

    /// Where art is looked for from now on, the files and densities `manifest` lists (when given;
    /// it must outlive its use here); images already loaded stay as they are.
    void set_asset_dir(std::string dir, const AssetManifest* manifest = nullptr);
    /// The asset folder as set; empty until then (every picture is then missing).
    const std::string& asset_dir() const { return dir_; }

    /// The image named `name`, loading it on first use. Valid until `release_unused` drops it
    /// (art) or as long as the cache (images made in memory).
    const Image& get(std::string_view name);
    /// Adds an image made in memory, or replaces the pixels of the one of that name (it keeps
    /// its identity and gets a new version, so backends upload it again).
    const Image& put(std::string name, int width, int height, std::vector<std::uint8_t> rgba);
    std::size_t size() const { return images_.size(); }
    /// Bytes of pixels held (by images, and waiting in their sources).
    std::size_t pixel_bytes() const;

    /// From now on, what is asked for belongs to the new scene.
    void begin_scene();
    /// Drops the art not asked for since `begin_scene`; returns how many pictures went.
    std::size_t release_unused();

    /// Pixels of the stand-in image, a square of half a world unit (its density is 2).
    static constexpr int kPlaceholderSize = 108;

private:
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };

    struct Entry {
        std::unique_ptr<Image> image;
        std::uint64_t scene = 0;  // the last scene that asked for it
        bool made_in_memory = false;
    };

    std::unique_ptr<Image> load(const std::string& name);
    ImageSource::Reader reader_for(std::string path, std::string name);

    Log& log_;
    std::string dir_;
    std::unordered_map<std::string, Entry, NameHash, std::equal_to<>> images_;
    const AssetManifest* manifest_ = nullptr;
    std::uint64_t scene_ = 0;
};

}  // namespace engine
