/*
 * Turns a frame's screen quads into batched SDL_RenderGeometry calls. Each quad expands into
 * passes; a pass finds its texture, is cut to its clip rectangle if it has one, and joins the
 * pending vertices, which go out once the texture or blend changes or the frame ends. Textures are
 * kept between frames by image id, remade when the image's version moves on, and evicted through
 * the same map. Anything that destroys or repaints a texture first draws or discards the pending
 * vertices, since they may refer to it.
 */
#include "engine/render/sdl_backend.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {

namespace {

// Clamping first keeps the result in a byte: 1.2 gives 255, and 0.5 gives 127.5, which rounds to
// 128.
Uint8 to_byte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

SDL_BlendMode sdl_blend(Blend blend) { return blend == Blend::Add ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND; }

// Sutherland-Hodgman against one edge of the clip rectangle: keeps the side where
// `inside(vertex)` holds, cutting edges at the fraction `cut(a, b)` gives.
template <class Inside, class Cut>
void clip_edge(std::vector<SDL_Vertex>& poly, std::vector<SDL_Vertex>& scratch, Inside inside, Cut cut) {
    scratch.clear();
    for (std::size_t i = 0; i < poly.size(); ++i) {
        const SDL_Vertex& a = poly[i];
        // The last vertex pairs with the first, so the closing edge is cut too.
        const SDL_Vertex& b = poly[(i + 1) % poly.size()];
        bool ia = inside(a), ib = inside(b);
        if (ia) scratch.push_back(a);
        // The ends lie on opposite sides here, so the divisor in `cut` is not zero. With a at x =
        // -10, b at x = 30 and the edge at 0, t is 10 / 40 = 0.25, and the texture coordinates
        // move the same quarter. The colour is copied from a, which suffices because a pass gives
        // all its corners one colour.
        if (ia != ib) {
            float t = cut(a, b);
            SDL_Vertex v = a;
            v.position.x = a.position.x + (b.position.x - a.position.x) * t;
            v.position.y = a.position.y + (b.position.y - a.position.y) * t;
            v.tex_coord.x = a.tex_coord.x + (b.tex_coord.x - a.tex_coord.x) * t;
            v.tex_coord.y = a.tex_coord.y + (b.tex_coord.y - a.tex_coord.y) * t;
            scratch.push_back(v);
        }
    }
    poly.swap(scratch);
}

// Cuts by left, right, top and bottom in turn, each working on what the last one left. A convex
// quad gains at most one vertex an edge, so it ends with at most 8.
void clip_to(std::vector<SDL_Vertex>& poly, std::vector<SDL_Vertex>& scratch, const Rect& r) {
    const float x0 = r.x, y0 = r.y, x1 = r.x + r.w, y1 = r.y + r.h;
    auto cut_x = [](float edge) {
        return [edge](const SDL_Vertex& a, const SDL_Vertex& b) { return (edge - a.position.x) / (b.position.x - a.position.x); };
    };
    auto cut_y = [](float edge) {
        return [edge](const SDL_Vertex& a, const SDL_Vertex& b) { return (edge - a.position.y) / (b.position.y - a.position.y); };
    };
    clip_edge(
        poly, scratch, [&](const SDL_Vertex& v) { return v.position.x >= x0; }, cut_x(x0));
    if (poly.empty()) return;
    clip_edge(
        poly, scratch, [&](const SDL_Vertex& v) { return v.position.x <= x1; }, cut_x(x1));
    if (poly.empty()) return;
    clip_edge(
        poly, scratch, [&](const SDL_Vertex& v) { return v.position.y >= y0; }, cut_y(y0));
    if (poly.empty()) return;
    clip_edge(
        poly, scratch, [&](const SDL_Vertex& v) { return v.position.y <= y1; }, cut_y(y1));
}

}  // namespace

SdlRendererBackend::SdlRendererBackend(SDL_Renderer* renderer) : renderer_(renderer) {}

// SDL frees a renderer's textures along with it, so this has to run while the renderer still
// exists.
SdlRendererBackend::~SdlRendererBackend() { forget_textures(); }

// Pending vertices are discarded undrawn, because the texture they would be drawn with is gone.
void SdlRendererBackend::forget_textures() {
    for (auto& [id, t] : textures_) {
        if (t.picture) SDL_DestroyTexture(t.picture);
        if (t.silhouette) SDL_DestroyTexture(t.silhouette);
    }
    textures_.clear();
    batch_texture_ = nullptr;
    vertices_.clear();
    indices_.clear();
}

void SdlRendererBackend::begin_frame(int, int, Color clear) {
    // Counted before evicting, so that textures are judged against the frame now starting.
    ++frame_;
    evict_unused();
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, to_byte(clear.r), to_byte(clear.g), to_byte(clear.b), 255);
    SDL_RenderClear(renderer_);
}

void SdlRendererBackend::draw(std::span<const Quad> quads) {
    for (const Quad& q : quads) {
        passes_.clear();
        expand_shading(q, passes_);
        for (const Pass& p : passes_) add_pass(p);
    }
}

void SdlRendererBackend::end_frame() {
    flush();
    SDL_RenderPresent(renderer_);
}

