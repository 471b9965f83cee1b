/*
 * Small scene behaviours that either poll in `update()` or react to a call. The box, clock and
 * spinner read the pointer or the game time on every update, while the counter and meter change
 * their widgets only at start and when a button or slider calls them. Widget references are tested
 * before use, so one left unbound is skipped.
 */
#include "game/sandbox/sandbox.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "engine/core/fields.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/world/world.h"

namespace sandbox {

void DragBox::update() {
    auto& pointer = world().pointer();
    engine::Camera* camera = world().render().main_camera();
    if (!camera) return;
    engine::Vec2 at = camera->screen_to_world(pointer.position()).xy();
    if (pointer.went_down()) {
        auto* own = game_object().get_component<engine::Collider2D>();
        std::uint32_t mask = 1u << game_object().layer();
        // The query must return this very collider: if it reports another one on the same layer,
        // the press does not start a drag.
        if (own && world().physics().overlap_point(at, mask) == own) {
            dragging = true;
            // Keeping the offset stops the box jumping to the pointer: a box at x 2 grabbed at x
            // 2.5 stores -0.5, so a pointer at x 4 puts it at x 3.5.
            grab_offset_ = game_object().position().xy() - at;
        }
    }
    if (dragging && pointer.held()) {
        engine::Vec2 p = at + grab_offset_;
        game_object().set_position({p.x, p.y, game_object().position().z});
    }
    if (pointer.went_up()) dragging = false;
}

void DragBox::fields(engine::Fields& f) { f("dragging", dragging); }

void ClockText::update() {
    int seconds = static_cast<int>(world().time().time());
    // The text is rebuilt only when the whole second changes; 125.7 s is cut to 125 and shows
    // 02:05.
    if (seconds == shown_seconds || !text) return;
    shown_seconds = seconds;
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "计时 Time %02d:%02d", seconds / 60, seconds % 60);
    text->text = buffer;
}

void ClockText::fields(engine::Fields& f) { f("text", text)("shown_seconds", shown_seconds); }

void PressCounter::press() {
    ++presses;
    show();
}

void PressCounter::show() {
    if (text) text->text = "按了 " + std::to_string(presses) + " 次 · pressed " + std::to_string(presses);
}

void PressCounter::fields(engine::Fields& f) { f("text", text)("presses", presses); }

void LevelMeter::set_level(float value) {
    level = value;
    if (bar) bar->fill_amount = value;
    if (dial) dial->fill_amount = value;
    // Rounded, not cut, so 0.996 reads 100%.
    if (label) label->text = std::to_string(static_cast<int>(std::lround(value * 100))) + "%";
}

void LevelMeter::fields(engine::Fields& f) { f("bar", bar)("dial", dial)("label", label)("level", level); }

void Spinner::update() {
    auto e = game_object().local_euler_angles();
    // The remainder keeps the angle from growing without end: 350 plus 20 becomes 10.
    e.z = std::fmod(e.z + degrees_per_second * world().time().delta_time(), 360.0f);
    game_object().set_local_euler_angles(e);
}

void Spinner::fields(engine::Fields& f) { f("degrees_per_second", degrees_per_second); }

}  // namespace sandbox
