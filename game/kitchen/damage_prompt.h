// `Damage_Prompt`: a tapping hand over a piece of equipment while it is frozen or burning, so that
// a player sees at a glance that a press will rescue it. It watches its piece every frame and shows
// its look (a child object) only while the piece is damaged.
#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace engine {
class Fields;
}

class Equipment_Base;

class Damage_Prompt final : public engine::Component {
    ENGINE_COMPONENT(Damage_Prompt, engine::Component)

    /// The piece it watches, and the look it shows; scene data.
    engine::Ref<Equipment_Base> piece;
    engine::Ref<engine::GameObject> look;

    void update() override;
    void fields(engine::Fields& f) override;
};
