/*
 * Moves a shawarma through the line: `add_Shaweima` launches a wrap, `add_Fill_Item` fires
 * fillings at it, and `stack_Complite_Shawema` turns it into a completed one on the grill or the
 * table. `On_Creat_Shawema`, `oncreat_fills` and `Cur_Create_Shawema` describe the open wrap and
 * are reset together when it is rolled. `complite_list` holds the table places, and a place is
 * reserved before its shawarma gets there. Tweens and the firing routine outlive the calls that
 * start them, so they hold `Ref`s and check them again before use.
 */
#include "game/kitchen/shawema_manager.h"

#include <algorithm>
#include <cstddef>

#include "engine/core/fields.h"
#include "engine/tween/tween.h"
#include "engine/world/world.h"
#include "game/core/event_manager.h"
#include "game/core/event_names.h"
#include "game/kitchen/com_shawema.h"
#include "game/kitchen/equipment_cook_slot.h"
#include "game/kitchen/equipment_manager.h"
#include "game/kitchen/shawema.h"
#include "game/spawn/pool_manager.h"
#include "game/spawn/spawn_manager.h"

using engine::Ref;

namespace {

/// Customers refuse fillings from this day on.
constexpr int first_refusal_day = 5;
/// A filling is fired as this many projectiles, each flying this long, the next leaving this long
/// after; the first to land shows the filling.
constexpr int projectiles_per_filling = 2;
constexpr float projectile_flight_seconds = 0.3f;
// With two projectiles the landings come at 0.3 s and 0.4 s, both inside the 0.5 s busy window, so
// the wrap cannot roll while one is still flying at it.
constexpr float projectile_gap_seconds = 0.1f;
/// The firing routine lingers this long after its last projectile.
constexpr float filling_tail_seconds = 0.2f;
/// The wrap cannot be completed for this long after a filling is fired at it.
constexpr float busy_after_filling_seconds = 0.5f;
/// A shawarma made without a grill flies to its table place this long.
constexpr float to_table_seconds = 0.4f;
/// Idle wraps made before the day starts.
constexpr int start_wraps = 3;
/// A new wrap flies from the flatbread maker to the assembly spot this long.
constexpr float wrap_flight_seconds = 0.3f;

// Null when no grill is placed or the equipment found is of another type; `stack_Complite_Shawema`
// then uses the table.
Equipment_cook_slot* placed_grill() {
    Equipment_Manager* equipment = Equipment_Manager::Instance.get();
    Equipment_Base* grill = nullptr;
    if (!equipment || !equipment->Get_Equipment(Equipment_Name::烤盘, grill)) return nullptr;
    return dynamic_cast<Equipment_cook_slot*>(grill);
}

void raise_auto_spawn() { bus().InvokEvent(event_names::Auto_spawn_Tacoo); }

}  // namespace

void Shawema_Manager::start() { inite_Shaweima_manam(); }

void Shawema_Manager::inite_Shaweima_manam() {
    oncreat_fills.clear();
    max_fill_item = {creat_Item::卷心菜, creat_Item::玉米, creat_Item::玉米饼, creat_Item::豌豆};
    // A negative setting is clamped to zero first, since converting it to `size_t` would ask for a
    // huge list.
    complite_list.assign(static_cast<std::size_t>(std::max(Max_Complite_Shawema, 0)), nullptr);
    if (!shawema_obj) return;
    for (int i = 0; i < start_wraps; ++i) {
        shawema& idle = world().instantiate(*shawema_obj);
        PoolManager::instatnce().PushObj(idle.game_object(), idle.game_object().name());
    }
}

// Day 4 gives false, day 5 and later give true.
void Shawema_Manager::inite_day(int day) { unfill_shawema = day >= first_refusal_day; }

