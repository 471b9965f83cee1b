// Drawing through an SDL_Renderer (the window's, usually on the GPU) with SDL_RenderGeometry.
//
// Quads are expanded into passes (shading.h) and batched: consecutive passes with the same
// texture and blend go out as one geometry call. Tints travel in the vertex colours, because
// geometry ignores a texture's colour modulation. Textures are made from images on first use,
// remade when an image's version changes, and destroyed after going unused for a while.
#pragma once

#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

#include <SDL.h>

#include "engine/render/backend.h"
#include "engine/render/shading.h"

namespace engine {

class SdlRendererBackend final : public RenderBackend {
public:
    /// Draws with `renderer`, which must outlive this backend (not owned).
    explicit SdlRendererBackend(SDL_Renderer* renderer);
    ~SdlRendererBackend() override;
    SdlRendererBackend(const SdlRendererBackend&) = delete;
    SdlRendererBackend& operator=(const SdlRendererBackend&) = delete;

    /// The size is the renderer's own output size; `width` and `height` are not used.
    void begin_frame(int width, int height, Color clear) override;
    void draw(std::span<const Quad> quads) override;
    /// Presents the frame.
    void end_frame() override;
    void drop_copies_not_drawn() override;

    /// Drops every texture without touching the renderer, after the device lost them (Android
    /// SDL_RENDER_DEVICE_RESET); they are made again on next use.
    void forget_textures();
    std::size_t texture_count() const { return textures_.size(); }

private:
    struct Texture {
        SDL_Texture* picture = nullptr;
        SDL_Texture* silhouette = nullptr;  // made on first use
        int width = 0, height = 0;
        std::uint32_t version = 0;
        KeptCopy kept;
    };

    SDL_Texture* texture_for(const Image& image, bool silhouette);
    SDL_Texture* upload(const Image& image, bool silhouette, SDL_Texture* reuse);
    void add_pass(const Pass& pass);
    void flush();
    void evict_unused();
    /// Drops the copies that may go, or (`all_not_drawn`) every one this frame did not draw.
    void evict(bool all_not_drawn);

    SDL_Renderer* renderer_;
    std::unordered_map<std::uint64_t, Texture> textures_;
    std::vector<Pass> passes_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    std::vector<SDL_Vertex> polygon_, scratch_;  // one pass, cut by its clip rectangle
    std::vector<std::uint32_t> staging_;
    SDL_Texture* batch_texture_ = nullptr;
    Blend batch_blend_ = Blend::Alpha;
    std::uint64_t frame_ = 0;
};

}  // namespace engine
