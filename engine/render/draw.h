// What drawing is made of: images, quads and the things that emit them.
//
// Anything visible (a sprite renderer, a UI image or text) is a `Drawable`: it registers with the
// render system while it is enabled on an active object, and each frame it adds quads in world
// coordinates to a `DrawList`. The render system sorts drawables, maps world to screen through
// the camera and hands the quads to a backend (the window's, the software one for screenshots, or
// none in tests).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/math.h"

namespace engine {

/// Where the pixels of a picture read from a file wait for the backend that draws it, and where
/// they are read again. A backend keeps its own copy of what it draws (a GPU texture), so the
/// first backend to draw a picture takes its pixels as they were read, and the picture is in
/// memory once, where it is drawn from; a backend that needs them again (its copy lost with the
/// device, a second backend) has them read from the file once more. Shared by the image alone: a
/// backend holding a weak pointer to it knows when the picture itself is gone.
class ImageSource {
public:
    /// Reads the file again: `width * height * 4` bytes, or the magenta stand-in (and one
    /// warning) when it is no longer a picture of that size.
    using Reader = std::function<std::vector<std::uint8_t>(int width, int height)>;
    ImageSource(std::vector<std::uint8_t> first_read, Reader read_again)
        : first_read_(std::move(first_read)), read_again_(std::move(read_again)) {}

    /// The pixels: those read at load the first time, read again after that.
    std::vector<std::uint8_t> take(int width, int height);
    /// Bytes read and not yet taken.
    std::size_t waiting_bytes() const { return first_read_.size(); }

private:
    std::vector<std::uint8_t> first_read_;
    Reader read_again_;
};

/// Pixels in memory, RGBA8 (straight alpha), rows top to bottom. Owned by an image cache or by
/// the component that rendered it (text); backends upload it and key their copy by `id` and
/// `version`.
struct Image {
    std::string name;
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // width * height * 4; empty for art read from a file (see `source`)
    std::uint64_t id = 0;              // unique per image for the whole run
    std::uint32_t version = 0;         // bumped when the pixels change
    bool placeholder = false;          // stands in for a missing file (drawn magenta)
    /// Pixels per pixel of the 1920×1080 reference screen: 1 for art built at the size such a
    /// screen shows it, more for art drawn larger or built for a high-density screen.
    float density = 1;
    /// Set for art read from a file, whose pixels are kept there, not in `pixels`.
    std::shared_ptr<ImageSource> source;
    /// Lives as long as the image (and its copies): a backend holding a weak pointer to it knows
    /// when the image is gone, so a copy made of a text destroyed with its scene goes with it.
    std::shared_ptr<const char> life = std::make_shared<const char>();

    static std::uint64_t next_id();
};

/// True when the image has pixels to draw: its own, of its size, or a source to take them from.
bool has_pixels(const Image& image);
/// The image's pixels (`width * height * 4` bytes): its own, or taken from its source into
/// `scratch`; null when it has neither.
const std::uint8_t* pixels_of(const Image& image, std::vector<std::uint8_t>& scratch);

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
