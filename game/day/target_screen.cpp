#include "game/day/target_screen.h"

#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/world/world.h"

void Target_screen::start() {
    camera = game_object().get_component<engine::Camera>();
    screenW = world().screen().width;
    screenH = world().screen().height;
    UpdateCameraRect();
}

void Target_screen::update() {
    const engine::ScreenSize& screen = world().screen();
    if (screen.width == screenW && screen.height == screenH) return;
    UpdateCameraRect();
    screenW = screen.width;
    screenH = screen.height;
}

void Target_screen::UpdateCameraRect() {
    if (!camera) return;
    const engine::ScreenSize& screen = world().screen();
    // A minimised window can report an empty screen; fitting to it would collapse the viewport.
    if (screen.width <= 0 || screen.height <= 0) return;
    const float aspect = static_cast<float>(screen.width) / static_cast<float>(screen.height);
    // The fit follows from the size alone, whatever the size before it: at exactly 16:9 the
    // picture fills the screen, also after a shape that needed bars (a window resized, F11).
    if (aspect < designWH) {
        const float scale = aspect / designWH;
        camera->viewport = engine::Rect{0, (1 - scale) / 2, 1, scale};
    } else if (aspect > designWH) {
        const float scale = designWH / aspect;
        camera->viewport = engine::Rect{(1 - scale) / 2, 0, scale, 1};
    } else {
        camera->viewport = engine::Rect{0, 0, 1, 1};
    }
}

void Target_screen::fields(engine::Fields& f) { f("screenW", screenW)("screenH", screenH)("camera", camera); }
