// `Damage_Prompt`: a tapping hand over a piece of equipment while it is frozen or burning, so that
// a player sees at a glance that a press will rescue it. It watches its piece every frame and shows
// its look (a child object) only while the piece is damaged.
//
// While the piece is damaged its whole picture takes the rescue press, in front of whatever lies on
// it: a cup under a burning drink machine's nozzle, a shawarma on a burning grill or a garlic in a
// frozen basket would otherwise take the press meant for the piece, and the fire would burn on
// under the hand. The rescue areas are press areas over the piece's pictures (scene data, one per
// picture, each a child of its picture, so that the picture of a level not shown takes nothing),
// switched on only while the piece is damaged; their press is bound to `rescue`.
#pragma once

#include <vector>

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
    /// The press areas over the piece's pictures; scene data.
    std::vector<engine::Ref<engine::GameObject>> rescue_areas;

    /// A press on a rescue area: the piece's own rescue press (one puts a fire out, a few break
    /// the ice).
    void rescue();

    void update() override;
    void fields(engine::Fields& f) override;
};
