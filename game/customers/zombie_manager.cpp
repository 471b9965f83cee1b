#include "game/customers/zombie_manager.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "engine/core/fields.h"
#include "engine/tween/tween.h"
#include "engine/world/world.h"
#include "game/audio/audio_manager.h"
#include "game/customers/troublemakers.h"
#include "game/customers/zombie_base.h"
#include "game/kitchen/equipment_manager.h"
#include "game/kitchen/equipt_item_slot.h"
#include "game/kitchen/shawema_manager.h"
#include "game/progress/progress_accessor.h"
#include "game/spawn/pool_manager.h"
#include "game/spawn/spawn_manager.h"

namespace {

/// Seconds a customer takes to walk from the door to its point, and to walk off again.
constexpr float walk_in_seconds = 2.0f;
constexpr float walk_off_seconds = 3.0f;
/// Customers leave towards a spot this far above their container.
constexpr engine::Vec3 exit_offset{0, 0.8f, 0};
/// The flying thief lands this far from the coin spot, after this long in the air.
constexpr engine::Vec3 fly_thief_landing{-3, 0, 0};
constexpr float fly_thief_seconds = 2.0f;
/// Thieves come only in the first days, while the player still learns to sweep coins quickly.
constexpr int last_thief_day = 4;
/// When a thief's interval is up, one comes only on a draw of 0 out of 0..2: one time in three.
constexpr int thief_draw = 3;
/// Counter points: one more once the kitchen is big enough to serve four at a time.
constexpr int four_points_from_day = 15;
constexpr int early_counter_points = 3;
constexpr int late_counter_points = 4;
/// Seconds between customers with no slowing station placed, and what each placed one adds.
constexpr float base_spawn_seconds = 10;
constexpr float spawn_seconds_per_station = 2.5f;
/// Orders hold a shawarma and up to three side kinds: four order sizes share the hundred.
constexpr std::size_t order_sizes = 4;

}  // namespace

// ---- the day ----

void Zombie_Manager::inite_zombie_mana(int today, bool test_scene) {
    System_ArchiveData_StoreData* record = System_ArchiveData_StoreData::Instance();
    const int day = record ? record->get_day() : 0;

    const Equipment_Manager* equipment = Equipment_Manager::Instance.get();
    inite_spawn_cd(equipment ? equipment->spwan_zombie_level : 0);

    cur_day = today;
    if (record && !test_scene) decide_boss_day(*record);

    max_counter_Count = day < four_points_from_day ? early_counter_points : late_counter_points;
    last_spawn_time = world().time().time();
    Inite_Need_pool();
    inite_Counter_state();
    inite_zombie_rate(today);
    one_wrap_orders = !is_zombie_king && today >= 1 && today <= one_wrap_orders_through_day;
    restart_thief_clock();
    day_open_ = true;

    if (is_zombie_king) {
        world().log().debug("zombieking");
        if (King_zombie) King_zombie->set_active(true);
    }
}

// The boss comes on every day of a boss run from the menu; otherwise only once its clock has run
// out and the equipment that unlocks it stands in the kitchen. Without that equipment an expired
// clock is wound up by a day, so that the boss stays one day away until the equipment is placed.
void Zombie_Manager::decide_boss_day(System_ArchiveData_StoreData& record) {
    const Equipment_Manager* equipment = Equipment_Manager::Instance.get();
    auto make_boss_day = [&] { is_zombie_king = true; };

    if (record.is_zombieking) {
        make_boss_day();
        world().log().debug("zombie_time");
    } else if (equipment && equipment->had_zombie_king_equip) {
        if (record.get_zombie_clock() == 0)
            make_boss_day();
        else
            is_zombie_king = false;
    } else if (record.get_zombie_clock() == 0) {
        record.add_zombieking_clock(1);
    }
}

void Zombie_Manager::update() {
    if (!day_open_ || is_zombie_king) return;
    // While the first-day guide walks a new player through an order, the next customer waits
    // for the counter to be empty.
    if (is_guided && std::any_of(Counter_state.begin(), Counter_state.end(), [](const counter_point& p) { return p.is_emopty; }))
        return;
    Spawn_Zombie();
    if (is_event_zombie) thief_clock();
}

