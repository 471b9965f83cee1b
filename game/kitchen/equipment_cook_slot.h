// `Equipment_cook_slot`: the grill and its three cook slots. Completed shawarmas land on the first
// free slot and grill there (com_shawema.h); while at least one grilled shawarma sits on it, the
// grill sizzles ("burst", one instance at a time).
//
// The grill lies on the physics layer "cook" while working, so that presses reach the shawarmas
// on it, and on "equip" while burning or frozen, so that presses reach the grill itself. Fire
// destroys its shawarmas one per tick, lowest slot first; frost freezes them where they lie.
// Scene data: the slot places `shawema_shader` (also the slot highlights), a trigger collider over
// the grill, and the sound player with a "burst" clip.
#pragma once

#include <array>
#include <deque>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "game/kitchen/equipment_base.h"

namespace engine {
class Collider2D;
class Fields;
}  // namespace engine

class com_shawema;

class Equipment_cook_slot final : public Equipment_Base {
    ENGINE_COMPONENT(Equipment_cook_slot, Equipment_Base)

    /// The grill holds three shawarmas at a time, one on each cook slot.
    static constexpr int slot_count = 3;

    /// The cook slots; index is the shawarma's `cook_id`; an empty slot holds none.
    std::array<engine::Ref<com_shawema>, slot_count> cook_shawemas;
    /// The slot places, one per cook slot; scene data.
    std::vector<engine::Ref<engine::GameObject>> shawema_shader;
    /// One entry per shawarma that turned grilled on the grill and has not been taken off.
    std::deque<int> Burst_shawema;
    /// Set up for the day.
    bool is_inite = false;

    void Inite_equipt(Equipment_Data data) override;
    /// Whether any cook slot is free.
    bool check_add_to_slot() const;
    /// Moves the shawarma onto the first free cook slot (0.5 s), where it starts grilling; false
    /// when all are taken.
    bool add_shawema_slot(com_shawema& shawema);
    /// Frees cook slot `id` (event "remove_shawema_slot").
    void remove_shawema_slot(int id);
    /// One shawarma more (true) or fewer sizzling (event "update_burst_shawema").
    void update_burst_shawema(bool isadd);
    /// The grill holds no items of its own.
    void fill_Itme() override;

    void Unlock_damage_state() override;
    void Fire_Item() override;
    /// One shawarma per fire tick, lowest slot first.
    void destroy_Item() override;
    void Frezon_action(bool Is_frezon) override;

    /// Listens to the grill's two events from its creation on.
    void awake() override;
    void on_destroy() override;
    /// The fire tick, then the sizzle.
    void update() override;
    void on_trigger_enter(engine::Collider2D& other) override;
    void on_trigger_stay(engine::Collider2D& other) override;
    void on_trigger_exit(engine::Collider2D& other) override;
    void fields(engine::Fields& f) override;

private:
    void hide_slot_highlights();
};