bool Shawema_Manager::add_Shaweima(engine::Vec3 start_point) {
    if (Cur_Create_Shawema >= max_Create_Shawema) return false;
    shawema* wrap = spawn_Shawema(start_point);
    // The counters and the filling record change only after this check, so a failed spawn leaves
    // the line as it was.
    if (!wrap) return false;
    oncreat_fills.clear();
    ++Cur_Create_Shawema;
    // The wrap is the current one while still in flight; its `IS_inite` flag keeps fillings out
    // until it lands.
    On_Creat_Shawema = wrap;
    return true;
}

bool Shawema_Manager::add_Fill_Item(creat_Item fill, engine::Vec3 start_point) {
    const shawema* wrap = On_Creat_Shawema.get();
    if (!wrap || !wrap->IS_inite) return false;
    if (std::find(oncreat_fills.begin(), oncreat_fills.end(), fill) != oncreat_fills.end()) return false;
    // Recorded when fired, not when it lands, so the same filling is refused while its first
    // projectile is still on the way.
    oncreat_fills.push_back(fill);
    start_routine(shoot_fill(fill, start_point));
    return true;
}

engine::Routine Shawema_Manager::shoot_fill(creat_Item fill, engine::Vec3 start_point) {
    // Keeps the wrap this filling was fired at, because `On_Creat_Shawema` may point to another
    // one after a wait.
    const Ref<shawema> target = On_Creat_Shawema;
    if (!target) co_return;
    // Sets the window anew rather than adding to it: a second filling fired 0.2 s after the first
    // keeps the wrap busy for 0.7 s in all.
    target->wait_fill_time = busy_after_filling_seconds;
    const engine::Vec3 landing = target->game_object().position();
    const Ref<Shawema_Manager> self(this);

    for (int i = 0; i < projectiles_per_filling; ++i) {
        // The wrap may have been rolled or thrown away while the last projectile flew.
        if (!target || On_Creat_Shawema != target) co_return;
        Spawn_Manager* spawner = Spawn_Manager::Instance.get();
        engine::GameObject* projectile = spawner ? spawner->spawn_bullet(fill, &target->game_object()) : nullptr;
        if (projectile) {
            projectile->set_position(start_point);
            const Ref<engine::GameObject> flying(projectile);
            world().tweens().move(*projectile, landing, projectile_flight_seconds).on_complete([self, target, flying, fill] {
                const Shawema_Manager* line = self.get();
                // A filling shows only if its wrap is still the open one, so a late projectile
                // cannot mark a wrap that has been rolled or recycled.
                if (line && target && line->On_Creat_Shawema == target) target->add_fill_anim(fill);
                // Outside the check above, so the projectile goes back even when its wrap is gone.
                if (Spawn_Manager* pool = Spawn_Manager::Instance.get(); pool && flying) pool->return_Obj(*flying);
            });
        }
        co_await engine::wait_seconds(projectile_gap_seconds);
    }
    // The gap is also awaited after the last projectile, so an uninterrupted run takes 0.1 + 0.1 +
    // 0.2 = 0.4 s.
    co_await engine::wait_seconds(filling_tail_seconds);
}

// Touches the record only; the sauce's look and the wrap's own duplicate check are in
// `shawema::Add_Shashi`.
bool Shawema_Manager::add_Shashi(creat_Item fill) {
    if (std::find(oncreat_fills.begin(), oncreat_fills.end(), fill) != oncreat_fills.end()) return false;
    oncreat_fills.push_back(fill);
    return true;
}

