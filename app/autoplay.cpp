// How the autoplayer plays. Each frame it first watches (who arrived, who left angry, whether the
// day is over); then, when its hand is free, it picks the most useful thing a player would do
// next, in this order:
//   1. sweep the coins that have landed on the counter;
//   2. hand a finished shawarma to the customer it suits best (a burnt one goes to the bin);
//   3. hand over the garlic, sun-shrooms and drinks the orders ask for;
//   4. work on the open wrap: fire the fillings its order wants, then roll it;
//   5. start a wrap when an order is waiting for one; pour a drink when one is wanted;
//   6. restock: plant what a slot runs out of, cut and fry corn for the tortilla slot, refill the
//      garlic and sun-shrooms.
// Everything it reads is on the screen for a player too: orders in the bubbles, stocks in the
// slots, what lies on the grill and the table, the coins.
#include "app/autoplay.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/world.h"
#include "engine/physics/collider2d.h"
#include "game/customers/zombie_base.h"
#include "game/day/game_manager.h"
#include "game/input/input_contol.h"
#include "game/kitchen/com_shawema.h"
#include "game/kitchen/equip_cuttable.h"
#include "game/kitchen/equipment_manager.h"
#include "game/kitchen/equipt_item_slot.h"
#include "game/kitchen/plan_menu.h"
#include "game/kitchen/shawema.h"
#include "game/kitchen/shawema_manager.h"
#include "game/progress/progress_accessor.h"
#include "game/spawn/coin.h"
#include "game/stations/dashuan_contain.h"
#include "game/stations/equip_water_match.h"
#include "game/stations/equipt_sume_cook.h"
#include "game/stations/food_info.h"

namespace app {

namespace {

using engine::Vec3;

/// Where to let go of something for `customer`: the middle of its body's collider.
Vec3 drop_point(const Zombie_Base& customer) {
    if (auto* body = customer.game_object().get_component<engine::Collider2D>()) {
        engine::Vec2 c = body->world_shape().centre;
        return {c.x, c.y, 0};
    }
    return customer.game_object().position() + Vec3{0, 0.9f, 0};
}

bool active(const engine::GameObject* o) { return o && o->active_in_hierarchy(); }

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
            if (line.food_name == food_type::沙威玛 && line.is_unfill_shawema && line.unfill != creat_Item::Null) return line.unfill;
    return creat_Item::Null;
}

/// Finished shawarmas a player can pick up: on the table, or on the grill once grilled (and the
/// burnt ones, which go to the bin).
std::vector<com_shawema*> finished_shawarmas(engine::World& world) {
    std::vector<com_shawema*> out;
    for (com_shawema* s : world.find_objects_of_type<com_shawema>()) {
        if (s->is_drag || s->is_frezon) continue;
        if (s->is_hit && !s->hit_state && !s->is_burnt) continue;  // still raw on the grill
        out.push_back(s);
    }
    return out;
}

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
        today_ = {};
        day_length_ = 0;
        day_reported_ = false;
    }
    if (!day) return;
    if (day_length_ == 0 || day->game_time > day_length_) day_length_ = day->game_time;
    watch_customers();
    if (day->is_over && !day_reported_) finish_day();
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
    today_.day = day.cur_day;
    today_.served = day.Consumer_count;
    today_.takings = day.coin_count;
    if (auto* record = System_ArchiveData_StoreData::Instance()) today_.balance = record->GetData_currentCoins();
    reports_.push_back(today_);
    if (on_day_end) on_day_end(today_);
    hand_.cancel();
}

bool Autoplayer::press_named(const char* name) {
    engine::GameObject* o = world_.find(name);
    if (!active(o)) return false;
    hand_.tap(o->position());
    return true;
}

void Autoplayer::think() {
    const std::string& scene = world_.active_scene();
    if (scene == "menu_scene") return think_menu();
    if (scene == "game_play") return think_kitchen();
    if (scene == "Store") {
        press_named("BackButton");
        return;
    }
}

void Autoplayer::think_menu() {
    if (!press_named("ContinueButton") && !press_named("NewGameButton")) hand_.rest(0.2f);
}

