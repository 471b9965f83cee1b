// `Restock_Hint`: a small card over a filling slot that is empty with nothing coming to fill it
// (no plant at work, not the automatic pea slot), so that a player sees which slot needs planting
// rather than a shelf that only looks stocked because its plants still stand there. It watches its
// slot every frame and shows its look (a child object) only then.
#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace engine {
class Fields;
}

class Equipt_Item_Slot;

class Restock_Hint final : public engine::Component {
    ENGINE_COMPONENT(Restock_Hint, engine::Component)

    /// The slot it watches, and the look it shows; scene data.
    engine::Ref<Equipt_Item_Slot> slot;
    engine::Ref<engine::GameObject> look;

    /// The slot is empty and nothing will stock it unless the player plants.
    static bool needs_planting(const Equipt_Item_Slot& slot);

    void update() override;
    void fields(engine::Fields& f) override;
};
