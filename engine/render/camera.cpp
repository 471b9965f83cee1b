/*
 * Converts between world units and screen pixels for one camera. Everything derives from
 * `pixel_rect` and `world_rect`, recomputed on each call from the screen size, the viewport and
 * the object's position, so no cached map can go stale.
 */
#include "engine/render/camera.h"

#include <algorithm>

#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/render/render_system.h"
#include "engine/world/world.h"

namespace engine {

Rect Camera::pixel_rect() const {
    const ScreenSize& s = world().screen();
    const float w = static_cast<float>(s.width), h = static_cast<float>(s.height);
    // The viewport's y counts from the bottom and the result's from the top: on a 720 pixel high
    // screen, y 0.5 with h 0.5 gives top 0 and height 360.
    return {viewport.x * w, (1 - viewport.y - viewport.h) * h, viewport.w * w, viewport.h * h};
}

Rect Camera::world_rect() const {
    const Rect px = pixel_rect();
    const float aspect = px.h > 0 ? px.w / px.h : 1;
    const float half_h = orthographic_size, half_w = orthographic_size * aspect;
    const Vec3 c = game_object().position();
    return {c.x - half_w, c.y - half_h, 2 * half_w, 2 * half_h};
}

Affine2 Camera::world_to_screen_map() const {
    const Rect px = pixel_rect(), seen = world_rect();
    // An empty rectangle gives scale 0 instead of a division by zero. With size 5 at the origin on
    // 1280×720, ky is 72, so world y 5 lands on row 0 and -5 on row 720.
    const float kx = seen.w > 0 ? px.w / seen.w : 0, ky = seen.h > 0 ? px.h / seen.h : 0;
    // y flips: the top of the visible world lands on the viewport's top row.
    return {kx, 0, 0, -ky, px.x - seen.x * kx, px.y + (seen.y + seen.h) * ky};
}

Vec2 Camera::world_to_screen(Vec3 world) const { return world_to_screen_map().apply(world.xy()); }

Vec3 Camera::screen_to_world(Vec2 screen) const { return Vec3(world_to_screen_map().inverse().apply(screen), 0); }

void Camera::on_enable() { world().render().add(*this); }
void Camera::on_disable() { world().render().remove(*this); }

void Camera::fields(Fields& f) { f("orthographic_size", orthographic_size)("background", background); }

}  // namespace engine