void Zombie_Manager::inite_spawn_cd(int spawn_level) { Spwan_CD = spawn_level * spawn_seconds_per_station + base_spawn_seconds; }

// ---- side foods ----

void Zombie_Manager::Inite_Need_pool() {
    need_list.clear();
    if (const Equipment_Manager* equipment = Equipment_Manager::Instance.get()) {
        for (const Equipment_Data& line : equipment->Test_list) {
            food_type kind = food_type::NUll;
            switch (line.Name) {
            case Equipment_Name::大蒜: kind = food_type::大蒜; break;
            case Equipment_Name::阳光菇烤架: kind = food_type::阳光菇; break;
            case Equipment_Name::饮料机: kind = food_type::饮料; break;
            default: break;
            }
            // A layout naming a station twice still offers its food once.
            if (kind != food_type::NUll && std::find(need_list.begin(), need_list.end(), kind) == need_list.end())
                need_list.push_back(kind);
        }
    }
    Get_food_Count_rate();
}

// With n side kinds an order holds at most 1 + n food kinds, so only the first n + 1 rates share
// the hundred.
void Zombie_Manager::Get_food_Count_rate() {
    food_Count_rate.assign(order_sizes, 0.0f);
    const std::array<float, order_sizes> rates{one_food_rate, two_food_rate, three_food_rate, four_food_rate};
    const std::size_t used = std::min<std::size_t>(need_list.size(), order_sizes - 1) + 1;
    float sum = 0;
    for (std::size_t k = 0; k < used; ++k) sum += rates[k];
    if (need_list.empty() || sum <= 0) {
        food_Count_rate[0] = 100;
        return;
    }
    for (std::size_t k = 0; k < used; ++k) food_Count_rate[k] = rates[k] * 100 / sum;
}

food_type Zombie_Manager::Get_Random_food() {
    if (need_list.empty()) return food_type::NUll;
    return need_list[world().random().range(0, static_cast<int>(need_list.size()))];
}

std::vector<food_type> Zombie_Manager::Get_need_list() const { return need_list; }

Todays_Menu Zombie_Manager::todays_menu() const {
    const Equipment_Manager* equipment = Equipment_Manager::Instance.get();
    return {need_list, equipment && equipment->water_mathci_lv_2};
}

// ---- counter points ----

void Zombie_Manager::inite_Counter_state() {
    Counter_state.clear();
    for (int i = 0; i < max_counter_Count; ++i) Counter_state.push_back({i, false});
}

engine::Vec3 Zombie_Manager::get_counter_point(int id) const {
    const engine::Vec3 origin = zero_point ? zero_point->position() : engine::Vec3{};
    return origin + engine::Vec3{id * Gap, 0, 0};
}

std::vector<int> Zombie_Manager::free_points() const {
    std::vector<int> free;
    for (const counter_point& point : Counter_state)
        if (!point.is_emopty) free.push_back(point.number);
    return free;
}

bool Zombie_Manager::has_free_point() const {
    return std::any_of(Counter_state.begin(), Counter_state.end(), [](const counter_point& p) { return !p.is_emopty; });
}

int Zombie_Manager::Get_emopty_point() {
    const std::vector<int> free = free_points();
    if (free.empty()) return 0;
    return free[world().random().range(0, static_cast<int>(free.size()))];
}

// ---- customer types ----

void Zombie_Manager::inite_zombie_rate(int day) {
    zombie_list.clear();
    if (!zombie_sheet) return;
    for (const zombie_data& row : zombie_sheet->zombie_Datas) {
        if (row.need_Days > day) continue;
        zombie_data today = row;
        today.spawn_rate = day_rate(row, day);
        zombie_list.push_back(today);
    }
}