void Autoplayer::think_kitchen() {
    Game_Manager* day = Game_Manager::Instance.get();
    if (!day) return hand_.rest(0.1f);
    if (day->is_over) {
        if (day_reported_ && !done()) {
            if (!press_named("NextDayButton")) hand_.rest(0.2f);
        }
        return;
    }
    if (sweep_coins() || hand_over_ready_food() || hand_over_sides() || work_on_the_wrap() || start_a_wrap() || pour_drinks() ||
        restock())
        return;
    hand_.rest(0.1f);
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
    for (com_shawema* s : finished_shawarmas(world_)) {
        if (s->is_burnt) {
            Vec3 from = s->game_object().position();
            hand_.drag(from, from + Vec3{0, -1.0f, 0});
            return true;
        }
        // The customer it suits best: one whose refusal is exactly what this wrap lacks, else
        // any customer with an open shawarma line.
        std::vector<creat_Item> missing = missing_fillings(*s, line->max_fill_item);
        Zombie_Base* best = nullptr;
        for (Zombie_Base* z : waiting_customers(world_)) {
            if (open_shawarma_lines(*z) == 0) continue;
            bool honoured = missing.size() == 1 && std::any_of(z->order_menu.begin(), z->order_menu.end(), [&](const food_Item& l) {
                                return l.food_name == food_type::沙威玛 && l.is_unfill_shawema && l.unfill == missing[0];
                            });
            if (!best || honoured) best = z;
            if (honoured) break;
        }
        if (!best) continue;
        hand_.drag(s->game_object().position(), drop_point(*best), 0.3f);
        return true;
    }
    return false;
}

bool Autoplayer::hand_over_sides() {
    for (Zombie_Base* z : waiting_customers(world_)) {
        for (const food_Item& line : z->order_menu) {
            if (line.food_name != food_type::大蒜 && line.food_name != food_type::阳光菇 && line.food_name != food_type::饮料) continue;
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

bool Autoplayer::pour_drinks() {
    auto* machine = world_.find_object_of_type<Equip_Water_match>();
    if (!machine || !machine->isActive || machine->is_Frezon || machine->is_fire) return false;
    // A drink is wanted that no full cup answers yet.
    bool wanted = false;
    for (Zombie_Base* z : waiting_customers(world_))
        for (const food_Item& line : z->order_menu) wanted = wanted || line.food_name == food_type::饮料;
    if (!wanted) return false;
    for (Food_Info* cup : world_.find_objects_of_type<Food_Info>())
        if (cup->type == food_type::饮料 && cup->inpute && cup->inpute->Can_Drag) return false;
    if (set_menu_open(false)) return true;
    if (!machine->had_caco_Cup && !machine->is_auto) return press_named("CupStack");
    hand_.hold(machine->game_object().position(), machine->fill_time * 1.6f + 0.2f);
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
    if (set_menu_open(false)) return true;
    creat_Item refused = wanted_refusal(world_);
    for (Equipt_Item_Slot* slot : world_.find_objects_of_type<Equipt_Item_Slot>()) {
        if (!slot->isActive || slot->is_Frezon || slot->is_fire) continue;
        creat_Item f = slot->fill_Object;
        if (f == refused || wrap->Complite_Items.count(f) || slot->Itme_Count <= 0) continue;
        hand_.tap(slot->game_object().position());
        hand_.rest(0.05f);
        return true;
    }
    hand_.tap(wrap->game_object().position());
    hand_.rest(0.1f);
    return true;
}

bool Autoplayer::start_a_wrap() {
    auto* line = Shawema_Manager::Instance.get();
    if (!line || line->On_Creat_Shawema || line->Auto_add_shawema) return false;
    int wanted = 0;
    for (Zombie_Base* z : waiting_customers(world_)) wanted += open_shawarma_lines(*z);
    int made = static_cast<int>(world_.find_objects_of_type<com_shawema>().size());
    if (wanted <= made || made >= line->Max_Complite_Shawema) return false;
    return press_named("圆饼");
}

bool Autoplayer::restock() {
    // What the slots run short of: a filling to plant, or corn for the board (which the fryer
    // turns into tortilla pieces). Plants and corn are ordered from the planting menu.
    std::vector<const char*> orders;
    Equip_Cuttable* board = world_.find_object_of_type<Equip_Cuttable>();
    for (Equipt_Item_Slot* slot : world_.find_objects_of_type<Equipt_Item_Slot>()) {
        if (!slot->isActive || slot->is_auto || slot->Itme_Count > 2 || slot->is_Frezon || slot->is_fire) continue;
        if (slot->fill_Object == creat_Item::玉米饼) {
            if (!board || board->is_auto || !board->isActive) continue;
            // Cut the corn that lies on the board first: the fried batch will not go while it does.
            if (board->had_Yumi) {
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
            orders.push_back("玉米棒");
            continue;
        }
        if (slot->plan_is_play()) continue;
        orders.push_back(slot->fill_Object == creat_Item::豌豆 ? "豌豆" : slot->fill_Object == creat_Item::玉米 ? "玉米" : "卷心菜");
    }
    // Garlic and sun-shrooms come from the menu too, until the helper refills them by itself.
    if (auto* garlic = world_.find_object_of_type<Dashuan_Contain>(); garlic && garlic->isActive && garlic->item_count == 0)
        orders.push_back("补大蒜");
    if (auto* grill = world_.find_object_of_type<Equipt_Sume_Cook>(); grill && grill->isActive && grill->item_count == 0)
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
