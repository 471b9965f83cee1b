// How the autoplayer plays. Each frame it first watches (who arrived, who left angry, whether the
// day is over); then, when its hand is free, it picks the most useful thing a player would do
// next, in this order:
//   0. beat the troublemakers (the coin thief, a basketball on the glass, a jumper on a slot) and
//      rescue frozen or burning equipment;
//   1. sweep the coins that have landed on the counter;
//   2. hand a finished shawarma to the customer it suits best (a burnt one goes to the bin);
//   3. hand over the garlic, sun-shrooms and drinks the orders ask for;
//   4. work on the open wrap: fire the fillings its order wants, then roll it;
//   5. start a wrap when an order is waiting for one; pour a drink when one is wanted (and one
//      ahead of the orders when nothing else is to do);
//   6. restock: plant what a slot runs out of, cut and fry corn for the tortilla slot, refill the
//      garlic and sun-shrooms.
// Everything it reads is on the screen for a player too: orders in the bubbles (the boss's head
// counts as one more customer with a large order, who takes any wrap), stocks in the slots, what
// lies on the grill and the table, the coins, the troublemakers and the damaged pieces, and in
// the store the prices, the balance and which button is picked.
//
// Once it owns the garlic container, the sun-shroom grill and the drink machine, it takes the
// menu's boss challenge once, and plays the boss day through: the head is one more customer.
//
// Between days it shops. When the day's end panel comes up and the balance pays for the next
// step on its shopping list (kShoppingList), it goes to the store, buys steps in the list's order
// for as long as the balance pays for the next one, and goes back through the menu to the next
// day. It never skips ahead to something cheaper: the list is an order of worth, not of price.
#include "app/autoplay.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/physics/collider2d.h"
#include "engine/world/world.h"
#include "game/customers/troublemakers.h"
#include "game/customers/zombie_base.h"
#include "game/customers/zombie_king.h"
#include "game/customers/zombie_manager.h"
#include "game/day/game_manager.h"
#include "game/input/input_contol.h"
#include "game/kitchen/com_shawema.h"
#include "game/kitchen/equip_cuttable.h"
#include "game/kitchen/equip_lajiao_shas.h"
#include "game/kitchen/equipment_cook_slot.h"
#include "game/kitchen/equipment_manager.h"
#include "game/kitchen/equipt_bromm.h"
#include "game/kitchen/equipt_item_slot.h"
#include "game/kitchen/plan_menu.h"
#include "game/kitchen/shawema.h"
#include "game/kitchen/shawema_manager.h"
#include "game/progress/progress_accessor.h"
#include "game/progress/store_step.h"
#include "game/serving/food_info.h"
#include "game/spawn/coin.h"
#include "game/stations/dashuan_contain.h"
#include "game/stations/equip_water_match.h"
#include "game/stations/equipt_sume_cook.h"
#include "game/store/ui_store.h"
#include "game/store/ui_store_button.h"

