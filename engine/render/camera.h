// The orthographic camera: what part of the world the screen shows.
//
// Screen positions are pixels of `world().screen()` with the origin at the top left, as the
// window and the pointer report them. The viewport is the part of the screen the camera fills,
// normalised with (0, 0) at the bottom left; the visible world is `orthographic_size` above and
// below the camera's position and as wide as the viewport's shape allows.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class Camera : public Component {
    ENGINE_COMPONENT(Camera, Component)

    /// Half the visible height, in world units.
    float orthographic_size = 5;
    /// The part of the screen the camera draws into, normalised, (0, 0) the bottom-left.
    Rect viewport{0, 0, 1, 1};
    Color background = Color::hex(0x000000);

    /// Screen pixels (origin top-left, as the window reports them) to a world point at depth 0.
    Vec3 screen_to_world(Vec2 screen) const;
    Vec2 world_to_screen(Vec3 world) const;
    /// The viewport in screen pixels (origin top-left: x, y is its top-left corner).
    Rect pixel_rect() const;
    /// The visible world rectangle.
    Rect world_rect() const;
    /// World x, y to screen pixels, as one map (the inverse maps back).
    Affine2 world_to_screen_map() const;

    void on_enable() override;
    void on_disable() override;
    void fields(Fields& f) override;
};

}  // namespace engine
