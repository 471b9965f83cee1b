// Shows or hides other objects when a widget event says so: a button that opens a panel.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

class ShowHide final : public Component {
    ENGINE_COMPONENT(ShowHide, Component)

    /// The objects shown and hidden together.
    std::vector<Ref<GameObject>> targets;

    void show();
    void hide();
    void fields(Fields& f) override;
};

}  // namespace engine::ui
