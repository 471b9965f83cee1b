#include "engine/render/camera.h"

#include "engine/core/fields.h"

namespace engine {

Vec3 Camera::screen_to_world(Vec2) const { return {}; }
Vec2 Camera::world_to_screen(Vec3) const { return {}; }
Rect Camera::pixel_rect() const { return {}; }
Rect Camera::world_rect() const { return {}; }
void Camera::on_enable() {}
void Camera::on_disable() {}
void Camera::fields(Fields& f) { f("orthographic_size", orthographic_size); }

}  // namespace engine
