/*
 * Converts the pointer's screen position, or its path within the frame, to world points through
 * the main camera, which is looked up on each call.
 */
#include "game/input/pointer_point.h"

#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/world/world.h"

std::optional<engine::Vec3> pointer_world_point(engine::World& world) {
    const engine::Camera* camera = world.render().main_camera();
    if (!camera) return std::nullopt;
    return camera->screen_to_world(world.pointer().position());
}

std::vector<engine::Vec3> pointer_world_trail(engine::World& world) {
    std::vector<engine::Vec3> path;
    const engine::Camera* camera = world.render().main_camera();
    if (!camera) return path;
    for (engine::Vec2 at : world.pointer().trail()) {
        const engine::Vec3 point = camera->screen_to_world(at);
        // Depth is set to 0 whatever the conversion gives; the trail's order is kept.
        path.push_back({point.x, point.y, 0});
    }
    return path;
}
