// `Store_Levelup_Effect`: the burst over a store button whose item has just reached its top
// level. It flips through its pictures, then swells and fades out, and removes its object.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/render/sprite.h"
#include "engine/routine/routine.h"

namespace engine {
class Fields;
}

class Store_Levelup_Effect final : public engine::Component {
    ENGINE_COMPONENT(Store_Levelup_Effect, engine::Component)

    // ---- template data ----
    /// Shown one after another on the image of the same object.
    std::vector<engine::Sprite> frames;
    /// Seconds per picture, then seconds of the fade; set by the scene.
    float frame_seconds = 0;
    float fade_seconds = 0;
    /// The size it swells to while it fades, times its own; set by the scene.
    float grow = 1;

    void start() override;
    void fields(engine::Fields& f) override;

private:
    engine::Routine play();
};
