#include "game/guide/first_day_coach.h"

#include <algorithm>

#include "engine/world/world.h"
#include "game/customers/zombie_base.h"
#include "game/day/game_manager.h"
#include "game/guide/guide_kitchen.h"
#include "game/kitchen/com_shawema.h"
#include "game/kitchen/equip_cuttable.h"
#include "game/kitchen/equipt_bromm.h"
#include "game/kitchen/equipt_item_slot.h"
#include "game/kitchen/shawema.h"
#include "game/kitchen/shawema_manager.h"
#include "game/kitchen/tacoo_equipt.h"

namespace {

using engine::GameObject;

Coach_Advice advise(Coach_Hint hint, Guide_Pointing pointing, Coach_Menu menu = Coach_Menu::as_is) {
    Coach_Advice a;
    a.hint = hint;
    a.menu = menu;
    a.pointing = std::move(pointing);
    return a;
}

/// The advice, unless what it points at is hidden.
std::optional<Coach_Advice> if_shown(Coach_Advice a) {
    if (a.pointing.gesture == Guide_Gesture::none) return std::nullopt;
    return a;
}

}  // namespace

// ---- watching ----

First_Day_Coach::Look First_Day_Coach::look(const Guide_Kitchen& kitchen, engine::World& world) const {
    Look l;
    const Equipt_Item_Slot* trays[] = {kitchen.pea_slot.get(), kitchen.cabbage_slot.get(), kitchen.corn_slot.get()};
    for (std::size_t i = 0; i < l.trays_planting.size(); ++i)
        l.trays_planting[i] = trays[i] && trays[i]->isActive && kitchen.planting(*trays[i]);
    if (const Equip_Cuttable* board = kitchen.board.get(); board && board->isActive) {
        l.corn_on_board = board->had_Yumi;
        l.cut = board->cut_Value;
    }
    l.batch_ready = kitchen.batch_ready();
    const shawema* wrap = kitchen.open_wrap();
    l.wrap_open = wrap != nullptr;
    if (const Shawema_Manager* line = Shawema_Manager::Instance.get(); line && wrap) l.fillings = line->oncreat_fills.size();
    l.ready = kitchen.ready_shawarmas(world);
    l.lines_served = kitchen.lines_served(world);
    l.coins_landed = kitchen.coins_landed(world);
    l.menu_open = kitchen.menu_open();
    return l;
}

std::vector<Coach_Hint> First_Day_Coach::done_between(const Look& before, const Look& now) const {
    std::vector<Coach_Hint> done;
    for (std::size_t i = 0; i < now.trays_planting.size(); ++i)
        if (now.trays_planting[i] && !before.trays_planting[i]) done.push_back(Coach_Hint::plant);
    if (before.corn_on_board && !now.corn_on_board) done.push_back(Coach_Hint::cut_corn);
    if (before.batch_ready && !now.batch_ready) done.push_back(Coach_Hint::send_batch);
    if (now.wrap_open && !before.wrap_open) done.push_back(Coach_Hint::make_wrap);
    if (now.wrap_open && before.wrap_open && now.fillings > before.fillings) done.push_back(Coach_Hint::add_filling);
    if (now.ready > before.ready) done.push_back(Coach_Hint::roll_wrap);
    if (now.lines_served > before.lines_served) done.push_back(Coach_Hint::serve);
    // Swept coins leave the counter at once; the takings count them only as they arrive.
    if (now.coins_landed < before.coins_landed) done.push_back(Coach_Hint::collect_coins);
    return done;
}

void First_Day_Coach::begin(const Guide_Kitchen& kitchen, engine::World& world) {
    last_ = look(kitchen, world);
    following_ = false;
    showing_.reset();
    showing_menu_ = false;
    last_useful_ = world.time().time();
    best_.reset();
    coins_since_.reset();
    urged_.clear();
}

