#include "game/guide/first_day_guide.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/io/preferences.h"
#include "engine/physics/collider2d.h"
#include "engine/ui/text.h"
#include "engine/world/world.h"
#include "game/core/enums.h"
#include "game/customers/zombie_base.h"
#include "game/customers/zombie_manager.h"
#include "game/day/game_manager.h"
#include "game/input/input_contol.h"
#include "game/kitchen/com_shawema.h"
#include "game/kitchen/equip_cuttable.h"
#include "game/kitchen/equipt_bromm.h"
#include "game/kitchen/equipt_item_slot.h"
#include "game/kitchen/plan_menu.h"
#include "game/kitchen/shawema.h"
#include "game/kitchen/shawema_manager.h"
#include "game/kitchen/tacoo_equipt.h"
#include "game/progress/progress_accessor.h"
#include "game/spawn/coin.h"

namespace {

using engine::GameObject;
using engine::Vec3;

/// The day the guide belongs to.
constexpr int guide_day = 1;
/// A drag or sweep rests this share of its cycle at each end, so the eye sees where it starts.
constexpr float drag_rest_share = 0.2f;
/// The sweep starts and ends this far beyond the outer coins, world units.
constexpr float sweep_margin = 0.8f;

bool shown(const GameObject* o) { return o && o->active_in_hierarchy(); }

/// The middle of what a press on `object` reaches: its press area, which may sit off its pivot.
Vec3 press_point(const GameObject& object) {
    const input_contol* control = object.get_component<input_contol>();
    const engine::Vec2 centre = control ? control->trigger_center : engine::Vec2{};
    return object.position() + Vec3{centre.x, centre.y, 0};
}

/// Where a drop reaches `customer`: the middle of its body.
Vec3 drop_point(const GameObject& customer) {
    if (const auto* body = customer.get_component<engine::Collider2D>()) {
        const engine::Vec2 c = body->world_shape().centre;
        return {c.x, c.y, 0};
    }
    return customer.position();
}

bool stocked_or_coming(const Equipt_Item_Slot* slot) {
    return !slot || !slot->isActive || slot->Itme_Count > 0 || slot->plan_is_play() || slot->is_auto;
}

/// Eases 0..1 in and out.
float smooth(float t) { return t * t * (3 - 2 * t); }

}  // namespace

// ---- start and end ----

void First_Day_Guide::start() {
    Game_Manager* day = Game_Manager::Instance.get();
    const System_ArchiveData_StoreData* stored = System_ArchiveData_StoreData::Instance();
    const Zombie_Manager* customers = Zombie_Manager::Instance.get();
    const bool guide_day_today = day && !day->is_test && day->cur_day == guide_day && !(stored && stored->is_zombieking) &&
                                 !(customers && customers->is_zombie_king);
    is_running = guide_day_today && world().prefs().get_int(done_preference, 0) == 0;
    if (!is_running) {
        if (GameObject* h = hand.get()) h->set_active(false);
        if (GameObject* b = bubble.get()) b->set_active(false);
        return;
    }
    day->is_guided = true;
    if (GameObject* b = bubble.get()) b->set_active(true);
    if (GameObject* f = finish_button.get()) f->set_active(false);
    update();
}

void First_Day_Guide::skip() {
    world().log().debug("first-day guide skipped at " + std::string(enum_name(step)));
    end();
}

void First_Day_Guide::finish() { end(); }

void First_Day_Guide::end() {
    if (!is_running) return;
    is_running = false;
    gesture = Guide_Gesture::none;
    pointing_at.clear();
    drag_to.clear();
    // A preference that cannot be written still holds for this run; the next run guides again.
    world().prefs().set_int(done_preference, 1);
    if (Game_Manager* day = Game_Manager::Instance.get()) day->is_guided = false;
    if (GameObject* h = hand.get()) h->set_active(false);
    if (GameObject* b = bubble.get()) b->set_active(false);
}

// ---- the walk ----

void First_Day_Guide::update() {
    if (!is_running) return;
    step = current_step();
    const Pointing p = pointing(step);
    show(step, p);
    move_hand(p);
}

