// `Zombie_Manager`: who comes into the shop and when.
//
// Once a day, after the day manager has placed the equipment, `inite_zombie_mana` reads the stored
// day and the placed stations and decides the day: the spawn interval, whether the boss comes
// (which fixes the day at 420 seconds), how many counter points the shop has, which side foods
// customers may order and which customer types may come, with what weights.
//
// From then on, every frame of an ordinary day runs the spawn tick (a customer walks to a random
// free counter point whenever the interval has passed) and, from day 2, the thief clock. On a boss
// day it spawns nothing by itself: the boss places customers through `spawn_zombie_point` (on free
// points only) and uses the car skill and the trophy.
//
// The type weights of a day are computed afresh each morning into `zombie_list`, which holds
// copies of the table's rows: the table is a shared asset and is never written.
#pragma once

#include <set>
#include <vector>

#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "game/core/enums.h"
#include "game/core/singleton.h"
#include "game/customers/zombie_sheet.h"
#include "game/serving/order.h"

class System_ArchiveData_StoreData;
class Zombie_Base;

/// One counter point.
struct counter_point {
    /// Index of the point, equal to its position in `Counter_state`.
    int number = 0;
    /// True while a customer holds the point, whatever the name says.
    bool is_emopty = false;

    void fields(engine::Fields& f) { f("number", number)("is_emopty", is_emopty); }
};

class Zombie_Manager final : public SigleManger_Mono<Zombie_Manager> {
    ENGINE_COMPONENT(Zombie_Manager, SigleManger_Mono<Zombie_Manager>)

    /// Base spawn interval, seconds; set at day start.
    float Spwan_CD = 0;
    /// Engine time of the last spawn tick, seconds (scaled). Held at the engine clock's own
    /// precision, so that a tick lands on the first frame strictly after the interval.
    double last_spawn_time = 0;
    /// Shortest (x) and longest (y) interval between thieves, seconds; scene data.
    engine::Vec2 spawn_rage;
    /// The current thief interval, seconds.
    float Spawn_thief_CD = 0;
    /// Engine time at which the current thief interval began, seconds (scaled).
    double last_thief_CD = 0;
    /// After this day the special customer types grow more likely; scene data.
    int up_rate_day = 0;
    /// Percent of its table weight a special type gains per day after `up_rate_day`; scene data.
    int up_rate_value = 0;
    /// The most, in percent of its table weight, that a special type gains; scene data.
    int max_up_rate_value = 0;
    /// The customer-type table; a content asset, read only.
    engine::Ref<Zombie_Sheet> zombie_sheet;
    /// Today's eligible rows, in table order: copies with today's weights.
    std::vector<zombie_data> zombie_list;
    /// Counter points today: 3, or 4 from day 15.
    int max_counter_Count = 0;
    /// One entry per counter point.
    std::vector<counter_point> Counter_state;
    /// Counter point 0 stands at this object's world position; scene data.
    engine::Ref<engine::GameObject> zero_point;
    /// World distance between neighbouring counter points, to the right; scene data.
    float Gap = 0;
    /// Side-food kinds customers may order today, each at most once.
    std::vector<food_type> need_list;
    /// Weights of orders with 1, 2, 3 and 4 food kinds; scene data.
    float one_food_rate = 0;
    float two_food_rate = 0;
    float three_food_rate = 0;
    float four_food_rate = 0;
    /// Shares in percent of orders with 1, 2, 3 and 4 food kinds.
    std::vector<float> food_Count_rate;
    /// The thief enters next to this world point, and stolen coins drop near it; scene data.
    engine::Vec3 thief_drop_coin;
    /// A thief is on screen.
    bool is_thiefing = false;
    /// Thieves may come today; the day manager sets it from day 2.
    bool is_event_zombie = false;
    /// Templates of the troublemakers: the thief, the flying thief that carries one in, the thrown
    /// basketball and the jumper; scene data.
    engine::Ref<engine::GameObject> thief_zombie_obj;
    engine::Ref<engine::GameObject> fly_thief_obj;
    engine::Ref<engine::GameObject> basketball_obj;
    engine::Ref<engine::GameObject> jump_zombie_obj;
    /// Today is a boss day; it lasts `boss_day_seconds`, whatever the stored day length.
    bool is_zombie_king = false;
    static constexpr int boss_day_seconds = 420;
    /// The day being played, as the day manager told it.
    int cur_day = 0;
    /// Set by the first-day guide, as on the day manager: while it walks a new player through an
    /// order, customers wait without growing impatient and come one at a time; while it coaches,
    /// they are given their template's coached patience.
    bool is_guided = false;
    bool is_coached = false;
    /// The boss's object, inactive unless today is a boss day; scene data.
    engine::Ref<engine::GameObject> King_zombie;
    /// The trophy shown when the boss is beaten; scene data.
    engine::Ref<engine::GameObject> wine_cup;
    /// Troublemakers' schedule and flight, set by the scene: the first day an impatient thrower throws
    /// and an impatient giant sends a jumper (0: never); where the thief comes in from the coin
    /// spot; the part of the screen a ball strikes and its flight; a jumper's leap onto a slot.
    int basketballs_from_day = 0;
    int jumpers_from_day = 0;
    /// Up to this day (0: none) orders hold one shawarma each, while a new player still learns;
    /// scene data. `one_wrap_orders` says whether today is such a day (never a boss day).
    int one_wrap_orders_through_day = 0;
    bool one_wrap_orders = false;
    engine::Vec3 thief_entrance;
    engine::Vec2 basketball_target_min;
    engine::Vec2 basketball_target_max;
    float basketball_flight_seconds = 0;
    engine::Vec3 jumper_landing;
    float jumper_leap_height = 0;
    float jumper_leap_seconds = 0;
    /// Where the last jumper was sent from.
    engine::Vec3 jumper_release_point{9.5f, 1.2f, 0};

