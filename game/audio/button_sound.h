// A button's click: a shared effect played through the scene's audio manager, so every button
// sounds alike and follows the effects volume. The scene binds a button's on_click to `play`.
#pragma once

#include <string>

#include "engine/core/component.h"

class Button_Sound final : public engine::Component {
    ENGINE_COMPONENT(Button_Sound, engine::Component)

    /// A name in the audio manager's list.
    std::string clip = "click";

    void play();
    void fields(engine::Fields& f) override;
};
