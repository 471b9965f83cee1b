// What drawing is made of: images, quads and the things that emit them.
//
// Anything visible (a sprite renderer, a UI image or text) is a `Drawable`: it registers with the
// render system while it is enabled on an active object, and each frame it adds quads in world
// coordinates to a `DrawList`. The render system sorts drawables, maps world to screen through
// the camera and hands the quads to a backend (the window's, the software one for screenshots, or
// none in tests).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace engine {

/// Pixels in memory, RGBA8 (straight alpha), rows top to bottom. Owned by an image cache or by
/// the component that rendered it (text); backends upload it and key their copy by `id` and
/// `version`.
struct Image {
    std::string name;
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // width * height * 4
    std::uint64_t id = 0;              // unique per image for the whole run
    std::uint32_t version = 0;         // bumped when the pixels change
    bool placeholder = false;          // stands in for a missing file (drawn magenta)
    /// Pixels per pixel of the 1920×1080 reference screen: 1 for art built at the size such a
    /// screen shows it, more for art drawn larger or built for a high-density screen.
    float density = 1;

    static std::uint64_t next_id();
};

/// How a quad is shaded.
enum class Shading : std::uint8_t {
    Normal,
    /// The cold look of a frozen piece: tinted icy blue with pale edges.
    Frozen,
    /// The base image, with `overlay` taking its place from the bottom up: `reveal` 0 shows none
    /// of the overlay, 1 nothing but the overlay.
    Reveal,
};

struct Quad {
    const Image* image = nullptr;  // null draws a flat colour
    /// World corners: bottom-left, bottom-right, top-right, top-left.
    Vec2 corners[4];
    /// Region of the image, normalised, origin top-left (u0, v0) to (u1, v1).
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    Color color;
    Shading shading = Shading::Normal;
    float reveal = 0;
    const Image* overlay = nullptr;
    /// Region of the overlay, normalised, origin top-left.
    Rect overlay_region{0, 0, 1, 1};
    /// Keeps only the part inside this world rectangle when `clip` is set (masked UI).
    bool clip = false;
    Rect clip_rect;
};

class DrawList {
public:
    void add(const Quad& q) { quads_.push_back(q); }
    const std::vector<Quad>& quads() const { return quads_; }
    void clear() { quads_.clear(); }

private:
    std::vector<Quad> quads_;
};

/// Drawing order: by layer (world sprites, then each canvas in order), then sorting order, then
/// depth (farther first: larger z is drawn earlier), then creation.
struct SortKey {
    int layer = 0;
    int order = 0;
    float depth = 0;
    std::uint64_t sequence = 0;
};

class Drawable {
public:
    virtual ~Drawable() = default;
    virtual SortKey sort_key() const = 0;
    virtual void draw(DrawList& out) const = 0;
    /// False leaves the drawable out of this frame (for example while its object is inactive).
    virtual bool visible() const { return true; }
};

}  // namespace engine