    /// Decides day `today` (0 when no day manager tells it); the day manager calls it once, after
    /// placing the equipment. A test scene's day leaves the boss alone. Nothing spawns before it
    /// has run.
    void inite_zombie_mana(int today = 0, bool test_scene = false);
    /// The spawn tick and, from day 2, the thief clock; nothing on a boss day.
    void update() override;

    /// `Spwan_CD` = `spawn_level` × 2.5 + 10 seconds.
    void inite_spawn_cd(int spawn_level);

    /// Today's side-food kinds from the placed stations, then the order-size shares.
    void Inite_Need_pool();
    void Get_food_Count_rate();
    /// A random side-food kind of today's; `NUll` when there is none.
    food_type Get_Random_food();
    std::vector<food_type> Get_need_list() const;
    /// What an order may hold today: the side kinds of `need_list`, and coffee beside cola once
    /// the drink machine has been raised.
    Todays_Menu todays_menu() const;

    void inite_Counter_state();
    /// World position of counter point `id`; any id is answered, none is checked.
    engine::Vec3 get_counter_point(int id) const;
    /// A random free point's number; 0 when none is free (the same answer as for point 0, so
    /// ask `has_free_point` first).
    int Get_emopty_point();
    bool has_free_point() const;

    /// Today's rows of the table, with today's weights.
    void inite_zombie_rate(int day);
    /// A customer type drawn by weight from `zombie_list`.
    zombie_type Random_zombie();
    /// The type that draw `a` (0..99) picks: a row's share is an open interval, so 0, a share's
    /// exact boundary and an empty list give `普遍`.
    zombie_type Random_zombie(int a) const;

    /// The spawn tick: once the interval has passed (measured from the last tick, whatever it
    /// did), a customer walks to a random free point in 2 s and opens its order on arrival.
    void Spawn_Zombie();
    /// The boss's placement: a customer appears at point `point` at once. A point already held
    /// takes nobody: two customers on one point would stand in each other and hide each other's
    /// order.
    void spawn_zombie_point(int point);
    /// A leaving customer walks off in 3 s and goes back to the pool; with `Update_Counter` its
    /// point is freed at once.
    void return_Zombie(Zombie_Base& zombie, bool Update_Counter);

    /// Sends a thief, unless one is on screen: it comes in by the coin spot and walks the counter.
    void spawn_Thief_Zombie();
    /// A thief that is gone: back to its queue, and the next one may come.
    void return_thief(engine::GameObject& thief);
    /// A flying thief drops in from `point` next to the coin spot and lands a thief there.
    void tank_spawn_thief(engine::Vec3 point);
    /// Throws a basketball from `point` at the screen over the kitchen.
    void Spaw_Baseketball(engine::Vec3 point);
    void return_basetball(engine::GameObject& ball);
    /// The boss's jump: picks three filling slots; no jumper is sent.
    void Spawn_three_jump();
    /// A jumper leaps from `point` onto the placed filling slot `slot_name`.
    void spawn_jump_zombie(engine::Vec3 point, Equipment_Name slot_name);
    /// A jumper leaps from the last release point onto a stocked filling slot, from
    /// `jumpers_from_day` on.
    void Spaw_jump_zombie();
    /// The impatient thrower's throw and the impatient giant's stomp: a ball, a jumper, each from
    /// its first day on.
    void throw_basketball_from(engine::Vec3 point);
    void send_jumper_from(engine::Vec3 point);
    void return_jump_zombie(engine::GameObject& jump);

    /// The boss's car: clears the wraps on the table and empties the side stations.
    void Zombie_Skill_Car();
    /// Shows the trophy with its fanfare.
    void show_wine_cup();

    void fields(engine::Fields& f) override;

private:
    void decide_boss_day(System_ArchiveData_StoreData& record);
    void restart_thief_clock();
    void thief_clock();
    /// `zombie_list`'s weight for a table row on `day`.
    float day_rate(const zombie_data& row, int day) const;
    std::vector<int> free_points() const;
    /// A troublemaker of the template from its pool, active at the scene root; without a
    /// template, nothing, with one warning naming `what`.
    engine::GameObject* take_troublemaker(const engine::Ref<engine::GameObject>& original, std::string_view what);
    /// Back to its pool, idle.
    static void return_troublemaker(engine::GameObject& object);
    std::set<std::string, std::less<>> missing_templates_;

    /// `inite_zombie_mana` has run: before it, the interval and the points are not set.
    bool day_open_ = false;
};
