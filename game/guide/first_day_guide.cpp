#include "game/guide/first_day_guide.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/io/preferences.h"
#include "engine/ui/text.h"
#include "engine/ui/widget.h"
#include "engine/world/world.h"
#include "game/customers/zombie_base.h"
#include "game/customers/zombie_manager.h"
#include "game/day/game_manager.h"
#include "game/kitchen/com_shawema.h"
#include "game/kitchen/equip_cuttable.h"
#include "game/kitchen/equipt_bromm.h"
#include "game/kitchen/equipt_item_slot.h"
#include "game/kitchen/plan_menu.h"
#include "game/kitchen/shawema.h"
#include "game/kitchen/shawema_manager.h"
#include "game/kitchen/tacoo_equipt.h"
#include "game/progress/progress_accessor.h"

namespace {

using engine::GameObject;
using engine::Vec3;

/// The day the guide belongs to.
constexpr int guide_day = 1;
/// A button pointed at from the side is pressed this far along it from its left end.
constexpr float side_press_share = 0.8f;

/// The walk's steps in the order it shows them; each shown step takes the next number.
constexpr std::array<Guide_Step, guide_step_count> walk_order{
    Guide_Step::open_menu,  Guide_Step::plant_peas, Guide_Step::plant_cabbage, Guide_Step::plant_corn, Guide_Step::corn_for_board,
    Guide_Step::close_menu, Guide_Step::cut_corn,   Guide_Step::send_batch,    Guide_Step::make_wrap,  Guide_Step::add_fillings,
    Guide_Step::roll_wrap,  Guide_Step::serve,      Guide_Step::collect_coins, Guide_Step::well_done};

int walk_place(Guide_Step s) { return static_cast<int>(std::find(walk_order.begin(), walk_order.end(), s) - walk_order.begin()); }

bool menu_prompt(Guide_Step s) { return s == Guide_Step::open_menu || s == Guide_Step::close_menu; }

/// The walk holds the day and its customers (the day manager and the spawner both hear it).
void hold_the_day(bool guided) {
    if (Game_Manager* day = Game_Manager::Instance.get()) day->is_guided = guided;
    if (Zombie_Manager* customers = Zombie_Manager::Instance.get()) customers->is_guided = guided;
}

/// The coach gives the customers more patience.
void coach_the_day(bool coached) {
    if (Game_Manager* day = Game_Manager::Instance.get()) day->is_coached = coached;
    if (Zombie_Manager* customers = Zombie_Manager::Instance.get()) customers->is_coached = coached;
}

/// The steps that stay done once done, and may be done before their turn comes.
bool preparation(Guide_Step s) { return s < Guide_Step::make_wrap; }

template <class T>
void show_object(const engine::Ref<T>& handle, bool shown) {
    if (GameObject* o = handle.get(); o && o->active_self() != shown) o->set_active(shown);
}

}  // namespace

// ---- start and end ----

void First_Day_Guide::start() {
    Game_Manager* day = Game_Manager::Instance.get();
    const System_ArchiveData_StoreData* stored = System_ArchiveData_StoreData::Instance();
    const Zombie_Manager* customers = Zombie_Manager::Instance.get();
    const bool guide_day_today = day && !day->is_test && day->cur_day == guide_day && !(stored && stored->is_zombieking) &&
                                 !(customers && customers->is_zombie_king);
    show_object(hand, false);
    show_object(bubble, false);
    if (!guide_day_today || world().prefs().get_int(coach_off_preference, 0) != 0) return;
    if (world().prefs().get_int(done_preference, 0) != 0) {
        // The walk was finished on an earlier try of this day: the coach watches from the start.
        start_coaching();
        return;
    }
    is_running = true;
    hold_the_day(true);
    show_object(bubble, true);
    show_object(finish_button, false);
    update();
}

void First_Day_Guide::skip() {
    if (is_running)
        world().log().debug("first-day guide skipped at " + std::string(enum_name(step)));
    else
        world().log().debug("first-day coach turned off");
    // A preference that cannot be written still holds for this run; the next run guides again.
    world().prefs().set_int(coach_off_preference, 1);
    end_walk();
    is_coaching = false;
    coach_the_day(false);
    fall_quiet();
}

void First_Day_Guide::finish() {
    if (!is_running) return;
    end_walk();
    fall_quiet();
    if (world().prefs().get_int(coach_off_preference, 0) == 0) start_coaching();
}

