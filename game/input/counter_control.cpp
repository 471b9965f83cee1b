#include "game/input/counter_control.h"

#include <cstdint>
#include <vector>

#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/world/world.h"
#include "game/input/collectable.h"
#include "game/input/pointer_point.h"

namespace {
// Reach of the finger on the counter, world units: wide, so that a sweep a little above or below
// the coins takes them.
constexpr float sweep_radius = 0.5f;
}  // namespace

void Counter_Control::get_input_point(engine::Vec3 input_point) {
    input_value = {input_point.x, input_point.y, 0};
    is_input = true;
    // The whole way the finger went since the last frame, not only where it is now: a quick
    // sweep crosses more than a finger's reach between two frames, and a frame of the browser
    // that catches up several steps shows the first of them the whole move.
    std::vector<engine::Vec3> path = pointer_world_trail(world());
    if (path.empty()) path.push_back(input_value);
    const std::uint32_t coins = world().layers().mask({"coin"});
    // Collecting a coin switches its collider off; hold the objects by handle meanwhile.
    std::vector<engine::Ref<engine::GameObject>> touched;
    engine::Vec2 from = path.front().xy();
    for (const engine::Vec3& to : path) {
        for (engine::Collider2D* collider : world().physics().overlap_capsule_all(from, to.xy(), sweep_radius, coins))
            touched.emplace_back(collider->game_object());
        from = to.xy();
    }
    for (const auto& coin : touched) {
        if (!coin) continue;
        for (const auto& component : coin->components())
            if (auto* collectable = dynamic_cast<Collectable*>(component.get())) collectable->Get_To_UI();
    }
}

void Counter_Control::End_input() { is_input = false; }

void Counter_Control::fields(engine::Fields& f) { f("is_input", is_input)("input_value", input_value); }
