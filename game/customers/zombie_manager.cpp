#include "game/customers/zombie_manager.h"

#include "engine/core/fields.h"
#include "engine/core/world.h"
#include "game/day/game_manager.h"
#include "game/kitchen/equipment_manager.h"
#include "game/progress/progress_accessor.h"

void Zombie_Manager::inite_zombie_mana() {
    System_ArchiveData_StoreData* record = System_ArchiveData_StoreData::Instance();
    const int day = record ? record->get_day() : 0;

    const Equipment_Manager* equipment = Equipment_Manager::Instance.get();
    Spwan_CD = (equipment ? equipment->spwan_zombie_level : 0) * 2.5f + 10;

    const Game_Manager* day_manager = Game_Manager::Instance.get();
    if (record && !(day_manager && day_manager->is_test)) decide_boss_day(*record);

    max_counter_Count = day < 15 ? 3 : 4;

    if (is_zombie_king) world().log().debug("zombieking");
}

// The boss comes on every day of a boss run from the menu; otherwise only once its clock has run
// out and the equipment that unlocks it stands in the kitchen. Without that equipment an expired
// clock is wound up by a day, so that the boss stays one day away until the equipment is placed.
void Zombie_Manager::decide_boss_day(System_ArchiveData_StoreData& record) {
    Game_Manager* day_manager = Game_Manager::Instance.get();
    auto make_boss_day = [&] {
        is_zombie_king = true;
        if (day_manager) day_manager->game_time = 420;
    };

    if (record.is_zombieking) {
        make_boss_day();
        world().log().debug("zombie_time");
    } else if (had_zombie_king_equip) {
        if (record.get_zombie_clock() == 0)
            make_boss_day();
        else
            is_zombie_king = false;
    } else if (record.get_zombie_clock() == 0) {
        record.add_zombieking_clock(1);
    }
}

void Zombie_Manager::fields(engine::Fields& f) {
    f("Spwan_CD", Spwan_CD)("last_spawn_time", last_spawn_time)("spawn_rage", spawn_rage)("Spawn_thief_CD", Spawn_thief_CD)(
        "last_thief_CD", last_thief_CD)("Up_Spawn_CD_Rate", Up_Spawn_CD_Rate)("up_rate_day", up_rate_day)(
        "up_rate_value", up_rate_value)("max_counter_Count", max_counter_Count)("zero_point", zero_point)("Gap", Gap)(
        "need_list", need_list)("one_food_rate", one_food_rate)("two_food_rate", two_food_rate)(
        "three_food_rate", three_food_rate)("four_food_rate", four_food_rate)("food_Count_rate", food_Count_rate)(
        "thief_drop_coin", thief_drop_coin)("is_thiefing", is_thiefing)("is_event_zombie", is_event_zombie)(
        "is_zombie_king", is_zombie_king)("had_zombie_king_equip", had_zombie_king_equip)("wine_cup", wine_cup);
}
