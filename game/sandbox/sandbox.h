// The sandbox scene's own small behaviours: a box the pointer drags, a clock, a press counter
// and a level meter. The scene shows what the engine draws and lets scenario tests drive it.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace sandbox {

/// Follows the pointer while it holds the object's collider.
class DragBox final : public engine::Component {
    ENGINE_COMPONENT(DragBox, engine::Component)

    bool dragging = false;

    void update() override;
    void fields(engine::Fields& f) override;

private:
    engine::Vec2 grab_offset_;
};

/// Shows the game time as mm:ss.
class ClockText final : public engine::Component {
    ENGINE_COMPONENT(ClockText, engine::Component)

    engine::Ref<engine::ui::Text> text;
    int shown_seconds = -1;

    void update() override;
    void fields(engine::Fields& f) override;
};

/// Counts presses of a button (bound to its on_click by the scene).
class PressCounter final : public engine::Component {
    ENGINE_COMPONENT(PressCounter, engine::Component)

    engine::Ref<engine::ui::Text> text;
    int presses = 0;

    void start() override { show(); }
    void press();
    void fields(engine::Fields& f) override;

private:
    void show();
};

/// Shows a level 0..1 on a bar and a dial (bound to a slider's on_value_changed).
class LevelMeter final : public engine::Component {
    ENGINE_COMPONENT(LevelMeter, engine::Component)

    engine::Ref<engine::ui::Image> bar;
    engine::Ref<engine::ui::Image> dial;
    engine::Ref<engine::ui::Text> label;
    float level = 0;

    void start() override { set_level(level); }
    void set_level(float value);
    void fields(engine::Fields& f) override;
};

/// Turns its object steadily.
class Spinner final : public engine::Component {
    ENGINE_COMPONENT(Spinner, engine::Component)

    /// Set by the scene.
    float degrees_per_second = 0;

    void update() override;
    void fields(engine::Fields& f) override;
};

}  // namespace sandbox
