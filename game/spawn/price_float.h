// `Price_Float`: a price rising and fading out, "+8". Two templates use it: what a served line
// puts on its customer's bill, in the bill's look, with each filling a shawarma lacked crossed out
// under the price, so that a player sees why a wrap is worth little (an empty wrap shows "+0" and
// all of them); and a bill being paid, its sum in the coins' gold over the coins it drops.
//
// Pooled by the spawn manager, which places it and calls `show`; once faded it goes back to its
// pool. It runs on the game clock, so it stands still while the game is paused.
//
// Template data: the price text, the crossed tags (one per filling, indexed by its `creat_Item`
// value; an unset entry for a filling that has no tag), the rise and the timings.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "game/core/enums.h"

namespace engine {
class Fields;
namespace ui {
class Graphic;
class Text;
}  // namespace ui
}  // namespace engine

class Price_Float final : public engine::Component {
    ENGINE_COMPONENT(Price_Float, engine::Component)

    engine::Ref<engine::ui::Text> price_text;
    /// Shown with the price and fading with it (a ticket under it, a coin beside it); may be empty.
    std::vector<engine::Ref<engine::ui::Graphic>> price_marks;
    /// The crossed tag of each filling, by `creat_Item` value; inactive until a wrap lacks it.
    std::vector<engine::Ref<engine::GameObject>> lack_tags;
    /// World units it rises, over `seconds`; set by the scene.
    float rise = 0;
    float seconds = 0;
    /// Seconds it shows fully before it starts to fade; set by the scene.
    float fade_after = 0;

    /// Shows `price` coins ("+8") and crosses out each of `lacking`, then rises and fades.
    void show(int price, const std::vector<creat_Item>& lacking);
    void fields(engine::Fields& f) override;

private:
    /// The text and the shown tags: what fades.
    std::vector<engine::ui::Graphic*> shown_graphics() const;
};
