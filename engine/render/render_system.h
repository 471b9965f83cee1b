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

#include "engine/render/draw.h"
#include "engine/core/screen.h"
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
    void set_asset_dir(std::string dir, const AssetManifest* manifest = nullptr) { images_.set_asset_dir(std::move(dir), manifest); }
    const std::string& asset_dir() const { return images_.asset_dir(); }
    /// The art image `name`, loaded once; a magenta stand-in when it cannot be read. Null only
    /// for an empty name. Valid until the scene after the one that asked for it has settled in.
    const Image* image(std::string_view name);
    /// The art a scene uses lives with that scene: the world calls this when it replaces the
    /// scene, and the pictures the new one has not asked for by its second frame are dropped.
    void begin_scene() { images_.begin_scene(); }
    void release_unused_images() { images_.release_unused(); }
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
    /// Quads the last frame handed to its backend (bars and the camera's background included).
    std::size_t last_quad_count() const { return screen_quads_.size(); }

private:
    struct Entry {
        SortKey key;
        const Drawable* drawable;
    };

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
};

}  // namespace engine
