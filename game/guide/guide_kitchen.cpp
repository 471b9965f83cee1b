/*
 * Reads the kitchen's present state and turns it into gestures for a pointing hand: a tap, a drag
 * or a sweep. The queries build on each other: the placed slots feed the checks on what the open
 * wrap lacks, and the customers still waiting for a wrap feed the choice of whom to serve and the
 * count of wraps wanted. Nothing is cached, so each answer holds only for the moment it is asked.
 * The wrap queries go through the `Shawema_Manager` singleton and answer null or false while it is
 * absent; the counter queries search the world on each call.
 */
#include "game/guide/guide_kitchen.h"

#include <algorithm>

#include "engine/physics/collider2d.h"
#include "engine/world/world.h"
#include "game/core/enums.h"
#include "game/customers/zombie_base.h"
#include "game/guide/guide_pointing.h"
#include "game/input/input_contol.h"
#include "game/kitchen/com_shawema.h"
#include "game/kitchen/equip_cuttable.h"
#include "game/kitchen/equipt_bromm.h"
#include "game/kitchen/equipt_item_slot.h"
#include "game/kitchen/plan_menu.h"
#include "game/kitchen/shawema.h"
#include "game/kitchen/shawema_manager.h"
#include "game/spawn/coin.h"

using engine::GameObject;
using engine::Vec3;

namespace {
/// A sweep starts and ends this far beyond the outer coins, world units.
constexpr float sweep_margin = 0.8f;
}  // namespace

// ---- pointing ----

bool guide_shown(const GameObject* object) { return object && object->active_in_hierarchy(); }

// The press area's offset is added as it stands, without the object's scale or rotation. An object
// with no `input_contol` is pointed at by its own position.
Vec3 press_point(const GameObject& object) {
    const input_contol* control = object.get_component<input_contol>();
    const engine::Vec2 centre = control ? control->trigger_center : engine::Vec2{};
    return object.position() + Vec3{centre.x, centre.y, 0};
}

// Prefers the collider's centre, since the pivot may lie elsewhere on the body. That result has
// depth 0, while the fallback keeps the object's own depth.
Vec3 drop_point(const GameObject& customer) {
    if (const auto* body = customer.get_component<engine::Collider2D>()) {
        const engine::Vec2 c = body->world_shape().centre;
        return {c.x, c.y, 0};
    }
    return customer.position();
}

// A null or hidden target gives a default pointing, so callers can pass a handle's `get()`
// unchecked.
Guide_Pointing tap_on(GameObject* target) {
    Guide_Pointing p;
    if (guide_shown(target)) {
        p.gesture = Guide_Gesture::tap;
        p.target = target;
        p.from = press_point(*target);
        p.to = p.from;
    }
    return p;
}

// ---- the pieces ----

namespace {

bool placed(const Equipt_Item_Slot* slot) { return slot && slot->isActive; }

bool in_play(const Shawema_Manager& line, creat_Item filling) {
    return std::find(line.max_fill_item.begin(), line.max_fill_item.end(), filling) != line.max_fill_item.end();
}

// A line counts only while its `food_name` is still the wrap; `lines_served` counts the ones that
// have turned to `NUll`. Arguing and paying customers are left out even with `Is_Wait` set.
bool wants_a_wrap(const Zombie_Base& z) {
    if (!z.Is_Wait || z.is_Argue || z.is_Paying) return false;
    return std::any_of(z.order_menu.begin(), z.order_menu.end(),
                       [](const food_Item& line) { return line.food_name == food_type::沙威玛; });
}

}  // namespace

std::vector<Equipt_Item_Slot*> Guide_Kitchen::plant_trays() const {
    std::vector<Equipt_Item_Slot*> trays;
    for (const auto& handle : {pea_slot, cabbage_slot, corn_slot})
        if (placed(handle.get())) trays.push_back(handle.get());
    return trays;
}

// The order matters: `slot_to_fire` takes the first match, so the tortilla slot comes up only
// after the plant trays.
std::vector<Equipt_Item_Slot*> Guide_Kitchen::filling_slots() const {
    std::vector<Equipt_Item_Slot*> slots = plant_trays();
    if (placed(tortilla_slot.get())) slots.push_back(tortilla_slot.get());
    return slots;
}

