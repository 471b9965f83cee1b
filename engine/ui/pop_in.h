// A panel that grows in when it is shown and takes no presses until it has.
//
// The opening runs on real time, since a panel may open over a stopped game (a day's end sets
// the time scale to 0). Until it is over, the buttons under the panel are blocked (they take no
// press, and keep their look): the press a player meant for what stood there a moment before
// must not land on the panel. They are let go at the end, or when the panel is hidden meanwhile.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace engine::ui {

class Selectable;

class PopIn final : public Component {
    ENGINE_COMPONENT(PopIn, Component)

    /// Seconds of real time the opening takes.
    float seconds = 0.45f;
    /// The share of its own scale the panel grows from.
    float from_scale = 0.6f;

    /// The opening is running: the panel's buttons take no presses.
    bool opening() const { return opening_; }

    /// Remembers the panel's own scale, the one it grows to.
    void awake() override;
    void on_enable() override;
    void on_disable() override;
    void fields(Fields& f) override;

private:
    void finish();

    Vec3 rest_scale_{1, 1, 1};
    bool opening_ = false;
    std::vector<Ref<Selectable>> held_;
};

}  // namespace engine::ui
