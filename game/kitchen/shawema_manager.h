// `Shawema_Manager`: the shawarma line. It knows the open wrap and records the fillings fired at
// it, rolls it into a completed shawarma that goes to the grill (when the kitchen has one) or to
// the first free place of the serving table, and keeps the day's filling menu that customers
// order from and that prices a shawarma.
//
// Wraps and completed shawarmas are made from their templates and recycled through the pools
// (pool_manager.h), three idle wraps from the start.
//
// One per kitchen scene. Its set-up must run before the day manager places the equipment: the
// chili shaker appends its sauce to the filling menu, and a level-2 flatbread maker already
// starts a wrap.
#pragma once

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/routine/routine.h"
#include "game/core/enums.h"
#include "game/core/singleton.h"

namespace engine {
class Fields;
}

class com_shawema;
class shawema;

class Shawema_Manager final : public SigleManger_Mono<Shawema_Manager> {
    ENGINE_COMPONENT(Shawema_Manager, SigleManger_Mono<Shawema_Manager>)

    /// After the spawn manager, before the day manager.
    static constexpr int execution_order = -90;

    /// Open wraps allowed at once (the line follows one open wrap); set by the scene.
    int max_Create_Shawema = 0;
    /// Open wraps now.
    int Cur_Create_Shawema = 0;
    /// Places on the serving table; set by the scene.
    int Max_Complite_Shawema = 0;
    /// Completed shawarmas counted against the table.
    int Cur_Complite_Shawema = 0;
    /// The wrap being filled.
    engine::Ref<shawema> On_Creat_Shawema;
    /// The serving-table places, lowest index filled first; an empty place holds none.
    std::vector<engine::Ref<com_shawema>> complite_list;
    /// One highlight per table place, indexed like `complite_list`; its position is the place's.
    /// Scene data.
    std::vector<engine::Ref<engine::GameObject>> shawema_shaders;
    /// An open wrap and a completed shawarma; scene data.
    engine::Ref<shawema> shawema_obj;
    engine::Ref<com_shawema> comd_shawema_obj;
    /// The assembly spot: where new wraps fly to and completed shawarmas appear; scene data.
    engine::Ref<engine::GameObject> shawema_target;
    /// The fillings fired at the open wrap, in firing order, each once.
    std::vector<creat_Item> oncreat_fills;
    /// Today's filling menu: everything a shawarma may hold.
    std::vector<creat_Item> max_fill_item;
    /// Customers may refuse a filling today (from day 5; a test scene keeps its own).
    bool unfill_shawema = false;
    /// The flatbread maker starts the next wrap by itself (level 2).
    bool Auto_add_shawema = false;

    void start() override;
    void fields(engine::Fields& f) override;

    /// The filling menu, the empty table and three idle wraps, for the day.
    void inite_Shaweima_manam();
    /// Day `day` of the stored game is played: whether customers may refuse a filling. The day
    /// manager tells it.
    void inite_day(int day);

    /// Starts a wrap flying from `start_point`; false when the line already has its open wraps.
    bool add_Shaweima(engine::Vec3 start_point);
    /// Fires `fill` from the slot at `start_point` at the open wrap; false when there is no open
    /// wrap on the assembly spot or it already has that filling.
    bool add_Fill_Item(creat_Item fill, engine::Vec3 start_point);
    /// Records the sauce the chili shaker poured; false when it is recorded already.
    bool add_Shashi(creat_Item fill);
    /// Rolls the open wrap into a completed shawarma on the grill or the table; false when there
    /// is no free place for it.
    bool stack_Complite_Shawema();
    /// A completed shawarma at the assembly spot holding the open wrap's fillings; the line
    /// then has no open wrap.
    com_shawema* spawn_Comd_shawema();
    void Clear_Cur_Creat_Shawema();

    /// Shows where a shawarma dragged off the grill would land: the first free table place.
    void show_can_put_shader();
    void hid_all_shader();
    /// Puts a shawarma dragged off the grill on the first free table place; false when the
    /// table is full.
    bool Push_Hit_Shawema(com_shawema& comd_shawema);
    /// A customer or the helper cook took the shawarma: its place is freed and it goes back.
    void Return_Shawema_sell(com_shawema& comd_shawema);
    /// The boss's car sweeps the table and the open wrap away; the grill is spared.
    void Clear_Table_shawema();

    /// An idle wrap, cleared, flying from `start_point` to the assembly spot (0.3 s), where it
    /// opens; returned at once, still in flight. Null without a wrap template.
    shawema* spawn_Shawema(engine::Vec3 start_point);
    void Retun_Shawema(shawema& shama);
    /// An idle completed shawarma at the assembly spot. Null without a template.
    com_shawema* spawn_comd_Shawema();
    void Retun_comd_Shawema(com_shawema& shama);

private:
    engine::Routine shoot_fill(creat_Item fill, engine::Vec3 start_point);
    /// The lowest empty table place, or -1.
    int first_free_place() const;
};