Guide_Step First_Day_Guide::current_step() {
    // Preparation steps stay done once done: a slot emptied by the first wrap needs no planting
    // lesson again.
    while (reached_ < static_cast<int>(Guide_Step::make_wrap) && done(static_cast<Guide_Step>(reached_))) ++reached_;
    if (reached_ < static_cast<int>(Guide_Step::make_wrap)) return with_menu(static_cast<Guide_Step>(reached_));
    // From the wrap on, the first step not done is what the line needs next; serving the whole
    // order moves the walk on to the coins for good.
    if (reached_ < static_cast<int>(Guide_Step::collect_coins)) {
        if (done(Guide_Step::serve)) {
            reached_ = static_cast<int>(Guide_Step::collect_coins);
        } else {
            for (Guide_Step s : {Guide_Step::make_wrap, Guide_Step::add_fillings, Guide_Step::roll_wrap})
                if (!done(s)) return with_menu(s);
            return Guide_Step::serve;
        }
    }
    if (reached_ == static_cast<int>(Guide_Step::collect_coins) && done(Guide_Step::collect_coins))
        reached_ = static_cast<int>(Guide_Step::well_done);
    return static_cast<Guide_Step>(reached_);
}

bool First_Day_Guide::planted(const Equipt_Item_Slot* slot) const {
    const Equipt_Bromm* cook = helper.get();
    return stocked_or_coming(slot) || (cook && cook->seed_on_its_way(slot->equip_name));
}

bool First_Day_Guide::done(Guide_Step s) const {
    const Shawema_Manager* line = Shawema_Manager::Instance.get();
    const shawema* wrap = line ? line->On_Creat_Shawema.get() : nullptr;
    const bool wrap_open = wrap && shown(&wrap->game_object());
    const Equip_Cuttable* b = board.get();
    const bool corn_cut = !b || !b->isActive || !b->had_Yumi;
    switch (s) {
    case Guide_Step::plant_peas: return planted(pea_slot.get());
    case Guide_Step::plant_cabbage: return planted(cabbage_slot.get());
    case Guide_Step::plant_corn: return planted(corn_slot.get());
    case Guide_Step::corn_for_board:
        return !b || !b->isActive || b->had_Yumi || b->had_item || shown(b->ShuTiao.get()) || stocked_or_coming(tortilla_slot.get());
    case Guide_Step::cut_corn: return corn_cut;
    case Guide_Step::send_batch: {
        const Equipt_Item_Slot* slot = tortilla_slot.get();
        return !slot || !slot->isActive || slot->Itme_Count > 0;
    }
    case Guide_Step::make_wrap: return wrap_open || ready_shawarma();
    case Guide_Step::add_fillings: return (wrap_open && !wrap_lacks_fillings()) || ready_shawarma();
    case Guide_Step::roll_wrap: return ready_shawarma() != nullptr;
    case Guide_Step::serve: {
        const Game_Manager* day = Game_Manager::Instance.get();
        return day && day->Consumer_count > 0;
    }
    case Guide_Step::collect_coins: {
        const Game_Manager* day = Game_Manager::Instance.get();
        return day && day->coin_count > 0;
    }
    case Guide_Step::well_done:
    case Guide_Step::open_menu:
    case Guide_Step::close_menu: return false;
    }
    return false;
}

Guide_Step First_Day_Guide::with_menu(Guide_Step s) const {
    const Plan_Menu* m = menu.get();
    if (!m) return s;
    const bool needs_menu = s <= Guide_Step::corn_for_board;
    const bool menu_in_the_way = s >= Guide_Step::cut_corn && s <= Guide_Step::roll_wrap;
    if (needs_menu && !m->is_show) return Guide_Step::open_menu;
    if (menu_in_the_way && m->is_show) return Guide_Step::close_menu;
    return s;
}

