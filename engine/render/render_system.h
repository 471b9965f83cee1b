// Sprites, cameras and drawing.
//
// Drawables and cameras register themselves while they are enabled on an active object. Each
// frame `render` sorts the drawables (layer, then sorting order, then farther first, then
// creation), gathers their quads in world units, maps them to screen pixels through the main
// camera and hands them to a backend, with black bars wherever the camera's viewport leaves the
// screen uncovered. Buffers are kept from frame to frame, so a steady scene allocates nothing.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/screen.h"
#include "engine/render/draw.h"
#include "engine/render/image_cache.h"
#include "engine/render/sprite.h"

namespace engine {

class Camera;
class RenderBackend;
class Log;

class RenderSystem {
public:
    /// Draws for a screen of `screen`'s size; reports to `log`. Neither is retained beyond the world.
    RenderSystem(Log& log, const ScreenSize& screen);
    ~RenderSystem();
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;

    // ---- what is drawn ----
    /// Not owned; the drawable calls `remove` before it goes away.
    void add(Drawable& drawable);
    void remove(Drawable& drawable);
    std::size_t drawable_count() const { return drawables_.size(); }
    void add(Camera& camera);
    void remove(Camera& camera);
    /// The first enabled camera tagged "MainCamera", else the first enabled camera, else null.
    Camera* main_camera() const;

    // ---- images ----
    /// The folder holding the art and the manifest that lists it (ImageCache::set_asset_dir); the
    /// world sets them from its options.
    void set_asset_dir(std::string dir, const AssetManifest* manifest = nullptr) {
        images_.set_asset_dir(std::move(dir), manifest);
    }
    const std::string& asset_dir() const { return images_.asset_dir(); }
    /// The art image `name`, loaded once; a magenta stand-in when it cannot be read. Null only
    /// for an empty name. Valid until the scene after the one that asked for it has settled in.
    const Image* image(std::string_view name);
    /// The art a scene uses lives with that scene: the world calls this when it replaces the
    /// scene. The pictures the new scene does not ask for go at its first frame drawn, once that
    /// frame has asked for what it shows and before the backend reads any new picture from its
    /// file, so the old scene's art and the new one's are not in memory together; where nothing
    /// is drawn (headless) the world lets them go a couple of frames in. The heap then gives the
    /// freed pages back to the system.
    void begin_scene() {
        images_.begin_scene();
        release_pending_ = true;
    }
    void release_unused_images();
    const ImageCache& images() const { return images_; }
    /// Adds (or repaints) an image made in memory under `name`; sprites then find it by name.
    const Image& add_image(std::string name, int width, int height, std::vector<std::uint8_t> rgba) {
        return images_.put(std::move(name), width, height, std::move(rgba));
    }

    // ---- materials ----
    /// A material shared by the renderers that point at it; lives as long as the render system.
    Material& create_material(std::string name, Shading shading);
    /// The first material created under `name`, or null.
    Material* find_material(std::string_view name) const;

    // ---- the frame ----
    /// Draws the frame at `world.screen()`'s size into `backend` and ends the frame there.
    void render(RenderBackend& backend);
    /// A digest of the frame as `render` would draw it now: its size and every quad, with its
    /// pictures' identities and versions. Equal digests draw equal frames, so a window that shows
    /// the frame of a digest need not draw it again.
    std::uint64_t frame_digest();
    /// Quads the last frame handed to its backend (bars and the camera's background included).
    std::size_t last_quad_count() const { return screen_quads_.size(); }

private:
    struct Entry {
        SortKey key;
        const Drawable* drawable;
    };

    /// The frame's quads in screen pixels, into screen_quads_; false without a camera.
    bool gather();

    Log& log_;
    const ScreenSize& screen_;
    ImageCache images_;
    std::vector<Drawable*> drawables_;
    std::vector<Camera*> cameras_;
    std::vector<std::unique_ptr<Material>> materials_;
    // Reused every frame.
    std::vector<Entry> sorted_;
    DrawList world_quads_;
    std::vector<Quad> screen_quads_;
    bool release_pending_ = false;  // a scene began and its first frame has not been drawn
};

}  // namespace engine