// Returns null when there are no pixels or no texture can be created. A `reuse` texture must
// already have the image's size, since only its contents are replaced.
SDL_Texture* SdlRendererBackend::upload(const Image& image, bool silhouette, SDL_Texture* reuse) {
    // Textures take the image's own byte order, so a picture goes up straight from its pixels;
    // only a silhouette (white, the picture's alpha) is made on the side, and not kept after.
    std::vector<std::uint8_t> reread;
    const std::uint8_t* picture = pixels_of(image, reread);
    if (!picture) return nullptr;
    const void* pixels = picture;
    if (silhouette) {
        staging_.resize(static_cast<std::size_t>(image.width) * image.height);
        const std::uint8_t* p = picture;
        for (std::uint32_t& t : staging_) {
            // Written as bytes to match RGBA32 on either endianness: (10, 20, 30, 128) becomes
            // (255, 255, 255, 128).
            const std::uint8_t white[4] = {255, 255, 255, p[3]};
            std::memcpy(&t, white, 4);
            p += 4;
        }
        pixels = staging_.data();
    }
    SDL_Texture* tex = reuse;
    if (!tex) {
        tex = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, image.width, image.height);
        if (!tex) return nullptr;
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    }
    SDL_UpdateTexture(tex, nullptr, pixels, image.width * 4);
    if (silhouette) std::vector<std::uint32_t>().swap(staging_);
    return tex;
}

SDL_Texture* SdlRendererBackend::texture_for(const Image& image, bool silhouette) {
    if (!has_pixels(image)) return nullptr;
    Texture& t = textures_[image.id];
    t.kept.used(frame_);
    if (!t.picture || t.version != image.version) t.kept.made_from(image);
    if (t.picture && t.version != image.version) {
        // A texture still queued in this batch must not change under it.
        flush();
        bool same_size = t.width == image.width && t.height == image.height;
        if (!same_size) SDL_DestroyTexture(t.picture);
        t.picture = upload(image, false, same_size ? t.picture : nullptr);
        // The silhouette carries the old picture's alpha, so it goes too and is remade when next
        // asked for.
        if (t.silhouette) SDL_DestroyTexture(t.silhouette), t.silhouette = nullptr;
    } else if (!t.picture) {
        t.picture = upload(image, false, nullptr);
    }
    // Recorded even if the upload failed; a null picture is tried again at the next call
    // regardless of version.
    t.version = image.version, t.width = image.width, t.height = image.height;
    if (!silhouette) return t.picture;
    if (!t.silhouette) t.silhouette = upload(image, true, nullptr);
    return t.silhouette;
}

void SdlRendererBackend::add_pass(const Pass& p) {
    SDL_Texture* tex = nullptr;
    // A pass whose image yields no texture is skipped, while one with no image goes on with a null
    // texture and draws as plain colour.
    if (p.image && !(tex = texture_for(*p.image, p.silhouette))) return;
    if (tex != batch_texture_ || p.blend != batch_blend_) {
        flush();
        batch_texture_ = tex;
        batch_blend_ = p.blend;
    }
    const SDL_Color c{to_byte(p.color.r), to_byte(p.color.g), to_byte(p.color.b), to_byte(p.color.a)};
    // Corners run bottom left, bottom right, top right, top left on screen, hence v1 before v0.
    const SDL_FPoint uv[4] = {{p.u0, p.v1}, {p.u1, p.v1}, {p.u1, p.v0}, {p.u0, p.v0}};
    std::vector<SDL_Vertex>& poly = polygon_;
    poly.clear();
    for (int i = 0; i < 4; ++i) poly.push_back({{p.corners[i].x, p.corners[i].y}, c, uv[i]});
    if (p.clip) clip_to(poly, scratch_, p.clip_rect);
    if (poly.size() < 3) return;
    // SDL's software renderer turns a textured rectangle into a blit, and in SDL 2.26 reads
    // the wrong source when the two triangles share the diagonal that rises left to right.
    // The fan's first vertex sets that diagonal, so start it where it falls instead.
    if (poly.size() == 4) {
        // For corners (0, 20), (10, 20), (10, 0), (0, 0), d is (10, -20), a negative product, so
        // the fan starts at (10, 20) instead and its diagonal runs to (0, 0).
        const SDL_FPoint d{poly[2].position.x - poly[0].position.x, poly[2].position.y - poly[0].position.y};
        if (d.x * d.y < 0) std::rotate(poly.begin(), poly.begin() + 1, poly.end());
    }
    const int first = static_cast<int>(vertices_.size());
    vertices_.insert(vertices_.end(), poly.begin(), poly.end());
    // A fan of n vertices makes n - 2 triangles: a quad whose first index is 8 gives 8, 9, 10 and
    // 8, 10, 11.
    for (int i = 1; i + 1 < static_cast<int>(poly.size()); ++i) {
        indices_.push_back(first);
        indices_.push_back(first + i);
        indices_.push_back(first + i + 1);
    }
}

void SdlRendererBackend::flush() {
    if (vertices_.empty()) return;
    // Blend mode is state of the texture, or of the renderer for plain colour, so it is set at
    // each draw: one picture may be queued with Add and then Blend.
    if (batch_texture_)
        SDL_SetTextureBlendMode(batch_texture_, sdl_blend(batch_blend_));
    else
        SDL_SetRenderDrawBlendMode(renderer_, sdl_blend(batch_blend_));
    SDL_RenderGeometry(renderer_, batch_texture_, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                       static_cast<int>(indices_.size()));
    vertices_.clear();
    indices_.clear();
}

// Meant for after end_frame and before the next begin_frame, while frame_ still numbers the frame
// just drawn.
void SdlRendererBackend::drop_copies_not_drawn() { evict(true); }

void SdlRendererBackend::evict_unused() { evict(false); }

void SdlRendererBackend::evict(bool all_not_drawn) {
    flush();
    std::erase_if(textures_, [&](const auto& entry) {
        const Texture& t = entry.second;
        // With `all_not_drawn`, only textures used in the current frame stay; otherwise each
        // entry's own record decides whether it may go.
        if (all_not_drawn ? t.kept.used_in(frame_) : !t.kept.may_go(frame_)) return false;
        if (t.picture) SDL_DestroyTexture(t.picture);
        if (t.silhouette) SDL_DestroyTexture(t.silhouette);
        return true;
    });
}

}  // namespace engine