GameObject* Guide_Kitchen::card_for(const Equipt_Item_Slot& tray) const {
    if (&tray == pea_slot.get()) return pea_card.get();
    if (&tray == cabbage_slot.get()) return cabbage_card.get();
    if (&tray == corn_slot.get()) return corn_card.get();
    return nullptr;
}

// With no pea card set, `is_show` alone decides.
bool Guide_Kitchen::menu_open() const {
    // Open once its cards show: the frame it is pressed open, they have yet to appear.
    return menu && menu->is_show && (!pea_card || guide_shown(pea_card.get()));
}

// A seed the helper cook is already bringing counts as planting, matched by the slot's
// `equip_name`.
bool Guide_Kitchen::planting(const Equipt_Item_Slot& slot) const {
    const Equipt_Bromm* cook = helper.get();
    return slot.plan_is_play() || (cook && cook->seed_on_its_way(slot.equip_name));
}

// An absent or inactive tray counts as planted, because there is nothing to plant in it.
bool Guide_Kitchen::planted(const Equipt_Item_Slot* slot) const {
    return !placed(slot) || slot->Itme_Count > 0 || slot->is_auto || planting(*slot);
}

bool Guide_Kitchen::board_restocks() const {
    const Equip_Cuttable* b = board.get();
    // The cut pieces show on the board until the fryer has taken them all.
    return b && b->isActive &&
           (b->had_Yumi || b->had_item || guide_shown(b->complite_part.get()) || guide_shown(b->ShuTiao.get()));
}

// Narrower than `board_restocks`: only a visible `ShuTiao` counts, not earlier stages of the
// board's work.
bool Guide_Kitchen::batch_ready() const {
    const Equip_Cuttable* b = board.get();
    return b && b->isActive && guide_shown(b->ShuTiao.get());
}

// ---- the line ----

shawema* Guide_Kitchen::open_wrap() const {
    const Shawema_Manager* line = Shawema_Manager::Instance.get();
    shawema* wrap = line ? line->On_Creat_Shawema.get() : nullptr;
    return wrap && guide_shown(&wrap->game_object()) ? wrap : nullptr;
}

// False without an open wrap or when the filling is not in play, so true means the wrap can still
// take this filling.
bool Guide_Kitchen::wrap_lacks(const Equipt_Item_Slot& slot) const {
    const Shawema_Manager* line = Shawema_Manager::Instance.get();
    const shawema* wrap = open_wrap();
    if (!line || !wrap || !in_play(*line, slot.fill_Object)) return false;
    // A wrap still on its way holds nothing yet (what it shows is the last wrap's); a filling
    // fired at it counts at once, while it is still in the air.
    const bool fired =
        std::find(line->oncreat_fills.begin(), line->oncreat_fills.end(), slot.fill_Object) != line->oncreat_fills.end();
    return !wrap->IS_inite || !fired;
}

// Null while the wrap is still on its way, even though `wrap_lacks` already reports its fillings
// as lacking.
Equipt_Item_Slot* Guide_Kitchen::slot_to_fire() const {
    const shawema* wrap = open_wrap();
    if (!wrap || !wrap->IS_inite) return nullptr;
    for (Equipt_Item_Slot* slot : filling_slots()) {
        if (slot->Itme_Count <= 0 || slot->is_Frezon || slot->is_fire) continue;
        if (wrap_lacks(*slot)) return slot;
    }
    return nullptr;
}

// Counts a lacking filling only if it is in stock or on its way. A wrap lacking only corn, with
// the corn tray empty, not automatic and nothing growing, gives false, so waiting on it would be
// pointless.
bool Guide_Kitchen::wrap_lacks_fillings() const {
    for (const Equipt_Item_Slot* slot : filling_slots()) {
        if (!wrap_lacks(*slot)) continue;
        // The tortilla slot is refilled from the cutting board, the trays by their plants, so each
        // has its own test.
        const bool restocked = slot == tortilla_slot.get() ? board_restocks() : planting(*slot) || slot->is_auto;
        if (slot->Itme_Count > 0 || restocked) return true;
    }
    return false;
}

// ---- the counter ----

com_shawema* Guide_Kitchen::ready_shawarma(engine::World& world) const {
    for (com_shawema* s : world.find_objects_of_type<com_shawema>())
        if (guide_shown(&s->game_object()) && !s->is_burnt) return s;
    return nullptr;
}

int Guide_Kitchen::ready_shawarmas(engine::World& world) const {
    int ready = 0;
    for (const com_shawema* s : world.find_objects_of_type<com_shawema>())
        if (guide_shown(&s->game_object()) && !s->is_burnt) ++ready;
    return ready;
}

