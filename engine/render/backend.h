// Where drawing ends up: a window, an image in memory, or nowhere.
//
// The render system hands a backend each frame's quads already mapped to screen pixels, sorted
// back to front. A backend owns whatever copies of images it needs (textures) and keys them by
// the image's id and version, so an image that changes (a text) is uploaded again.
#pragma once

#include <cstddef>
#include <span>

#include "engine/core/math.h"
#include "engine/render/draw.h"

namespace engine {

class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    /// Starts a frame of `width` x `height` pixels, filled with `clear`.
    virtual void begin_frame(int width, int height, Color clear) = 0;
    /// Draws quads in order. Corners are screen pixels (origin top-left, y down); a set
    /// `clip_rect` is in screen pixels too, x and y its top-left corner. Quads are parallelograms
    /// (the top-right corner follows from the other three).
    virtual void draw(std::span<const Quad> quads) = 0;
    /// Shows the frame (a window presents it; an image keeps it for reading).
    virtual void end_frame() = 0;
};

/// Draws nothing; counts what it was given, for tests that only need the render system to run.
class NullBackend final : public RenderBackend {
public:
    void begin_frame(int, int, Color) override { quads_ = 0, ++frames_; }
    void draw(std::span<const Quad> quads) override { quads_ += quads.size(); }
    void end_frame() override {}

    /// Quads of the last frame.
    std::size_t quads() const { return quads_; }
    std::size_t frames() const { return frames_; }

private:
    std::size_t quads_ = 0;
    std::size_t frames_ = 0;
};

}  // namespace engine
