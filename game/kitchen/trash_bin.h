// `Trash_Bin`: the bin beside the line. It takes only burnt shawarmas, which jump in by themselves
// at their first drag step. Anything else let go over it goes back where it came from (its own
// drop code sends it home, with its shake and its refusal cue), and the bin shakes too, so that the
// player sees it was the bin that refused the drop.
//
// It notices the drops through its trigger collider, the area that counts as over the bin: a drag
// handle that stops dragging at a release of the pointer, its object inside that area, was let
// go over the bin.
//
// Template data: the trigger collider on the bin's own object, the art that shakes, the shake.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace engine {
class Collider2D;
class Fields;
}  // namespace engine

class input_contol;

class Trash_Bin final : public engine::Component {
    ENGINE_COMPONENT(Trash_Bin, engine::Component)

    /// What shakes on a refusal: the bin's art, not its object, whose place burnt shawarmas aim at.
    engine::Ref<engine::GameObject> look;
    /// Seconds and world units (x, y, depth) of the refusal's shake; set by the scene.
    float shake_seconds = 0;
    engine::Vec3 shake_strength;
    /// Drops it has refused.
    int refused = 0;

    /// The shake.
    void refuse();

    void on_trigger_stay(engine::Collider2D& other) override;
    void on_trigger_exit(engine::Collider2D& other) override;
    void fields(engine::Fields& f) override;

private:
    struct Watched {
        engine::Ref<input_contol> handle;
        bool dragging = false;
    };
    Watched* watch(input_contol& handle);
    bool over_the_bin(engine::Vec3 point) const;

    std::vector<Watched> over_;
};