bool Shawema_Manager::stack_Complite_Shawema() {
    if (Equipment_cook_slot* grill = placed_grill()) {
        // Room is checked before anything is spawned, because `spawn_Comd_shawema` uses up the
        // open wrap's fillings and raises the completed count.
        if (!grill->check_add_to_slot()) return false;
        com_shawema* done = spawn_Comd_shawema();
        if (!done || !grill->add_shawema_slot(*done)) return false;
    } else {
        if (Cur_Complite_Shawema >= Max_Complite_Shawema) return false;
        const int place = first_free_place();
        if (place < 0) {
            // Reached when the count says there is room but no place is empty, which means the two
            // have drifted apart.
            world().log().error("Shawema_Manager/stack_Complite_Shawema");
            return false;
        }
        com_shawema* done = spawn_Comd_shawema();
        if (!done) return false;
        const auto index = static_cast<std::size_t>(place);
        // The place is taken before the 0.4 s flight, so another roll during it picks the next
        // free one.
        complite_list[index] = done;
        const engine::GameObject* spot = index < shawema_shaders.size() ? shawema_shaders[index].get() : nullptr;
        // A place with no highlight object has no position to offer, so the shawarma stays where
        // it appeared.
        const engine::Vec3 destination = spot ? spot->position() : done->game_object().position();
        Ref<com_shawema> placed(done);
        world().tweens().move(done->game_object(), destination, to_table_seconds).on_complete([placed] {
            if (com_shawema* arrived = placed.get()) arrived->inite_comd_shawema();
        });
    }
    // Raised last, when the open wrap has been cleared and its count lowered; with a limit of one,
    // an earlier request would find the line full in `add_Shaweima`.
    if (Auto_add_shawema) raise_auto_spawn();
    return true;
}

com_shawema* Shawema_Manager::spawn_Comd_shawema() {
    com_shawema* done = spawn_comd_Shawema();
    if (!done) return nullptr;
    // Must come before the clear below, which empties `oncreat_fills`.
    done->start_anim(oncreat_fills);
    Clear_Cur_Creat_Shawema();
    ++Cur_Complite_Shawema;
    return done;
}

// Drops the line's hold on the wrap without pooling it; after a roll, `shawema::roll` does that
// through `return_pool`.
void Shawema_Manager::Clear_Cur_Creat_Shawema() {
    --Cur_Create_Shawema;
    oncreat_fills.clear();
    On_Creat_Shawema = nullptr;
}

int Shawema_Manager::first_free_place() const {
    for (std::size_t i = 0; i < complite_list.size(); ++i)
        if (!complite_list[i]) return static_cast<int>(i);
    // The caller must test for -1 before converting to an index. With places taken, empty, empty
    // the result is 1.
    return -1;
}

void Shawema_Manager::hid_all_shader() {
    for (const auto& shader : shawema_shaders)
        if (shader) shader->set_active(false);
}

void Shawema_Manager::show_can_put_shader() {
    // Clearing first leaves at most one highlight lit, and none when the table is full.
    hid_all_shader();
    const int place = first_free_place();
    if (place < 0) return;
    const auto index = static_cast<std::size_t>(place);
    if (index < shawema_shaders.size() && shawema_shaders[index]) shawema_shaders[index]->set_active(true);
}

// `Cur_Complite_Shawema` is left alone here, since the shawarma was counted when
// `spawn_Comd_shawema` made it.
bool Shawema_Manager::Push_Hit_Shawema(com_shawema& comd_shawema) {
    hid_all_shader();
    const int place = first_free_place();
    if (place < 0) return false;
    const auto index = static_cast<std::size_t>(place);
    const engine::GameObject* spot = index < shawema_shaders.size() ? shawema_shaders[index].get() : nullptr;
    const engine::Vec3 destination = spot ? spot->position() : comd_shawema.game_object().position();
    world().tweens().move(comd_shawema.game_object(), destination, to_table_seconds);
    // Gets the final place, not the position at this moment, as the move has only just begun.
    comd_shawema.orignle = destination;
    complite_list[index] = &comd_shawema;
    return true;
}

void Shawema_Manager::Return_Shawema_sell(com_shawema& comd_shawema) {
    // Being in the table list decides the path: a table shawarma frees its place, while one that
    // is not listed leaves its hit state and the drop highlights go out.
    auto place = std::find(complite_list.begin(), complite_list.end(), &comd_shawema);
    if (place != complite_list.end()) {
        --Cur_Complite_Shawema;
        *place = nullptr;
    } else {
        comd_shawema.Exit_Hit_state();
        hid_all_shader();
    }
    // Comes after the place is freed, so a recycled shawarma is not still listed at its old place.
    Retun_comd_Shawema(comd_shawema);
}