// Ordinary customers keep their table weight; each special type gains a share of its own table
// weight per day past `up_rate_day`, up to a cap, so a long run grows livelier without the
// specials ever crowding out the ordinary trade. Always from the table's value: nothing carries
// over from one day to the next.
float Zombie_Manager::day_rate(const zombie_data& row, int day) const {
    if (row.zomb_type == zombie_type::普遍 || day <= up_rate_day || up_rate_value <= 0) return row.spawn_rate;
    const std::int64_t days_past = static_cast<std::int64_t>(day) - up_rate_day;
    const std::int64_t percent = std::min<std::int64_t>(days_past * up_rate_value, std::max(max_up_rate_value, 0));
    return row.spawn_rate * (1 + static_cast<float>(percent) / 100);
}

zombie_type Zombie_Manager::Random_zombie() { return Random_zombie(world().random().range(0, 100)); }

zombie_type Zombie_Manager::Random_zombie(int a) const {
    float sum = 0;
    for (const zombie_data& row : zombie_list) sum += row.spawn_rate;
    if (sum <= 0) return zombie_type::普遍;

    zombie_type chosen = zombie_type::普遍;
    float lower = 0;
    float previous_share = 0;
    for (const zombie_data& row : zombie_list) {
        const float share = 100 / sum * row.spawn_rate;
        lower += previous_share;
        if (lower < a && a < lower + share) chosen = row.zomb_type;
        previous_share = share;
    }
    return chosen;
}

// ---- customers ----

void Zombie_Manager::Spawn_Zombie() {
    const double now = world().time().time();
    const Equipment_Manager* equipment = Equipment_Manager::Instance.get();
    const float interval = Spwan_CD * (1 - (equipment ? equipment->Up_Spawn_CD_Rate : 0.0f));
    if (!(now > last_spawn_time + interval)) return;
    // Restarted before anything can fail, so that a full counter waits a whole interval again.
    last_spawn_time = now;

    const std::vector<int> free = free_points();
    if (free.empty()) return;
    const zombie_type type = Random_zombie();
    Spawn_Manager* spawner = Spawn_Manager::Instance.get();
    Zombie_Base* customer = spawner ? spawner->Spawn_Zombie<Zombie_Base>(type) : nullptr;
    if (!customer) return;

    const int point = free[world().random().range(0, static_cast<int>(free.size()))];
    Counter_state[point].is_emopty = true;
    customer->game_object().set_local_position({});
    customer->inite_Zombie(point);
    engine::Ref<Zombie_Base> walking(customer);
    world().tweens().move(customer->game_object(), get_counter_point(point), walk_in_seconds).on_complete([walking] {
        if (walking) walking->enter_shop();
    });
}

void Zombie_Manager::spawn_zombie_point(int point) {
    if (point < 0 || point >= static_cast<int>(Counter_state.size()) || Counter_state[point].is_emopty) return;
    const zombie_type type = Random_zombie();
    Spawn_Manager* spawner = Spawn_Manager::Instance.get();
    Zombie_Base* customer = spawner ? spawner->Spawn_Zombie<Zombie_Base>(type) : nullptr;
    if (!customer) return;

    counter_point& held = Counter_state[point];
    held.is_emopty = true;
    customer->game_object().set_position(get_counter_point(held.number));
    customer->inite_Zombie(held.number);
    customer->enter_shop();
}

// The point is freed as the customer turns to go, so the next one may already walk up to it.
void Zombie_Manager::return_Zombie(Zombie_Base& zombie, bool Update_Counter) {
    const Spawn_Manager* spawner = Spawn_Manager::Instance.get();
    const engine::GameObject* container = spawner ? spawner->zombiecontain.get() : nullptr;
    const engine::Vec3 exit = (container ? container->position() : zombie.game_object().position()) + exit_offset;
    engine::Ref<Zombie_Base> leaving(zombie);
    world().tweens().move(zombie.game_object(), exit, walk_off_seconds).on_complete([leaving] {
        Spawn_Manager* manager = Spawn_Manager::Instance.get();
        if (leaving && manager) manager->Return_Zombie(*leaving);
    });

    if (Update_Counter && zombie.on_number >= 0 && zombie.on_number < static_cast<int>(Counter_state.size()))
        Counter_state[zombie.on_number].is_emopty = false;
}

// ---- troublemakers ----