First_Day_Guide::Pointing First_Day_Guide::pointing(Guide_Step s) const {
    auto tap = [](GameObject* target) {
        Pointing p;
        if (shown(target)) {
            p.gesture = Guide_Gesture::tap;
            p.target = target;
            p.from = press_point(*target);
        }
        return p;
    };
    auto piece = [](const auto& handle) -> GameObject* { return handle ? &handle->game_object() : nullptr; };
    switch (s) {
    case Guide_Step::open_menu:
    case Guide_Step::close_menu: return tap(piece(helper));
    case Guide_Step::plant_peas: return tap(pea_card.get());
    case Guide_Step::plant_cabbage: return tap(cabbage_card.get());
    case Guide_Step::plant_corn: return tap(corn_card.get());
    case Guide_Step::corn_for_board: return tap(cob_card.get());
    case Guide_Step::cut_corn: {
        Pointing p = tap(piece(board));
        if (p.target) p.gesture = Guide_Gesture::hold;
        return p;
    }
    case Guide_Step::send_batch: return tap(board ? board->ShuTiao.get() : nullptr);
    case Guide_Step::make_wrap: return tap(piece(maker));
    case Guide_Step::add_fillings: {
        Equipt_Item_Slot* slot = slot_to_fire();
        return tap(slot ? &slot->game_object() : nullptr);
    }
    case Guide_Step::roll_wrap: {
        const Shawema_Manager* line = Shawema_Manager::Instance.get();
        shawema* wrap = line ? line->On_Creat_Shawema.get() : nullptr;
        return tap(wrap && wrap->IS_inite && !wrap->is_add_fill ? &wrap->game_object() : nullptr);
    }
    case Guide_Step::serve: {
        com_shawema* wrap = ready_shawarma();
        Zombie_Base* customer = waiting_customer();
        if (!wrap || !customer) return {};
        Pointing p;
        p.gesture = Guide_Gesture::drag;
        p.target = &wrap->game_object();
        p.from = wrap->game_object().position();
        p.to = drop_point(customer->game_object());
        p.drop_name = customer->game_object().name();
        return p;
    }
    case Guide_Step::collect_coins: {
        float left = 0, right = 0, height = 0;
        bool any = false;
        for (const Coin* c : world().find_objects_of_type<Coin>()) {
            if (!c->can_Get || !shown(&c->game_object())) continue;
            const Vec3 at = c->game_object().position();
            left = any ? std::min(left, at.x) : at.x;
            right = any ? std::max(right, at.x) : at.x;
            height = at.y;
            any = true;
        }
        if (!any || !counter) return {};
        Pointing p;
        p.gesture = Guide_Gesture::sweep;
        p.target = counter.get();
        p.from = {left - sweep_margin, height, 0};
        p.to = {right + sweep_margin, height, 0};
        return p;
    }
    case Guide_Step::well_done: return {};
    }
    return {};
}

// ---- what it shows ----

void First_Day_Guide::show(Guide_Step s, const Pointing& p) {
    gesture = p.gesture;
    pointing_at = p.target ? p.target->name() : std::string();
    drag_to = p.drop_name;

    const Guide_Line& line = lines[static_cast<std::size_t>(s)];
    const engine::TextId& text = s == Guide_Step::make_wrap && served_a_line() && !again.empty() ? again
                                 : p.gesture == Guide_Gesture::none && !line.waiting.empty()     ? line.waiting
                                                                                                 : line.doing;
    if (engine::ui::Text* t = line_text.get()) t->show(text);

    // The menu prompts count as the step they stand in for.
    const int n = s == Guide_Step::open_menu || s == Guide_Step::close_menu ? std::min(reached_, guide_walk_length - 1) + 1
                                                                             : static_cast<int>(s) + 1;
    if (engine::ui::Text* c = count_text.get())
        c->show(count_format, {{"n", std::to_string(n)}, {"total", std::to_string(guide_walk_length)}});

    const bool last = s == Guide_Step::well_done;
    if (GameObject* f = finish_button.get(); f && f->active_self() != last) f->set_active(last);
    if (GameObject* k = skip_button.get(); k && k->active_self() == last) k->set_active(!last);
    if (s != shown_ || !shown_once_) {
        shown_ = s;
        shown_once_ = true;
        hand_clock_ = 0;
        world().log().debug("first-day guide: " + std::string(enum_name(s)));
    }
}

void First_Day_Guide::move_hand(const Pointing& p) {
    GameObject* h = hand.get();
    if (!h) return;
    const bool visible = p.gesture != Guide_Gesture::none;
    if (h->active_self() != visible) h->set_active(visible);
    if (!visible) return;
    hand_clock_ += world().time().delta_time();

    // The hand comes from below its target, or from above where below is off the screen; the
    // offsets below are towards the hand's wrist.
    const bool from_above = p.from.y < point_down_below;
    const float wrist = from_above ? 1.0f : -1.0f;
    const Vec3 scale = h->local_scale();
    if ((scale.y < 0) != from_above) h->set_local_scale({scale.x, -scale.y, scale.z});

    Vec3 at = p.from;
    switch (p.gesture) {
    case Guide_Gesture::tap: {
        // Lifts off and comes down on the target once a period.
        const float phase = std::fmod(hand_clock_, tap_seconds) / tap_seconds;
        at.y += wrist * tap_height * std::fabs(std::sin(phase * 3.14159265f));
        break;
    }
    case Guide_Gesture::hold: {
        // Presses down and stays down, with a slow pulse that says "keep holding".
        const float pulse = 0.5f + 0.5f * std::sin(hand_clock_ * 4);
        at.y -= wrist * hold_depth * pulse;
        break;
    }
    case Guide_Gesture::drag:
    case Guide_Gesture::sweep: {
        const float cycle = drag_seconds * (1 + 2 * drag_rest_share);
        const float t = std::fmod(hand_clock_, cycle) / drag_seconds - drag_rest_share;
        const float k = smooth(std::clamp(t, 0.0f, 1.0f));
        at = p.from + (p.to - p.from) * k;
        break;
    }
    case Guide_Gesture::none: break;
    }
    h->set_position({at.x, at.y, h->position().z});
}

