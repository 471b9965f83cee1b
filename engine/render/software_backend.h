// Drawing into memory, with no window and no GPU: screenshots, tests and benchmarks.
//
// The frame lands in an SDL_Surface (ARGB8888), which SDL_image writes as PNG. The drawing itself
// is a small rasteriser of our own rather than SDL's software renderer: SDL's blitters with
// colour modulation cost about 11 ns a pixel on this hardware, tens of milliseconds for a
// kitchen frame. Here each image is kept premultiplied with a chain of half-size copies (mip
// levels); a quad samples the nearest texel of the level closest to its scale, which keeps
// downscaled art clean and the frame within a few milliseconds.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/backend.h"
#include "engine/render/shading.h"

struct SDL_Surface;

namespace engine {

/// One pixel of the frame, 0..255 per channel.
struct Pixel {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    constexpr bool operator==(const Pixel&) const = default;
};

class SoftwareBackend final : public RenderBackend {
public:
    /// The frame's size follows `begin_frame`; these are only the size before the first frame.
    explicit SoftwareBackend(int width = 1280, int height = 720);
    ~SoftwareBackend() override;
    SoftwareBackend(const SoftwareBackend&) = delete;
    SoftwareBackend& operator=(const SoftwareBackend&) = delete;

    void begin_frame(int width, int height, Color clear) override;
    void draw(std::span<const Quad> quads) override;
    void end_frame() override;
    void drop_copies_not_drawn() override;

    int width() const;
    int height() const;
    /// The frame's pixel at (x, y), origin top-left; transparent black outside the frame.
    Pixel pixel(int x, int y) const;
    /// Writes the last frame as PNG; false (with SDL's reason in `error()`) when it cannot.
    bool save_png(const std::string& path) const;
    const std::string& error() const { return error_; }
    /// The frame itself; valid until the next frame of a different size.
    SDL_Surface* surface() const { return surface_; }
    /// Draws the frames from now on straight into `target` (a window's surface), at its size,
    /// instead of into a frame of the backend's own: true when it holds four bytes a pixel in
    /// the frame's order (ARGB8888 or XRGB8888) and needs no locking, false (changing nothing)
    /// otherwise. Not owned: it must stay valid until the frame has ended. Null goes back to the
    /// backend's own frame.
    bool draw_into(SDL_Surface* target);
    /// Images with a copy held here.
    std::size_t texture_count() const { return textures_.size(); }

private:
    struct Level {
        int width = 0, height = 0;
        std::vector<std::uint32_t> texels;  // premultiplied ARGB, rows top to bottom
        bool opaque = false;                // no texel lets the frame show through
        bool uniform = false;               // every texel is texels[0] (a dim, a flat panel)
    };
    struct Texture {
        std::uint32_t version = 0;
        KeptCopy kept;
        std::vector<Level> levels;  // full size first, each next one half as big
    };

    struct Raster;
    class RowWorkers;

    const Texture* texture_for(const Image& image);
    void prepare(const Pass& pass);
    void raster_rows(const Raster& raster, int first_row, int end_row) const;
    void clear_rows(int first_row, int end_row) const;
    std::uint32_t* row(int y) const;
    void evict_unused();

    SDL_Surface* own_ = nullptr;      // the backend's own frame
    SDL_Surface* target_ = nullptr;   // drawn into instead, not owned (draw_into)
    SDL_Surface* surface_ = nullptr;  // what the frame is drawn into: one of the two
    std::unordered_map<std::uint64_t, Texture> textures_;
    std::vector<Pass> passes_;
    std::vector<Raster> rasters_;
    std::unique_ptr<RowWorkers> workers_;
    std::uint32_t clear_ = 0;
    bool clear_pending_ = false;
    std::uint64_t frame_ = 0;
    mutable std::string error_;
};

}  // namespace engine
