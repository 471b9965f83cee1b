// `Zombie_Manager`: who comes into the shop and when.
//
// Once a day, after the day manager has placed the equipment, `inite_zombie_mana` reads the stored
// day and the placed stations and decides the day: the spawn interval, whether the boss comes
// (which fixes the day at 420 seconds) and how many counter points the shop has.
#pragma once

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "game/core/enums.h"
#include "game/core/singleton.h"

namespace engine {
class Fields;
}

class System_ArchiveData_StoreData;

class Zombie_Manager final : public SigleManger_Mono<Zombie_Manager> {
    ENGINE_COMPONENT(Zombie_Manager, SigleManger_Mono<Zombie_Manager>)

    /// Base spawn interval, seconds; set at day start.
    float Spwan_CD = 0;
    /// Engine time of the last spawn tick, seconds (scaled).
    float last_spawn_time = 0;
    /// Shortest (x) and longest (y) interval between thieves, seconds; scene data.
    engine::Vec2 spawn_rage;
    /// The current thief interval, seconds.
    float Spawn_thief_CD = 0;
    /// Engine time at which the current thief interval began, seconds (scaled).
    float last_thief_CD = 0;
    /// Fraction by which the equipment shortens the spawn interval; only ever raised.
    float Up_Spawn_CD_Rate = 0;
    /// Scene data.
    int up_rate_day = 0;
    /// Scene data; nothing reads it.
    int up_rate_value = 0;
    /// Counter points today: 3, or 4 from day 15.
    int max_counter_Count = 0;
    /// Counter point 0 stands at this object's world position; scene data.
    engine::Ref<engine::GameObject> zero_point;
    /// World distance between neighbouring counter points; scene data.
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
    /// Today is a boss day.
    bool is_zombie_king = false;
    /// The equipment that unlocks boss days is placed; set by the equipment manager.
    bool had_zombie_king_equip = false;
    /// The trophy shown when the boss is beaten; scene data.
    engine::Ref<engine::GameObject> wine_cup;

    /// Decides the day; the day manager calls it once, after placing the equipment.
    void inite_zombie_mana();

    void fields(engine::Fields& f) override;

private:
    void decide_boss_day(System_ArchiveData_StoreData& record);
};
