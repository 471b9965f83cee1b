// `Store_control`: the store scene's way back to the menu (its back button and the back key) and
// its panel's close button.
#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace engine {
class Fields;
}

class Store_control final : public engine::Component {
    ENGINE_COMPONENT(Store_control, engine::Component)

    /// A panel of the store scene; scene data.
    engine::Ref<engine::GameObject> pause_panel;

    /// Loads "menu_scene" at the end of the frame, with no advert first.
    void load_menu_scene();
    void hide_panel();

    /// The back key.
    void update() override;
    void fields(engine::Fields& f) override;
};