namespace app {

std::string Autoplayer::DayReport::line() const {
    std::string purchases;
    for (const Purchase& p : bought)
        purchases += (purchases.empty() ? "; bought " : ", ") + p.item + " level " + std::to_string(p.level) + " for " +
                     std::to_string(p.price);
    const std::string late = too_late > 0 ? "; " + std::to_string(too_late) + " came too late to serve" : "";
    const std::string boss = boss_day ? (boss_won ? "; boss day, won" : "; boss day, lost") : "";
    const std::string troublemakers =
        thieves > 0 ? "; thieves " + std::to_string(thieves_beaten) + " of " + std::to_string(thieves) + " beaten" : "";
    return "day " + std::to_string(day) + ": " + std::to_string(arrived) + " customers arrived, " + std::to_string(served) +
           " served, " + std::to_string(angry) + " angry; takings " + std::to_string(takings) + ", balance " +
           std::to_string(balance) + boss + troublemakers + late + purchases;
}

namespace {

using engine::Vec3;

/// One step of the shopping list: the item and the stored level that step brings it to.
struct ShoppingStep {
    Equipment_Name item;
    int level;
};

/// What to buy, in order. First the cheap steps that take a chore off the hands (wraps made by
/// themselves, a faster pea plant, corn cut by itself); then the grill, which adds 3 coins to every
/// wrap; then garlic and drinks, each a new line on the bill; then the pea plant that shoots by
/// itself and the helper who plants corn and cabbage by himself; the sun-shroom grill once the
/// helper can be raised to refill it; then the second steps. The chili shaker comes last: its sauce
/// is worth 2 coins a wrap but costs one more gesture per wrap, and it spaces the customers out.
constexpr ShoppingStep kShoppingList[] = {
    {Equipment_Name::圆饼, 1},       {Equipment_Name::豌豆槽, 1}, {Equipment_Name::菜板, 1},   {Equipment_Name::烤盘, 1},
    {Equipment_Name::大蒜, 1},       {Equipment_Name::饮料机, 1}, {Equipment_Name::豌豆槽, 2}, {Equipment_Name::Bromm, 1},
    {Equipment_Name::阳光菇烤架, 1}, {Equipment_Name::Bromm, 2},  {Equipment_Name::饮料机, 2}, {Equipment_Name::阳光菇烤架, 2},
    {Equipment_Name::辣椒, 1},
};

/// Seconds an open wrap that lacks more than one filling waits for the slots to fill again.
constexpr float kWrapWaitSeconds = 3;

const StroeItemData* find_item(const ArchiveData_StoreData& record, Equipment_Name name) {
    for (const StroeItemData& item : record.shopItems)
        if (item.name == name) return &item;
    return nullptr;
}

bool reached(const StroeItemData& item, int level) { return item.isPurchased && item.itemLevel >= level; }

/// The first step of the list still to take (skipping what the record cannot sell), with its
/// price; nothing once the list is done.
std::optional<std::pair<ShoppingStep, int>> next_step(const ArchiveData_StoreData& record) {
    for (const ShoppingStep& step : kShoppingList) {
        const StroeItemData* item = find_item(record, step.item);
        if (!item || reached(*item, step.level)) continue;
        if (std::optional<Store_Step> next = next_store_step(*item)) return std::pair{step, next->price};
    }
    return std::nullopt;
}

/// Where to let go of something for `customer`: the middle of its body's collider.
Vec3 drop_point(const engine::GameObject& customer) {
    if (auto* body = customer.get_component<engine::Collider2D>()) {
        engine::Vec2 c = body->world_shape().centre;
        return {c.x, c.y, 0};
    }
    return customer.position() + Vec3{0, 0.9f, 0};
}
Vec3 drop_point(const Zombie_Base& customer) { return drop_point(customer.game_object()); }

/// The boss's head while it waits for its order, or null.
king_head_anim_trigger* head_taking_orders(engine::World& world) {
    for (king_head_anim_trigger* head : world.find_objects_of_type<king_head_anim_trigger>())
        if (!head->is_complite_order && !head->is_over && head->food_cavans && head->food_cavans->active_in_hierarchy() &&
            head->open_lines() > 0)
            return head;
    return nullptr;
}

int open_lines_of(const std::vector<food_Item>& order, food_type kind) {
    return static_cast<int>(
        std::count_if(order.begin(), order.end(), [kind](const food_Item& line) { return line.food_name == kind; }));
}

bool active(const engine::GameObject* o) { return o && o->active_in_hierarchy(); }

/// The middle of what a press on `object` reaches: its press area, which may sit off its pivot
/// (the drink machine's is over its body, well above its foot).
Vec3 press_point(const engine::GameObject& object) {
    const input_contol* control = object.get_component<input_contol>();
    const engine::Vec2 centre = control ? control->trigger_center : engine::Vec2{};
    return object.position() + Vec3{centre.x, centre.y, 0};
}

/// The customers at the counter whose order is open.
std::vector<Zombie_Base*> waiting_customers(engine::World& world) {
    std::vector<Zombie_Base*> out;
    for (Zombie_Base* z : world.find_objects_of_type<Zombie_Base>())
        if (z->Is_Wait && !z->is_Argue && !z->is_Paying) out.push_back(z);
    return out;
}

int open_shawarma_lines(const Zombie_Base& z) {
    return static_cast<int>(std::count_if(z.order_menu.begin(), z.order_menu.end(),
                                          [](const food_Item& line) { return line.food_name == food_type::沙威玛; }));
}

/// The filling the next wrap should leave out: the refusal of the first open line that has one
/// and no finished shawarma yet to answer it; none when every open line is plain.
creat_Item wanted_refusal(engine::World& world) {
    for (Zombie_Base* z : waiting_customers(world))
        for (const food_Item& line : z->order_menu)
            if (line.food_name == food_type::沙威玛 && line.is_unfill_shawema && line.unfill != creat_Item::Null)
                return line.unfill;
    return creat_Item::Null;
}

/// Finished shawarmas a player can pick up: on the table, or on the grill once grilled (and the
/// burnt ones, which go to the bin); with `raw_too`, also those still grilling.
std::vector<com_shawema*> finished_shawarmas(engine::World& world, bool raw_too) {
    std::vector<com_shawema*> out;
    for (com_shawema* s : world.find_objects_of_type<com_shawema>()) {
        if (s->is_drag || s->is_frezon || s->on_the_way) continue;
        if (s->is_hit && !s->hit_state && !s->is_burnt && !raw_too) continue;
        out.push_back(s);
    }
    return out;
}

/// How far a customer's patience has run, 0..1.
float impatience(const Zombie_Base& z) { return z.Max_argue_Value > 0 ? z.Cur_argue_Value / z.Max_argue_Value : 0; }

/// Past this share of a customer's patience, or this close to closing time, a shawarma goes from
/// the grill before it is grilled: a raw one pays less, a customer lost pays nothing.
constexpr float kRushImpatience = 0.6f;
constexpr int kRushSecondsLeft = 12;
/// A customer who reaches the counter this close to closing time cannot be served by anyone.
constexpr int kTooLateSecondsLeft = 2;
/// No shawarma is made ahead of an order this close to closing time.
constexpr int kMakeAheadSecondsLeft = 25;

/// The fillings a wrap lacks, given the day's full list.
std::vector<creat_Item> missing_fillings(const com_shawema& s, const std::vector<creat_Item>& full) {
    std::vector<creat_Item> missing;
    for (creat_Item f : full)
        if (std::find(s.added_item.begin(), s.added_item.end(), f) == s.added_item.end()) missing.push_back(f);
    return missing;
}

}  // namespace

Autoplayer::Autoplayer(engine::World& world, int days) : world_(world), hand_(world), days_(days) {}

float Autoplayer::day_progress() const {
    auto* day = Game_Manager::Instance.get();
    if (!day || day_length_ <= 0) return 0;
    return std::clamp(1.0f - static_cast<float>(day->game_time) / static_cast<float>(day_length_), 0.0f, 1.0f);
}

void Autoplayer::before_frame() {
    if (hand_.idle() && !done()) think();
    hand_.before_frame();
}

void Autoplayer::after_frame() {
    Game_Manager* day = Game_Manager::Instance.get();
    if (day != day_manager_.get()) {
        // A new scene: a new day (or none, in the menu).
        day_manager_ = engine::Ref<Game_Manager>(day);
        waiting_.clear();
        angry_.clear();
        thieves_.clear();
        today_ = {};
        day_length_ = 0;
        day_reported_ = false;
    }
    if (!day) return;
    if (day_length_ == 0 || day->game_time > day_length_) day_length_ = day->game_time;
    watch_customers();
    watch_thieves();
    if (day->is_over && !day_reported_) finish_day();
}

void Autoplayer::watch_thieves() {
    for (Zombie_Thief* thief : world_.find_objects_of_type<Zombie_Thief>()) {
        const bool seen = std::any_of(thieves_.begin(), thieves_.end(), [thief](const auto& t) { return t.get() == thief; });
        if (thief->is_inite && !thief->is_dead && !seen) {
            thieves_.emplace_back(thief);
            ++today_.thieves;
        }
        // Beaten: it drops its loot (or leaves at once with none) before it has walked away.
        if (seen && thief->is_dead && thief->Cur_health <= 0) {
            ++today_.thieves_beaten;
            std::erase_if(thieves_, [thief](const auto& t) { return t.get() == thief; });
        } else if (seen && !thief->is_inite) {
            std::erase_if(thieves_, [thief](const auto& t) { return t.get() == thief; });
        }
    }
    std::erase_if(thieves_, [](const engine::Ref<Zombie_Thief>& t) { return !t; });
}

void Autoplayer::watch_customers() {
    std::erase_if(waiting_, [](const engine::Ref<Zombie_Base>& z) { return !z || !z->Is_Wait; });
    // Back in its pool, a customer leaves these handles empty; its next visit is counted afresh.
    std::erase_if(angry_, [](const engine::Ref<Zombie_Base>& z) { return !z; });
    for (Zombie_Base* z : world_.find_objects_of_type<Zombie_Base>()) {
        bool seen = std::any_of(waiting_.begin(), waiting_.end(), [z](const auto& w) { return w.get() == z; });
        if (z->Is_Wait && !seen) {
            waiting_.emplace_back(z);
            ++today_.arrived;
            if (const Game_Manager* day = Game_Manager::Instance.get(); day && day->game_time <= kTooLateSecondsLeft)
                ++today_.too_late;
        }
        bool counted = std::any_of(angry_.begin(), angry_.end(), [z](const auto& w) { return w.get() == z; });
        if (z->is_Argue && !counted) {
            angry_.emplace_back(z);
            ++today_.angry;
        }
        if (!z->is_Argue && counted) std::erase_if(angry_, [z](const auto& w) { return w.get() == z; });
    }
}

void Autoplayer::finish_day() {
    Game_Manager& day = *Game_Manager::Instance;
    day_reported_ = true;
    reported_at_ = world_.time().unscaled_time();
    today_.day = day.cur_day;
    today_.served = day.Consumer_count;
    today_.takings = day.coin_count;
    System_ArchiveData_StoreData* record = System_ArchiveData_StoreData::Instance();
    if (record) today_.balance = record->GetData_currentCoins();
    if (const Zombie_Manager* spawner = Zombie_Manager::Instance.get()) today_.boss_day = spawner->is_zombie_king;
    today_.boss_won = today_.boss_day && day.wine_panel && day.wine_panel->active_in_hierarchy();
    hand_.cancel();
    // A day whose end could not be saved is as far as it goes: every day played after it would be
    // lost with it.
    if (record && !record->retry_pending_save()) {
        stopped_unsaved_ = true;
        report(today_);
        return;
    }
    // The last day asked for ends at its panel; any other goes shopping when the next step is paid for.
    const bool more_days = static_cast<int>(reports_.size()) + 1 < days_;
    const auto step = record && more_days ? next_step(record->LoadData()) : std::nullopt;
    if (step && step->second <= today_.balance) {
        shopping_ = today_;
        return;
    }
    report(today_);
}

void Autoplayer::report(DayReport day) {
    reports_.push_back(std::move(day));
    if (on_day_end) on_day_end(reports_.back());
}

bool Autoplayer::press_named(const char* name) {
    engine::GameObject* o = world_.find(name);
    if (!active(o)) return false;
    hand_.tap(o->position());
    return true;
}

void Autoplayer::think() {
    // The notice of a save trouble covers the scene and takes every press: read, and closed, as a
    // player would.
    if (press_named("SaveNoticeOkButton")) return hand_.rest(0.3f);
    const std::string& scene = world_.active_scene();
    if (scene == "menu_scene") return think_menu();
    if (scene == "game_play") return think_kitchen();
    if (scene == "Store") return think_store();
}

void Autoplayer::think_store() {
    System_ArchiveData_StoreData* record = System_ArchiveData_StoreData::Instance();
    const ArchiveData_StoreData stored = record ? record->LoadData() : ArchiveData_StoreData{};
    if (confirming_ && shopping_) {
        // The confirm press has played out: the record tells whether it bought.
        const StroeItemData* item = find_item(stored, confirming_->item);
        const bool bought = item && reached(*item, confirming_->level);
        if (bought)
            shopping_->bought.push_back(
                {std::string(enum_name(item->name)), confirming_->level, confirming_->balance_before - stored.currentCoins});
        confirming_.reset();
        if (!bought) return leave_store();
    }
    const auto step = shopping_ ? next_step(stored) : std::nullopt;
    if (!step || step->second > stored.currentCoins) return leave_store();

    const UIStore* store = world_.find_object_of_type<UIStore>();
    const UIStroeButton* picked = store ? store->selected.get() : nullptr;
    if (!picked || picked->itemName != step->first.item) {
        if (!press_named(std::string(enum_name(step->first.item)).c_str())) return leave_store();
        hand_.rest(0.3f);
        return;
    }
    if (!press_named("ConfirmButton")) return leave_store();
    confirming_ = Confirming{step->first.item, step->first.level, stored.currentCoins};
    hand_.rest(0.3f);
}

void Autoplayer::leave_store() {
    if (shopping_) {
        report(std::move(*shopping_));
        shopping_.reset();
    }
    confirming_.reset();
    if (!press_named("BackButton")) hand_.rest(0.2f);
}

void Autoplayer::think_menu() {
    // Once it owns what the boss asks for, it takes the menu's boss challenge, once: the boss
    // clock would bring it only later.
    if (!took_boss_challenge_ && static_cast<int>(reports_.size()) + 1 < days_) {
        System_ArchiveData_StoreData* record = System_ArchiveData_StoreData::Instance();
        const ArchiveData_StoreData stored = record ? record->LoadData() : ArchiveData_StoreData{};
        bool ready = record != nullptr;
        for (Equipment_Name kind : {Equipment_Name::大蒜, Equipment_Name::阳光菇烤架, Equipment_Name::饮料机}) {
            const StroeItemData* item = find_item(stored, kind);
            ready = ready && item && reached(*item, 1);
        }
        if (ready && press_named("BossRunButton")) {
            took_boss_challenge_ = true;
            return;
        }
    }
    if (!press_named("ContinueButton") && !press_named("NewGameButton")) hand_.rest(0.2f);
}

void Autoplayer::think_kitchen() {
    Game_Manager* day = Game_Manager::Instance.get();
    if (!day) return hand_.rest(0.1f);
    if (day->is_over) {
        const bool panel_seen = world_.time().unscaled_time() - reported_at_ >= end_panel_seconds;
        if (day_reported_ && !done() && panel_seen) {
            if (!press_named(shopping_ ? "StoreButton" : "NextDayButton")) hand_.rest(0.2f);
        }
        return;
    }
    // The autoplayer knows the kitchen: it skips the first-day guide as a returning player would.
    if (day->is_guided && press_named("GuideSkip")) return;
    // It never pauses, but a window that lost the focus does: it resumes as a player would.
    if (day->pause_panel && day->pause_panel->active_self() && press_named("ResumeButton")) return;
    if (beat_troublemakers() || sweep_coins() || rescue_equipment() || hand_over_ready_food() || hand_over_sides() ||
        work_on_the_wrap() || start_a_wrap() || pour_drinks(false) || restock() || pour_drinks(true))
        return;
    hand_.rest(0.1f);
}

bool Autoplayer::beat_troublemakers() {
    for (Zombie_Thief* thief : world_.find_objects_of_type<Zombie_Thief>()) {
        if (!thief->is_inite || thief->is_dead) continue;
        // Where it will be a moment from now: it keeps walking while the hand comes down.
        const engine::Vec3 at = thief->game_object().position() + Vec3{-thief->speed * 0.05f, 0.9f, 0};
        if (set_menu_open(false)) return true;
        hand_.tap(at);
        hand_.rest(0.05f);
        return true;
    }
    for (Basketball* ball : world_.find_objects_of_type<Basketball>()) {
        if (ball->is_hit || !ball->an_ball || !active(ball->an_ball.get())) continue;
        hand_.tap(ball->an_ball->position());
        hand_.rest(0.1f);
        return true;
    }
    for (Zombie_Jump* jumper : world_.find_objects_of_type<Zombie_Jump>()) {
        if (jumper->isdead || jumper->istake || !jumper->iswait || !jumper->take_parent) continue;
        if (set_menu_open(false)) return true;
        hand_.tap(jumper->take_parent->position());
        hand_.rest(0.05f);
        return true;
    }
    return false;
}

bool Autoplayer::rescue_equipment() {
    auto* equipment = Equipment_Manager::Instance.get();
    if (!equipment) return false;
    for (const auto& handle : equipment->Has_equipment) {
        Equipment_Base* piece = handle.get();
        if (!piece || !piece->isActive || !(piece->is_fire || piece->is_Frezon)) continue;
        if (set_menu_open(false)) return true;
        hand_.tap(press_point(piece->game_object()));
        hand_.rest(0.05f);
        return true;
    }
    return false;
}

bool Autoplayer::sweep_coins() {
    float left = std::numeric_limits<float>::max(), right = std::numeric_limits<float>::lowest(), y = 0;
    int landed = 0;
    for (Coin* c : world_.find_objects_of_type<Coin>()) {
        if (!c->can_Get) continue;
        Vec3 p = c->game_object().position();
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        y += p.y;
        ++landed;
    }
    // Wait for a few to gather, or for any that have lain a while: one sweep takes them all.
    if (landed == 0) return false;
    y /= static_cast<float>(landed);
    hand_.drag({left - 0.3f, y, 0}, {right + 0.3f, y, 0}, std::max(0.15f, (right - left) * 0.04f));
    return true;
}

bool Autoplayer::hand_over_ready_food() {
    auto* line = Shawema_Manager::Instance.get();
    if (!line) return false;
    // The boss's head takes any wrap, raw or grilled: each one it gets is one line nearer the win.
    if (king_head_anim_trigger* head = head_taking_orders(world_);
        head && open_lines_of(head->order_menu, food_type::沙威玛) > 0) {
        for (com_shawema* s : finished_shawarmas(world_, true)) {
            const Vec3 from = s->game_object().position();
            if (s->is_burnt) {
                hand_.drag(from, from + Vec3{0, -1.0f, 0});
            } else {
                hand_.drag(from, drop_point(head->game_object()), 0.3f);
            }
            return true;
        }
    }
    const Game_Manager* day = Game_Manager::Instance.get();
    const bool closing = day && day->game_time <= kRushSecondsLeft;
    bool rush = closing;
    for (Zombie_Base* z : waiting_customers(world_))
        rush = rush || (open_shawarma_lines(*z) > 0 && impatience(*z) >= kRushImpatience);
    for (com_shawema* s : finished_shawarmas(world_, rush)) {
        if (s->is_burnt) {
            Vec3 from = s->game_object().position();
            hand_.drag(from, from + Vec3{0, -1.0f, 0});
            return true;
        }
        const bool raw = s->is_hit && !s->hit_state;
        // The customer it suits best: one whose refusal is exactly what this wrap lacks, else the
        // one who has waited longest. A raw one goes only to a customer who cannot wait for it.
        std::vector<creat_Item> missing = missing_fillings(*s, line->max_fill_item);
        Zombie_Base* best = nullptr;
        bool best_honoured = false;
        for (Zombie_Base* z : waiting_customers(world_)) {
            if (open_shawarma_lines(*z) == 0) continue;
            if (raw && !closing && impatience(*z) < kRushImpatience) continue;
            bool honoured =
                missing.size() == 1 && std::any_of(z->order_menu.begin(), z->order_menu.end(), [&](const food_Item& l) {
                    return l.food_name == food_type::沙威玛 && l.is_unfill_shawema && l.unfill == missing[0];
                });
            if (!best || (honoured && !best_honoured) || (honoured == best_honoured && impatience(*z) > impatience(*best)))
                best = z, best_honoured = honoured;
        }
        if (!best) continue;
        hand_.drag(s->game_object().position(), drop_point(*best), 0.3f);
        return true;
    }
    return false;
}

bool Autoplayer::hand_over_sides() {
    if (king_head_anim_trigger* head = head_taking_orders(world_)) {
        for (const food_Item& line : head->order_menu) {
            if (line.food_name != food_type::大蒜 && line.food_name != food_type::阳光菇 && line.food_name != food_type::饮料)
                continue;
            for (Food_Info* item : world_.find_objects_of_type<Food_Info>()) {
                if (item->type != line.food_name || item->isfrezon || !item->inpute || !item->inpute->Can_Drag) continue;
                if (line.food_name == food_type::饮料 && item->water != line.water_typ) continue;
                if (set_menu_open(false)) return true;
                hand_.drag(item->game_object().position(), drop_point(head->game_object()), 0.3f);
                return true;
            }
        }
    }
    for (Zombie_Base* z : waiting_customers(world_)) {
        for (const food_Item& line : z->order_menu) {
            if (line.food_name != food_type::大蒜 && line.food_name != food_type::阳光菇 && line.food_name != food_type::饮料)
                continue;
            for (Food_Info* item : world_.find_objects_of_type<Food_Info>()) {
                if (item->type != line.food_name || item->isfrezon || !item->inpute || !item->inpute->Can_Drag) continue;
                if (line.food_name == food_type::饮料 && item->water != line.water_typ) continue;
                if (set_menu_open(false)) return true;
                hand_.drag(item->game_object().position(), drop_point(*z), 0.3f);
                return true;
            }
        }
    }
    return false;
}

bool Autoplayer::pour_drinks(bool ahead) {
    auto* machine = world_.find_object_of_type<Equip_Water_match>();
    // A level-2 machine sets its cups and pours by itself.
    if (!machine || !machine->isActive || machine->is_Frezon || machine->is_fire || machine->is_auto) return false;
    // A drink is wanted that no full cup answers yet.
    bool wanted = false;
    for (Zombie_Base* z : waiting_customers(world_))
        for (const food_Item& line : z->order_menu) wanted = wanted || line.food_name == food_type::饮料;
    if (const king_head_anim_trigger* head = head_taking_orders(world_))
        wanted = wanted || open_lines_of(head->order_menu, food_type::饮料) > 0;
    if (!wanted && !ahead) return false;
    for (Food_Info* cup : world_.find_objects_of_type<Food_Info>())
        if (cup->type == food_type::饮料 && cup->inpute && cup->inpute->Can_Drag) return false;
    if (set_menu_open(false)) return true;
    if (!machine->had_caco_Cup && !machine->is_auto) return press_named("CupStack");
    hand_.hold(press_point(machine->game_object()), machine->fill_time * 1.6f + 0.2f);
    return true;
}

bool Autoplayer::work_on_the_wrap() {
    auto* line = Shawema_Manager::Instance.get();
    shawema* wrap = line ? line->On_Creat_Shawema.get() : nullptr;
    if (!wrap || !active(&wrap->game_object())) return false;
    if (!wrap->IS_inite || wrap->is_add_fill) {
        hand_.rest(0.05f);
        return true;
    }
    // What the wrap still lacks of the day's fillings, leaving out the one an order refuses.
    const creat_Item refused = wanted_refusal(world_);
    std::vector<creat_Item> lacking;
    for (creat_Item f : line->max_fill_item)
        if (f != refused && !wrap->Complite_Items.count(f)) lacking.push_back(f);
    auto lacks = [&](creat_Item f) { return std::find(lacking.begin(), lacking.end(), f) != lacking.end(); };

    for (Equipt_Item_Slot* slot : world_.find_objects_of_type<Equipt_Item_Slot>()) {
        if (!slot->isActive || slot->is_Frezon || slot->is_fire || !lacks(slot->fill_Object) || slot->Itme_Count <= 0) continue;
        if (set_menu_open(false)) return true;
        hand_.tap(slot->game_object().position());
        hand_.rest(0.05f);
        return true;
    }
    if (lacks(creat_Item::番茄酱)) {
        auto* shaker = world_.find_object_of_type<Equip_Lajiao_shas>();
        if (shaker && shaker->isActive && !shaker->is_play && !shaker->is_return && !shaker->is_Frezon && !shaker->is_fire) {
            if (set_menu_open(false)) return true;
            hand_.drag(shaker->game_object().position(), wrap->game_object().position(), 0.3f);
            hand_.rest(0.6f);
            return true;
        }
    }
    // Roll it for a customer who waits for a shawarma that nothing made answers yet, and not while
    // more than one filling is out of stock: a wrap that lacks fillings earns little or nothing,
    // so the slots are restocked first (an automatic flatbread maker always has a wrap out).
    if (shawarmas_to_make() <= 0) return false;
    if (lacking.size() > 1) {
        // Give the plants and the fryer a few seconds; a wrap that waits longer goes as it is.
        const float now = world_.time().time();
        if (waiting_wrap_.get() != wrap || waiting_lacks_ != lacking.size()) {
            waiting_wrap_ = engine::Ref<shawema>(wrap);
            waiting_lacks_ = lacking.size();
            waiting_since_ = now;
        }
        if (now - waiting_since_ < kWrapWaitSeconds) return false;
    }
    if (set_menu_open(false)) return true;
    hand_.tap(wrap->game_object().position());
    hand_.rest(0.1f);
    return true;
}

bool Autoplayer::start_a_wrap() {
    auto* line = Shawema_Manager::Instance.get();
    if (!line || line->On_Creat_Shawema || line->Auto_add_shawema) return false;
    const int made = static_cast<int>(world_.find_objects_of_type<com_shawema>().size());
    if (shawarmas_to_make() <= 0 || made >= line->Max_Complite_Shawema) return false;
    return press_named("圆饼");
}

int Autoplayer::shawarmas_to_make() const {
    int wanted = 0;
    for (Zombie_Base* z : waiting_customers(world_)) wanted += open_shawarma_lines(*z);
    if (const king_head_anim_trigger* head = head_taking_orders(world_))
        wanted += open_lines_of(head->order_menu, food_type::沙威玛);
    // With a grill, one more goes on ahead: the next customer's shawarma is grilling before he
    // asks, unless the day ends before anyone could come for it.
    const auto* grill = world_.find_object_of_type<Equipment_cook_slot>();
    const Game_Manager* day = Game_Manager::Instance.get();
    if (grill && grill->isActive && day && day->game_time > kMakeAheadSecondsLeft) ++wanted;
    return wanted - static_cast<int>(world_.find_objects_of_type<com_shawema>().size());
}

bool Autoplayer::restock() {
    // What the slots run short of: a filling to plant, or corn for the board (which the fryer
    // turns into tortilla pieces). Plants and corn are ordered from the planting menu.
    std::vector<const char*> orders;
    Equip_Cuttable* board = world_.find_object_of_type<Equip_Cuttable>();
    const Equipt_Bromm* helper = world_.find_object_of_type<Equipt_Bromm>();
    const bool self_planting = helper && helper->auto_fill_plan;
    for (Equipt_Item_Slot* slot : world_.find_objects_of_type<Equipt_Item_Slot>()) {
        if (!slot->isActive || slot->is_auto || slot->Itme_Count > 2 || slot->is_Frezon || slot->is_fire) continue;
        if (slot->fill_Object == creat_Item::玉米饼) {
            if (!board || !board->isActive) continue;
            // Cut the corn that lies on the board first (a self-cutting board does it alone): the
            // fried batch will not go while it does. The batch itself always wants a press.
            if (board->had_Yumi) {
                if (board->is_auto) continue;
                if (set_menu_open(false)) return true;
                hand_.hold(board->game_object().position(), board->Cut_time * (1 - board->cut_Value) + 0.2f);
                return true;
            }
            if (board->ShuTiao && active(board->ShuTiao.get())) {
                if (set_menu_open(false)) return true;
                hand_.tap(board->ShuTiao->position());
                hand_.rest(0.3f);
                return true;
            }
            if (!board->had_item) orders.push_back("玉米棒");
            continue;
        }
        if (slot->plan_is_play()) continue;
        // A raised helper plants corn and cabbage by himself and refuses orders for them.
        if (self_planting && slot->fill_Object != creat_Item::豌豆) continue;
        orders.push_back(slot->fill_Object == creat_Item::豌豆   ? "豌豆"
                         : slot->fill_Object == creat_Item::玉米 ? "玉米"
                                                                 : "卷心菜");
    }
    // Garlic and sun-shrooms come from the menu too, until the helper refills them by itself.
    const bool self_refilling = helper && helper->auto_fill_Food;
    if (auto* garlic = world_.find_object_of_type<Dashuan_Contain>();
        !self_refilling && garlic && garlic->isActive && garlic->item_count == 0)
        orders.push_back("补大蒜");
    if (auto* grill = world_.find_object_of_type<Equipt_Sume_Cook>();
        !self_refilling && grill && grill->isActive && grill->item_count == 0)
        orders.push_back("阳光菇");
    if (orders.empty()) return set_menu_open(false);
    if (set_menu_open(true)) return true;
    for (const char* order : orders)
        if (press_named(order)) return true;
    return false;
}

bool Autoplayer::set_menu_open(bool open) {
    Plan_Menu* menu = world_.find_object_of_type<Plan_Menu>();
    if (!menu || menu->is_show == open) return false;
    // The helper cook opens and closes the menu; it covers the shelf while open.
    if (!press_named("Bromm")) return false;
    hand_.rest(0.3f);
    return true;
}

}  // namespace app