void Shawema_Manager::Clear_Table_shawema() {
    for (auto& place : complite_list) {
        com_shawema* done = place.get();
        if (!done) continue;
        // Lowered per shawarma found: three places with two filled take the count down by two.
        // Those on the grill are not in this list and so are not thrown.
        --Cur_Complite_Shawema;
        done->Item_fly();
        place = nullptr;
    }
    Cur_Create_Shawema = 0;
    if (shawema* wrap = On_Creat_Shawema.get()) {
        wrap->Item_fly();
        // Cleared before the event below; if a handler starts a new wrap at once, clearing
        // afterwards would lose it.
        On_Creat_Shawema = nullptr;
        if (Auto_add_shawema) raise_auto_spawn();
    }
}

// ---- wraps and completed shawarmas ----

shawema* Shawema_Manager::spawn_Shawema(engine::Vec3 start_point) {
    const shawema* original = shawema_obj.get();
    if (!original) return nullptr;
    engine::GameObject& object =
        PoolManager::instatnce().spwnObj(original->game_object(), original->game_object().name(), nullptr);
    shawema* wrap = object.get_component<shawema>();
    if (!wrap) return nullptr;
    object.set_position(start_point);
    // A recycled wrap still has its last look and the tag "shawema_off", so it is cleaned before
    // it flies into view.
    wrap->clear_Last_infp();
    // Without a target the wrap stays at its start point but still opens after the same 0.3 s.
    const engine::Vec3 spot = shawema_target ? shawema_target->position() : start_point;
    Ref<shawema> flying(*wrap);
    world().tweens().move(object, spot, wrap_flight_seconds).on_complete([flying] {
        if (shawema* arrived = flying.get()) arrived->init_Shawema();
    });
    return wrap;
}

void Shawema_Manager::Retun_Shawema(shawema& shama) {
    PoolManager::instatnce().PushObj(shama.game_object(), shama.game_object().name());
}

com_shawema* Shawema_Manager::spawn_comd_Shawema() {
    const com_shawema* original = comd_shawema_obj.get();
    if (!original) return nullptr;
    engine::GameObject& object =
        PoolManager::instatnce().spwnObj(original->game_object(), original->game_object().name(), nullptr);
    // It keeps its own depth, in front of the line it crosses (the chili shaker beside the
    // assembly spot): it can be taken from the moment it is rolled.
    if (shawema_target) {
        const engine::Vec3 spot = shawema_target->position();
        object.set_position({spot.x, spot.y, object.position().z});
    }
    // Null if the template lacks the component; `spawn_Comd_shawema` then stops before touching
    // the open wrap or the counts.
    return object.get_component<com_shawema>();
}

void Shawema_Manager::Retun_comd_Shawema(com_shawema& shama) {
    PoolManager::instatnce().PushObj(shama.game_object(), shama.game_object().name());
}

void Shawema_Manager::fields(engine::Fields& f) {
    f("max_Create_Shawema", max_Create_Shawema)("Cur_Create_Shawema", Cur_Create_Shawema)(
        "Max_Complite_Shawema", Max_Complite_Shawema)("Cur_Complite_Shawema", Cur_Complite_Shawema)(
        "On_Creat_Shawema", On_Creat_Shawema)("complite_list", complite_list)("shawema_shaders", shawema_shaders)(
        "oncreat_fills", oncreat_fills)("max_fill_item", max_fill_item)("unfill_shawema", unfill_shawema)(
        "Auto_add_shawema", Auto_add_shawema)("shawema_obj", shawema_obj)("comd_shawema_obj", comd_shawema_obj)("shawema_target",
                                                                                                                shawema_target);
}
