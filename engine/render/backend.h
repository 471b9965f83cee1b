// Where drawing ends up: a window, an image in memory, or nowhere.
//
// The render system hands a backend each frame's quads already mapped to screen pixels, sorted
// back to front. A backend owns whatever copies of images it needs (textures) and keys them by
// the image's id and version, so an image that changes (a text) is uploaded again.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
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
    /// A new scene has drawn its first frame: the copies of pictures that frame did not draw go
    /// (pictures the scene keeps but shows only later are copied again when they are drawn).
    virtual void drop_copies_not_drawn() {}
};

/// How long a backend keeps its copy of an image (a texture). A picture read from a file gave its
/// pixels to the copy, which then lives as long as the picture: reading it again would decode a
/// file in the middle of a frame. Any other copy goes once unused for a few seconds; its image
/// still holds the pixels to make it again. Backends look for copies that may go as each frame
/// begins, so the copies of a scene's pictures go with them, before the next scene's are made.
class KeptCopy {
public:
    /// The copy was (re)made from `image` as it is now.
    void made_from(const Image& image) { source_ = image.source, life_ = image.life, from_a_file_ = image.source != nullptr; }
    void used(std::uint64_t frame) { last_used_ = frame; }
    bool used_in(std::uint64_t frame) const { return last_used_ == frame; }
    /// Its image is gone, or (one not read from a file) has not been drawn for a while.
    bool may_go(std::uint64_t frame) const {
        if (from_a_file_) return source_.expired();
        return life_.expired() || frame - last_used_ > kUnusedFrames;
    }

private:
    static constexpr std::uint64_t kUnusedFrames = 600;  // a few seconds of frames drawn

    std::weak_ptr<const ImageSource> source_;
    std::weak_ptr<const char> life_;
    std::uint64_t last_used_ = 0;
    bool from_a_file_ = false;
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