std::vector<Zombie_Base*> Guide_Kitchen::waiting_for_a_wrap(engine::World& world) const {
    std::vector<Zombie_Base*> waiting;
    for (Zombie_Base* z : world.find_objects_of_type<Zombie_Base>())
        if (wants_a_wrap(*z)) waiting.push_back(z);
    return waiting;
}

Zombie_Base* Guide_Kitchen::waiting_customer(engine::World& world) const {
    const std::vector<Zombie_Base*> waiting = waiting_for_a_wrap(world);
    return waiting.empty() ? nullptr : waiting.front();
}

// Compares the share of patience used, not the raw value: 30 of 40 (0.75) beats 50 of 100 (0.5). A
// maximum of zero counts as share 0, which avoids dividing by it, and a tie keeps the customer
// found first.
Zombie_Base* Guide_Kitchen::most_impatient(engine::World& world) const {
    Zombie_Base* most = nullptr;
    for (Zombie_Base* z : waiting_for_a_wrap(world)) {
        const float share = z->Max_argue_Value > 0 ? z->Cur_argue_Value / z->Max_argue_Value : 0;
        const float most_share = most && most->Max_argue_Value > 0 ? most->Cur_argue_Value / most->Max_argue_Value : 0;
        if (!most || share > most_share) most = z;
    }
    return most;
}

// Open wrap lines less the unburnt wraps on show: three lines and one wrap give 2. The result can
// go negative, as one line and two wraps give -1.
int Guide_Kitchen::wraps_wanted(engine::World& world) const {
    int open_lines = 0;
    for (const Zombie_Base* z : waiting_for_a_wrap(world))
        open_lines += static_cast<int>(std::count_if(z->order_menu.begin(), z->order_menu.end(),
                                                     [](const food_Item& line) { return line.food_name == food_type::沙威玛; }));
    return open_lines - ready_shawarmas(world);
}

bool Guide_Kitchen::served_a_line(engine::World& world) const { return lines_served(world) > 0; }

// Not a running total: it falls again when a served customer stops waiting.
int Guide_Kitchen::lines_served(engine::World& world) const {
    int served = 0;
    // A leaving customer's lines are cleared too: only those still at the counter count.
    for (const Zombie_Base* z : world.find_objects_of_type<Zombie_Base>())
        if (z->Is_Wait)
            served += static_cast<int>(std::count_if(z->order_menu.begin(), z->order_menu.end(),
                                                     [](const food_Item& line) { return line.food_name == food_type::NUll; }));
    return served;
}

int Guide_Kitchen::coins_landed(engine::World& world) const {
    int landed = 0;
    for (const Coin* c : world.find_objects_of_type<Coin>())
        if (c->can_Get && guide_shown(&c->game_object())) ++landed;
    return landed;
}

// ---- gestures ----

Guide_Pointing Guide_Kitchen::hand_over(com_shawema& wrap, Zombie_Base& customer) {
    Guide_Pointing p;
    p.gesture = Guide_Gesture::drag;
    p.target = &wrap.game_object();
    p.from = wrap.game_object().position();
    p.to = drop_point(customer.game_object());
    p.drop_name = customer.game_object().name();
    return p;
}

Guide_Pointing Guide_Kitchen::sweep_over_coins(engine::World& world) const {
    float left = 0, right = 0, height = 0;
    // The first coin must set both ends; starting from 0 would stretch a sweep over coins at 1 and
    // 3 back to 0.
    bool any = false;
    for (const Coin* c : world.find_objects_of_type<Coin>()) {
        if (!c->can_Get || !guide_shown(&c->game_object())) continue;
        const Vec3 at = c->game_object().position();
        left = any ? std::min(left, at.x) : at.x;
        right = any ? std::max(right, at.x) : at.x;
        // The sweep is level, at the height of the last coin found.
        height = at.y;
        any = true;
    }
    if (!any || !counter) return {};
    Guide_Pointing p;
    p.gesture = Guide_Gesture::sweep;
    p.target = counter.get();
    // Coins at x 1 and 3 give a sweep from 0.2 to 3.8. The margin also gives a single coin a
    // stroke 1.6 long instead of a point.
    p.from = {left - sweep_margin, height, 0};
    p.to = {right + sweep_margin, height, 0};
    return p;
}