void Zombie_Manager::restart_thief_clock() {
    last_thief_CD = world().time().time();
    Spawn_thief_CD = world().random().range(spawn_rage.x, spawn_rage.y);
}

void Zombie_Manager::thief_clock() {
    if (Spawn_thief_CD == 0) restart_thief_clock();
    if (!(world().time().time() > last_thief_CD + Spawn_thief_CD)) return;
    if (world().random().range(0, thief_draw) == 0 && cur_day <= last_thief_day) spawn_Thief_Zombie();
    restart_thief_clock();
}

void Zombie_Manager::spawn_Thief_Zombie() {
    if (is_thiefing) return;
    engine::GameObject* taken = take_troublemaker(thief_zombie_obj, "thief");
    if (!taken) return;
    taken->set_position(thief_drop_coin + thief_entrance);
    if (Zombie_Thief* thief = taken->get_component<Zombie_Thief>()) thief->inite_thief();
    is_thiefing = true;
}

void Zombie_Manager::return_thief(engine::GameObject& thief) {
    return_troublemaker(thief);
    is_thiefing = false;
}

void Zombie_Manager::tank_spawn_thief(engine::Vec3 point) {
    restart_thief_clock();
    engine::GameObject* carrier = take_troublemaker(fly_thief_obj, "flying thief");
    if (!carrier) return;
    carrier->set_position(point);
    engine::Ref<Zombie_Manager> self(this);
    engine::Ref<engine::GameObject> landed(carrier);
    world().tweens().move(*carrier, thief_drop_coin + fly_thief_landing, fly_thief_seconds).on_complete([self, landed] {
        if (!self) return;
        if (landed) return_troublemaker(*landed);
        self->is_thiefing = false;
        self->spawn_Thief_Zombie();
    });
}

void Zombie_Manager::Spaw_Baseketball(engine::Vec3 point) {
    engine::GameObject* taken = take_troublemaker(basketball_obj, "basketball");
    if (!taken) return;
    taken->set_position(point);
    Basketball* ball = taken->get_component<Basketball>();
    if (ball) ball->inite_basketball();
    // The ball flies at the glass over a random part of the kitchen and sticks there until tapped.
    const engine::Vec3 target{world().random().range(basketball_target_min.x, basketball_target_max.x),
                              world().random().range(basketball_target_min.y, basketball_target_max.y), point.z};
    world().tweens().move(*taken, target, basketball_flight_seconds).ease(engine::Ease::OutQuad);
}

void Zombie_Manager::return_basetball(engine::GameObject& ball) { return_troublemaker(ball); }

void Zombie_Manager::Spawn_three_jump() {
    if (Equipment_Manager* equipment = Equipment_Manager::Instance.get()) {
        std::vector<Equipment_Name> slots;
        equipment->random_many_slot_point(slots);
    }
}

void Zombie_Manager::spawn_jump_zombie(engine::Vec3 point, Equipment_Name slot_name) {
    const Equipment_Manager* equipment = Equipment_Manager::Instance.get();
    const Equipment_Base* slot = nullptr;
    if (equipment)
        for (const auto& handle : equipment->equip_slot)
            if (const Equipt_Item_Slot* s = handle.get(); s && s->equip_name == slot_name && s->isActive) slot = s;
    if (!slot) return;
    engine::GameObject* taken = take_troublemaker(jump_zombie_obj, "jumper");
    if (!taken) return;
    taken->set_position(point);
    if (Zombie_Jump* jumper = taken->get_component<Zombie_Jump>()) jumper->inite_jump_zombie(slot_name);
    world().tweens().jump(*taken, slot->game_object().position() + jumper_landing, jumper_leap_height, 1, jumper_leap_seconds);
}

void Zombie_Manager::Spaw_jump_zombie() {
    if (jumpers_from_day <= 0) return;
    if (cur_day < jumpers_from_day) return;
    // It goes for a slot with something to take.
    const Equipment_Manager* equipment = Equipment_Manager::Instance.get();
    if (!equipment) return;
    std::vector<const Equipt_Item_Slot*> stocked;
    for (const auto& handle : equipment->equip_slot)
        if (const Equipt_Item_Slot* s = handle.get(); s && s->isActive && !s->is_Frezon && s->Itme_Count > 0)
            stocked.push_back(s);
    if (stocked.empty()) return;
    const Equipt_Item_Slot* target =
        stocked[static_cast<std::size_t>(world().random().range(0, static_cast<int>(stocked.size())))];
    spawn_jump_zombie(jumper_release_point, target->equip_name);
}