// ---- what the kitchen holds ----

Equipt_Item_Slot* First_Day_Guide::slot_to_fire() const {
    const Shawema_Manager* line = Shawema_Manager::Instance.get();
    const shawema* wrap = line ? line->On_Creat_Shawema.get() : nullptr;
    if (!wrap || !line) return nullptr;
    for (const auto& handle : {pea_slot, cabbage_slot, corn_slot, tortilla_slot}) {
        Equipt_Item_Slot* slot = handle.get();
        if (!slot || !slot->isActive || slot->Itme_Count <= 0 || slot->is_Frezon || slot->is_fire) continue;
        const bool in_play = std::find(line->max_fill_item.begin(), line->max_fill_item.end(), slot->fill_Object) != line->max_fill_item.end();
        if (in_play && !wrap->Complite_Items.count(slot->fill_Object)) return slot;
    }
    return nullptr;
}

bool First_Day_Guide::wrap_lacks_fillings() const {
    const Shawema_Manager* line = Shawema_Manager::Instance.get();
    const shawema* wrap = line ? line->On_Creat_Shawema.get() : nullptr;
    if (!wrap) return false;
    // A filling lacking from every slot, with nothing on its way to restock it, is not waited
    // for: the wrap goes with what the kitchen has.
    for (const auto& handle : {pea_slot, cabbage_slot, corn_slot, tortilla_slot}) {
        const Equipt_Item_Slot* slot = handle.get();
        if (!slot || !slot->isActive || wrap->Complite_Items.count(slot->fill_Object)) continue;
        if (std::find(line->max_fill_item.begin(), line->max_fill_item.end(), slot->fill_Object) == line->max_fill_item.end()) continue;
        const Equip_Cuttable* b = board.get();
        const bool board_restocks = slot == tortilla_slot.get() && b && (b->had_Yumi || b->had_item || shown(b->ShuTiao.get()));
        if (slot->Itme_Count > 0 || slot->plan_is_play() || slot->is_auto || board_restocks) return true;
    }
    return false;
}

com_shawema* First_Day_Guide::ready_shawarma() const {
    for (com_shawema* s : world().find_objects_of_type<com_shawema>())
        if (shown(&s->game_object()) && !s->is_burnt) return s;
    return nullptr;
}

Zombie_Base* First_Day_Guide::waiting_customer() const {
    for (Zombie_Base* z : world().find_objects_of_type<Zombie_Base>()) {
        if (!z->Is_Wait || z->is_Argue || z->is_Paying) continue;
        const bool wants_a_wrap = std::any_of(z->order_menu.begin(), z->order_menu.end(),
                                              [](const food_Item& line) { return line.food_name == food_type::沙威玛; });
        if (wants_a_wrap) return z;
    }
    return nullptr;
}

bool First_Day_Guide::served_a_line() const {
    for (const Zombie_Base* z : world().find_objects_of_type<Zombie_Base>())
        if (z->Is_Wait && std::any_of(z->order_menu.begin(), z->order_menu.end(),
                                      [](const food_Item& line) { return line.food_name == food_type::NUll; }))
            return true;
    return false;
}

void First_Day_Guide::fields(engine::Fields& f) {
    f("helper", helper)("menu", menu)("pea_card", pea_card)("cabbage_card", cabbage_card)("corn_card", corn_card)("cob_card", cob_card);
    f("pea_slot", pea_slot)("cabbage_slot", cabbage_slot)("corn_slot", corn_slot)("tortilla_slot", tortilla_slot)("board", board);
    f("maker", maker)("counter", counter)("hand", hand)("bubble", bubble)("line_text", line_text)("count_text", count_text);
    f("skip_button", skip_button)("finish_button", finish_button)("count_format", count_format)("again", again);
    f("tap_height", tap_height)("tap_seconds", tap_seconds)("hold_depth", hold_depth)("drag_seconds", drag_seconds);
    f("point_down_below", point_down_below);
    f("is_running", is_running)("step", step)("gesture", gesture)("pointing_at", pointing_at)("drag_to", drag_to);
}
