// `Target_screen`: keeps the 16:9 picture whole on any screen by narrowing the camera's viewport,
// with bars above and below on a taller screen and left and right on a wider one.
//
// It sits on the camera's object. The screen can change shape at any time (a phone turns, a
// window is resized), so every frame it compares the size with the one it last fitted and fits
// again on the frame the size changes.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/camera.h"

namespace engine {
class Fields;
}

class Target_screen final : public engine::Component {
    ENGINE_COMPONENT(Target_screen, engine::Component)

    /// The design aspect ratio, width over height.
    static constexpr float designWH = 1.7777778f;

    /// The screen size last fitted, in pixels.
    int screenW = 0;
    int screenH = 0;
    /// The camera on the same object, taken at start.
    engine::Ref<engine::Camera> camera;

    /// Fits the viewport to the design shape, as large as the screen allows and centred: the whole
    /// screen when it is exactly 16:9.
    void UpdateCameraRect();

    void start() override;
    void update() override;
    void fields(engine::Fields& f) override;
};