void Zombie_Manager::throw_basketball_from(engine::Vec3 point) {
    if (basketballs_from_day <= 0) return;
    if (cur_day < basketballs_from_day) return;
    Spaw_Baseketball(point);
}

void Zombie_Manager::send_jumper_from(engine::Vec3 point) {
    jumper_release_point = point;
    Spaw_jump_zombie();
}

void Zombie_Manager::return_jump_zombie(engine::GameObject& jump) { return_troublemaker(jump); }

engine::GameObject* Zombie_Manager::take_troublemaker(const engine::Ref<engine::GameObject>& original, std::string_view what) {
    if (!original) {
        // A scene without the template sends nothing, and says so once.
        if (missing_templates_.insert(std::string(what)).second)
            world().log().warning("no " + std::string(what) + " template in this scene: none is sent");
        return nullptr;
    }
    return &PoolManager::instatnce().spwnObj(*original, original->name(), nullptr);
}

void Zombie_Manager::return_troublemaker(engine::GameObject& object) { PoolManager::instatnce().PushObj(object, object.name()); }

// ---- the boss's skills ----

void Zombie_Manager::Zombie_Skill_Car() {
    if (Shawema_Manager* shawarmas = Shawema_Manager::Instance.get()) shawarmas->Clear_Table_shawema();
    if (Equipment_Manager* equipment = Equipment_Manager::Instance.get()) equipment->fly_Equip_item();
}

void Zombie_Manager::show_wine_cup() {
    if (wine_cup) wine_cup->set_active(true);
    if (Audio_Manager* audio = Audio_Manager::Instance.get()) audio->play_vxf_aduio("boss_wine");
}

void Zombie_Manager::fields(engine::Fields& f) {
    f("Spwan_CD", Spwan_CD)("last_spawn_time", last_spawn_time)("spawn_rage", spawn_rage)("Spawn_thief_CD", Spawn_thief_CD)(
        "last_thief_CD", last_thief_CD)("up_rate_day", up_rate_day)("up_rate_value", up_rate_value)(
        "max_up_rate_value", max_up_rate_value)("zombie_sheet", zombie_sheet)("zombie_list", zombie_list)(
        "max_counter_Count", max_counter_Count)("Counter_state", Counter_state)("zero_point", zero_point)("Gap", Gap)(
        "need_list", need_list)("one_food_rate", one_food_rate)("two_food_rate", two_food_rate)(
        "three_food_rate", three_food_rate)("four_food_rate", four_food_rate)("food_Count_rate", food_Count_rate)(
        "thief_drop_coin", thief_drop_coin)("is_thiefing", is_thiefing)("is_event_zombie", is_event_zombie)(
        "thief_zombie_obj", thief_zombie_obj)("fly_thief_obj", fly_thief_obj)("basketball_obj", basketball_obj)(
        "jump_zombie_obj", jump_zombie_obj)("is_zombie_king", is_zombie_king)("cur_day", cur_day)("is_guided", is_guided)(
        "is_coached", is_coached)("King_zombie", King_zombie)("wine_cup", wine_cup)("basketballs_from_day", basketballs_from_day)(
        "jumpers_from_day", jumpers_from_day)("one_wrap_orders_through_day", one_wrap_orders_through_day)(
        "one_wrap_orders", one_wrap_orders)("thief_entrance", thief_entrance)("basketball_target_min", basketball_target_min)(
        "basketball_target_max", basketball_target_max)("basketball_flight_seconds", basketball_flight_seconds)(
        "jumper_landing", jumper_landing)("jumper_leap_height", jumper_leap_height)("jumper_leap_seconds", jumper_leap_seconds)(
        "jumper_release_point", jumper_release_point);
}
