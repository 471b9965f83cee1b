// `UI_Repoint`: tells the spawn manager where coins and bonus pickups fly to, the world position of
// the day manager's takings text. A text under a screen canvas has a true world position once the canvas has
// laid itself over the camera, which it does before any start.
#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/ui/widget.h"

namespace engine {
class Fields;
}

class UI_Repoint final : public engine::Component {
    ENGINE_COMPONENT(UI_Repoint, engine::Component)

    /// Anchors of the day, clock and coin displays; scene data, read by nothing.
    engine::Ref<engine::GameObject> day_point;
    engine::Ref<engine::GameObject> clock_point;
    engine::Ref<engine::GameObject> coin_point;
    /// The day, clock and coin displays' rectangles; scene data, read by nothing.
    engine::Ref<engine::ui::Widget> day_rect;
    engine::Ref<engine::ui::Widget> clock_rect;
    engine::Ref<engine::ui::Widget> coin_rect;

    /// Sets `Spawn_Manager::Instance->coin_return_point`; without a spawn manager, a day manager
    /// or its takings text nothing changes.
    void start() override;
    void fields(engine::Fields& f) override;
};