void First_Day_Guide::end_walk() {
    if (!is_running) return;
    is_running = false;
    world().prefs().set_int(done_preference, 1);
    hold_the_day(false);
}

void First_Day_Guide::start_coaching() {
    is_coaching = true;
    coach_the_day(true);
    coach.begin(kitchen, world());
    world().log().debug("first-day coach on");
}

// ---- the walk ----

void First_Day_Guide::update() {
    if (is_coaching) return coach_frame();
    if (!is_running) return;
    const Guide_Step walked = current_step();
    step = with_menu(walked);
    const Guide_Pointing p = pointing(step);
    show(step, walked, p);
    move_hand(p);
}

Guide_Step First_Day_Guide::current_step() {
    // Preparation steps stay done once done: a slot emptied by the first wrap needs no planting
    // lesson again.
    while (reached_ < static_cast<int>(Guide_Step::make_wrap) && done(static_cast<Guide_Step>(reached_))) ++reached_;
    if (reached_ < static_cast<int>(Guide_Step::make_wrap)) return static_cast<Guide_Step>(reached_);
    // From the wrap on, the first step not done is what the line needs next; serving the whole
    // order moves the walk on to the coins for good.
    if (reached_ < static_cast<int>(Guide_Step::collect_coins)) {
        if (done(Guide_Step::serve)) {
            reached_ = static_cast<int>(Guide_Step::collect_coins);
        } else {
            for (Guide_Step s : {Guide_Step::make_wrap, Guide_Step::add_fillings, Guide_Step::roll_wrap})
                if (!done(s)) return s;
            return Guide_Step::serve;
        }
    }
    if (reached_ == static_cast<int>(Guide_Step::collect_coins) && done(Guide_Step::collect_coins))
        reached_ = static_cast<int>(Guide_Step::well_done);
    return static_cast<Guide_Step>(reached_);
}

bool First_Day_Guide::done(Guide_Step s) const {
    const shawema* wrap = kitchen.open_wrap();
    const bool ready = kitchen.ready_shawarma(world()) != nullptr;
    const Equip_Cuttable* b = kitchen.board.get();
    const Game_Manager* day = Game_Manager::Instance.get();
    switch (s) {
    case Guide_Step::plant_peas: return kitchen.planted(kitchen.pea_slot.get());
    case Guide_Step::plant_cabbage: return kitchen.planted(kitchen.cabbage_slot.get());
    case Guide_Step::plant_corn: return kitchen.planted(kitchen.corn_slot.get());
    case Guide_Step::corn_for_board:
        return !b || !b->isActive || kitchen.board_restocks() || kitchen.planted(kitchen.tortilla_slot.get());
    case Guide_Step::cut_corn: return !b || !b->isActive || !b->had_Yumi;
    case Guide_Step::send_batch: {
        const Equipt_Item_Slot* slot = kitchen.tortilla_slot.get();
        return !slot || !slot->isActive || slot->Itme_Count > 0;
    }
    case Guide_Step::make_wrap: return wrap || ready;
    case Guide_Step::add_fillings: return (wrap && wrap->IS_inite && !kitchen.wrap_lacks_fillings()) || ready;
    case Guide_Step::roll_wrap: return ready;
    case Guide_Step::serve: return day && day->Consumer_count > 0;
    case Guide_Step::collect_coins: return day && day->coin_count > 0;
    case Guide_Step::well_done:
    case Guide_Step::open_menu:
    case Guide_Step::close_menu: return false;
    }
    return false;
}

Guide_Step First_Day_Guide::with_menu(Guide_Step s) const {
    if (!kitchen.menu) return s;
    const bool needs_menu = s <= Guide_Step::corn_for_board;
    const bool menu_in_the_way = s >= Guide_Step::cut_corn && s <= Guide_Step::roll_wrap;
    if (needs_menu && !kitchen.menu_open()) return Guide_Step::open_menu;
    if (menu_in_the_way && kitchen.menu_open()) return Guide_Step::close_menu;
    return s;
}