bool First_Day_Coach::newly_about_to_leave(const Guide_Kitchen& kitchen, engine::World& world) {
    // Back in its pool a customer leaves its handle empty; one that left keeps no claim either.
    std::erase_if(urged_, [](const engine::Ref<Zombie_Base>& z) { return !z || !z->Is_Wait; });
    bool newly = false;
    for (Zombie_Base* z : kitchen.waiting_for_a_wrap(world)) {
        if (z->Max_argue_Value <= 0 || z->Cur_argue_Value < about_to_leave * z->Max_argue_Value) continue;
        if (std::any_of(urged_.begin(), urged_.end(), [z](const auto& u) { return u.get() == z; })) continue;
        urged_.emplace_back(z);
        newly = true;
    }
    return newly;
}

std::optional<Coach_Advice> First_Day_Coach::update(const Guide_Kitchen& kitchen, engine::World& world) {
    const double now = world.time().time();
    const Look seen = look(kitchen, world);
    bool followed = false, unasked = false;
    for (Coach_Hint done : done_between(last_, seen)) {
        last_useful_ = now;
        // A shawarma carried over the counter sweeps up the coins on its way: that is the
        // serving, not a sweep of the player's own.
        if (done == Coach_Hint::collect_coins && showing_ == Coach_Hint::serve) continue;
        if (showing_ == done && !showing_menu_) {
            followed = true;
        } else {
            ++done_unasked_[static_cast<std::size_t>(done)];
            unasked = true;
        }
    }
    if (seen.menu_open != last_.menu_open) {
        last_useful_ = now;
        if (showing_ && showing_menu_)
            followed = true;
        else
            unasked = true;
    }
    // Holding the board is work under way, whoever asked for it.
    if (seen.cut > last_.cut) last_useful_ = now;
    if (seen.coins_landed == 0)
        coins_since_.reset();
    else if (!coins_since_)
        coins_since_ = now;
    last_ = seen;
    if (followed) following_ = true;
    if (unasked && !followed) {
        // The player has taken over: the hand steps back until the next hesitation.
        following_ = false;
        showing_.reset();
    }

    const bool urgent = newly_about_to_leave(kitchen, world);
    std::optional<Coach_Advice> advice = next_thing(kitchen, world);
    if (!advice) {
        showing_.reset();
        best_.reset();
        return std::nullopt;
    }
    if (best_ != advice->hint) {
        best_ = advice->hint;
        best_since_ = now;
    }
    // A thing that has just become useful is not a hesitation yet: the player has only now seen it.
    const bool hesitating = now - std::max(last_useful_, best_since_) >= hesitation_seconds;
    if (!showing_ && !following_ && !urgent && !hesitating) return std::nullopt;
    showing_ = advice->hint;
    showing_menu_ = advice->menu != Coach_Menu::as_is;
    return advice;
}

// ---- the next useful thing ----

