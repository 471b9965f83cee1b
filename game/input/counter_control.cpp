#include "game/input/counter_control.h"

#include <vector>

#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/world/world.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"
#include "game/input/collectable.h"

namespace {
// Reach of the finger on the counter, world units: wide, so a quick sweep misses nothing.
constexpr float sweep_radius = 0.5f;
}  // namespace

void Counter_Control::get_input_point(engine::Vec3 input_point) {
    input_value = {input_point.x, input_point.y, 0};
    is_input = true;
    // Collecting a coin switches its collider off; hold the objects by handle meanwhile.
    std::vector<engine::Ref<engine::GameObject>> touched;
    for (engine::Collider2D* collider :
         world().physics().overlap_circle_all(input_value.xy(), sweep_radius, world().layers().mask({"coin"})))
        touched.emplace_back(collider->game_object());
    for (const auto& coin : touched) {
        if (!coin) continue;
        for (const auto& component : coin->components())
            if (auto* collectable = dynamic_cast<Collectable*>(component.get())) collectable->Get_To_UI();
    }
}

void Counter_Control::End_input() { is_input = false; }

void Counter_Control::fields(engine::Fields& f) { f("is_input", is_input)("input_value", input_value); }
