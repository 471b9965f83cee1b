#include "game/input/pointer_point.h"

#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/world/world.h"

std::optional<engine::Vec3> pointer_world_point(engine::World& world) {
    const engine::Camera* camera = world.render().main_camera();
    if (!camera) return std::nullopt;
    return camera->screen_to_world(world.pointer().position());
}