Guide_Pointing First_Day_Guide::pointing(Guide_Step s) const {
    auto piece = [](const auto& handle) -> GameObject* { return handle ? &handle->game_object() : nullptr; };
    switch (s) {
    case Guide_Step::open_menu:
    case Guide_Step::close_menu: return tap_on(piece(kitchen.helper));
    case Guide_Step::plant_peas: return tap_on(kitchen.pea_card.get());
    case Guide_Step::plant_cabbage: return tap_on(kitchen.cabbage_card.get());
    case Guide_Step::plant_corn: return tap_on(kitchen.corn_card.get());
    case Guide_Step::corn_for_board: return tap_on(kitchen.cob_card.get());
    case Guide_Step::cut_corn: {
        Guide_Pointing p = tap_on(piece(kitchen.board));
        if (p.target) p.gesture = Guide_Gesture::hold;
        return p;
    }
    case Guide_Step::send_batch: return tap_on(kitchen.board ? kitchen.board->ShuTiao.get() : nullptr);
    case Guide_Step::make_wrap: return tap_on(piece(kitchen.maker));
    case Guide_Step::add_fillings: {
        Equipt_Item_Slot* slot = kitchen.slot_to_fire();
        return tap_on(slot ? &slot->game_object() : nullptr);
    }
    case Guide_Step::roll_wrap: {
        shawema* wrap = kitchen.open_wrap();
        return tap_on(wrap && wrap->IS_inite && !wrap->is_add_fill ? &wrap->game_object() : nullptr);
    }
    case Guide_Step::serve: {
        com_shawema* wrap = kitchen.ready_shawarma(world());
        Zombie_Base* customer = kitchen.waiting_customer(world());
        if (!wrap || !customer) return {};
        return Guide_Kitchen::hand_over(*wrap, *customer);
    }
    case Guide_Step::collect_coins: return kitchen.sweep_over_coins(world());
    // The hand asks for the button that opens the shop (the day starts when the player says
    // so), from the side: from above it would hide the line.
    case Guide_Step::well_done: {
        Guide_Pointing p = tap_on(finish_button.get());
        p.from_the_side = true;
        // On the button's right end, clear of most of its label.
        if (const auto* face = p.target ? p.target->get_component<engine::ui::Widget>() : nullptr) {
            const engine::Rect r = face->local_rect();
            const engine::Vec2 end = p.target->local_to_world().apply({r.x + r.w * side_press_share, r.y + r.h / 2});
            p.from = p.to = {end.x, end.y, 0};
        }
        return p;
    }
    }
    return {};
}

// ---- what it shows ----

engine::TextArgs First_Day_Guide::step_count(Guide_Step shown, Guide_Step walked) {
    // Steps ahead that the kitchen has already done (the helper brings the board its corn by
    // itself) will never show: they are left out of the count from the start.
    for (int place = furthest_shown_ + 1; place < guide_step_count; ++place)
        if (preparation(walk_order[place]) && done(walk_order[place])) left_out_[place] = true;

    int place = walk_place(shown);
    if (menu_prompt(shown) && place < furthest_shown_) {
        // A detour to the menu: it counts as the step it leads back to.
        place = walk_place(walked);
    } else if (place > furthest_shown_) {
        // Steps passed over without being shown were done before their turn.
        for (int skipped = furthest_shown_ + 1; skipped < place; ++skipped) left_out_[skipped] = true;
        furthest_shown_ = place;
        left_out_[place] = false;
    }
    const int n = 1 + static_cast<int>(std::count(left_out_.begin(), left_out_.begin() + place, false));
    const int total = guide_step_count - static_cast<int>(std::count(left_out_.begin(), left_out_.end(), true));
    return {{"n", std::to_string(n)}, {"total", std::to_string(total)}};
}

void First_Day_Guide::show(Guide_Step s, Guide_Step walked, const Guide_Pointing& p) {
    point_at(p);
    const Guide_Line& line = lines[static_cast<std::size_t>(s)];
    const engine::TextId& text = s == Guide_Step::make_wrap && kitchen.served_a_line(world()) && !again.empty() ? again
                                 : p.gesture == Guide_Gesture::none && !line.waiting.empty()                    ? line.waiting
                                                                                                                : line.doing;
    if (engine::ui::Text* t = line_text.get()) t->show(text);
    if (engine::ui::Text* c = count_text.get()) c->show(count_format, step_count(s, walked));
    is_speaking = true;

    const bool last = s == Guide_Step::well_done;
    show_object(finish_button, last);
    show_object(skip_button, !last);
    if (s != shown_ || !shown_once_) {
        shown_ = s;
        shown_once_ = true;
        hand_clock_ = 0;
        world().log().debug("first-day guide: " + std::string(enum_name(s)));
    }
}