std::optional<Coach_Advice> First_Day_Coach::next_thing(const Guide_Kitchen& kitchen, engine::World& world) const {
    auto open = [&](Coach_Hint hint) { return !stopped(hint); };
    // The shelf and the line lie under the open menu; the cards only show while it is open.
    GameObject* cook_piece = kitchen.helper ? &kitchen.helper->game_object() : nullptr;
    auto on_the_line = [&](Coach_Hint hint, GameObject* target) {
        if (kitchen.menu_open()) return if_shown(advise(hint, tap_on(cook_piece), Coach_Menu::close));
        return if_shown(advise(hint, tap_on(target)));
    };
    auto plant = [&](const Equipt_Item_Slot& tray) {
        if (!kitchen.menu_open()) return if_shown(advise(Coach_Hint::plant, tap_on(cook_piece), Coach_Menu::open));
        return if_shown(advise(Coach_Hint::plant, tap_on(kitchen.card_for(tray))));
    };
    const Equipt_Bromm* cook = kitchen.helper.get();
    const bool plants_by_hand = cook && cook->isActive && !cook->auto_fill_plan;
    auto needs_planting = [&](const Equipt_Item_Slot& tray) {
        return plants_by_hand && tray.Itme_Count <= 0 && !kitchen.planted(&tray);
    };
    shawema* wrap = kitchen.open_wrap();

    // The coins: one sweep takes them all, so they wait for a quiet moment, but not past the
    // day's last seconds, when whatever lies on the counter is lost.
    auto sweep = [&]() -> std::optional<Coach_Advice> {
        if (!open(Coach_Hint::collect_coins)) return std::nullopt;
        Guide_Pointing p = kitchen.sweep_over_coins(world);
        if (p.gesture == Guide_Gesture::none) return std::nullopt;
        return advise(Coach_Hint::collect_coins, p);
    };
    const Game_Manager* day = Game_Manager::Instance.get();
    if (day && day->game_time <= sweep_seconds_left)
        if (auto a = sweep()) return a;

    // 1. A ready shawarma for the customer nearest to leaving; coins that have lain a while.
    if (open(Coach_Hint::serve))
        if (com_shawema* ready = kitchen.ready_shawarma(world))
            if (Zombie_Base* customer = kitchen.most_impatient(world))
                return advise(Coach_Hint::serve, Guide_Kitchen::hand_over(*ready, *customer));
    if (coins_since_ && world.time().time() - *coins_since_ >= coins_wait_seconds)
        if (auto a = sweep()) return a;

    // A wrap on its way to the line is filled next: the hand waits for it to land.
    if (open(Coach_Hint::add_filling) && wrap && !wrap->IS_inite) return advise(Coach_Hint::add_filling, {});

    // 2. While the menu is open, every empty tray is planted before it closes again.
    if (open(Coach_Hint::plant) && kitchen.menu_open())
        for (const Equipt_Item_Slot* tray : kitchen.plant_trays())
            if (needs_planting(*tray))
                if (auto a = plant(*tray)) return a;

    // 3. The open wrap: what it lacks from the slots, or first the tray it lacks planted.
    if (open(Coach_Hint::add_filling))
        if (Equipt_Item_Slot* slot = kitchen.slot_to_fire())
            if (auto a = on_the_line(Coach_Hint::add_filling, &slot->game_object())) return a;
    if (open(Coach_Hint::plant) && wrap)
        for (const Equipt_Item_Slot* tray : kitchen.plant_trays())
            if (needs_planting(*tray) && kitchen.wrap_lacks(*tray))
                if (auto a = plant(*tray)) return a;

    // 4. The fried batch, which stocks the tortilla slot for the next nine wraps.
    if (open(Coach_Hint::send_batch) && kitchen.batch_ready())
        if (auto a = on_the_line(Coach_Hint::send_batch, kitchen.board->ShuTiao.get())) return a;

    // 5. Roll the wrap once nothing it lacks is in a slot or on its way.
    if (open(Coach_Hint::roll_wrap) && wrap && wrap->IS_inite && !kitchen.wrap_lacks_fillings())
        if (auto a = on_the_line(Coach_Hint::roll_wrap, &wrap->game_object())) return a;

    // 6. A new wrap for a customer who waits for one.
    Tacoo_Equipt* maker = kitchen.maker.get();
    if (open(Coach_Hint::make_wrap) && !wrap && maker && maker->isActive && !maker->is_Auto && kitchen.wraps_wanted(world) > 0)
        if (auto a = on_the_line(Coach_Hint::make_wrap, &maker->game_object())) return a;

    // 7. Nothing waits: sweep the coins, stock the empty trays, cut the corn for the next batch.
    if (auto a = sweep()) return a;
    if (open(Coach_Hint::plant))
        for (const Equipt_Item_Slot* tray : kitchen.plant_trays())
            if (needs_planting(*tray))
                if (auto a = plant(*tray)) return a;
    Equip_Cuttable* board = kitchen.board.get();
    if (open(Coach_Hint::cut_corn) && board && board->isActive && !board->is_auto && board->had_Yumi) {
        if (auto a = on_the_line(Coach_Hint::cut_corn, &board->game_object())) {
            if (a->menu == Coach_Menu::as_is) a->pointing.gesture = Guide_Gesture::hold;
            return a;
        }
    }
    return std::nullopt;
}