// ---- the coach ----

void First_Day_Guide::coach_frame() {
    const Game_Manager* day = Game_Manager::Instance.get();
    // A panel up (the pause, the day's end, a question) stands the day still: the coach waits
    // behind it, and has nothing more to say once the day is over.
    if (!day || day->is_over || world().time().time_scale() <= 0) return fall_quiet();
    const std::optional<Coach_Advice> a = coach.update(kitchen, world());
    stopped_hints.clear();
    for (int h = 0; h < coach_hint_count; ++h)
        if (coach.stopped(static_cast<Coach_Hint>(h))) stopped_hints.push_back(static_cast<Coach_Hint>(h));
    if (!a) return fall_quiet();
    show_advice(*a);
    move_hand(a->pointing);
}

void First_Day_Guide::show_advice(const Coach_Advice& a) {
    point_at(a.pointing);
    hint = a.hint;
    const engine::TextId& text = a.menu == Coach_Menu::open    ? advice_open_menu
                                 : a.menu == Coach_Menu::close ? advice_close_menu
                                                               : advice[static_cast<std::size_t>(a.hint)];
    if (engine::ui::Text* t = line_text.get()) t->show(text);
    if (engine::ui::Text* c = count_text.get(); c && !c->text.empty()) c->show({});
    show_object(bubble, true);
    show_object(finish_button, false);
    show_object(skip_button, true);
    is_speaking = true;
    const std::string on = std::string(enum_name(a.hint)) + (a.menu == Coach_Menu::as_is ? "" : "/menu");
    if (on != hand_on_) {
        hand_on_ = on;
        hand_clock_ = 0;
        world().log().debug("first-day coach: " + on);
    }
}

void First_Day_Guide::fall_quiet() {
    point_at({});
    is_speaking = false;
    hand_on_.clear();
    show_object(hand, false);
    show_object(bubble, false);
}

// ---- the hand ----

void First_Day_Guide::point_at(const Guide_Pointing& p) {
    gesture = p.gesture;
    pointing_at = p.target ? p.target->name() : std::string();
    drag_to = p.drop_name;
    hand_from = p.from;
    hand_to = p.to;
}

void First_Day_Guide::move_hand(const Guide_Pointing& p) {
    GameObject* h = hand.get();
    if (!h) return;
    const bool visible = p.gesture != Guide_Gesture::none;
    if (h->active_self() != visible) h->set_active(visible);
    if (!visible) return;
    hand_clock_ += world().time().delta_time();
    motion.place(*h, p, hand_clock_);
}

void First_Day_Guide::fields(engine::Fields& f) {
    f("helper", kitchen.helper)("menu", kitchen.menu)("pea_card", kitchen.pea_card)("cabbage_card", kitchen.cabbage_card);
    f("corn_card", kitchen.corn_card)("cob_card", kitchen.cob_card)("pea_slot", kitchen.pea_slot)("cabbage_slot",
                                                                                                  kitchen.cabbage_slot);
    f("corn_slot", kitchen.corn_slot)("tortilla_slot", kitchen.tortilla_slot)("board", kitchen.board)("maker", kitchen.maker);
    f("counter", kitchen.counter)("hand", hand)("bubble", bubble)("line_text", line_text)("count_text", count_text);
    f("skip_button", skip_button)("finish_button", finish_button)("count_format", count_format)("again", again);
    f("advice_open_menu", advice_open_menu)("advice_close_menu", advice_close_menu);
    f("hesitation_seconds", coach.hesitation_seconds)("about_to_leave", coach.about_to_leave)("stop_after_own",
                                                                                              coach.stop_after_own);
    f("coins_wait_seconds", coach.coins_wait_seconds)("sweep_seconds_left", coach.sweep_seconds_left);
    motion.fields(f);
    f("is_running", is_running)("is_coaching", is_coaching)("is_speaking", is_speaking)("step", step)("hint", hint);
    f("stopped_hints", stopped_hints)("gesture", gesture)("pointing_at", pointing_at)("drag_to", drag_to);
    f("hand_from", hand_from)("hand_to", hand_to);
}
