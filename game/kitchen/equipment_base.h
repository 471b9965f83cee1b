// `Equipment_Base`: what every piece of kitchen equipment shares — its kind and level for the day,
// whether it is placed, and the fire and frost the boss can put on it.
//
// Each kind derives from it and fills in the virtual operations it serves; the base versions do
// nothing except where a damage state is concerned. The abstract base is found by scenario paths
// as "#Equipment_Base" through every kind.
#pragma once

#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "game/audio/audio_player.h"
#include "game/core/enums.h"
#include "game/kitchen/equipment_manager.h"

namespace engine {
class Fields;
class GameObject;
class SpriteRenderer;
}  // namespace engine

class Equipment_Base : public engine::Component {
public:
    static constexpr std::string_view component_type_name = "Equipment_Base";
    bool is_a(std::string_view type) const override { return type == component_type_name || Component::is_a(type); }

    /// The piece's kind; preset in the scene, since the manager finds pieces by it before placing.
    Equipment_Name equip_name = Equipment_Name::Bromm;
    /// Level for this day; 1 is the basic level.
    int equipment_lv = 0;
    /// Placed for this day; false in the scene.
    bool isActive = false;
    /// Raised by kinds that refill by themselves, with the number of missing items; bound in the scene.
    engine::Event<int> auto_fill;
    bool is_fire = false;
    bool is_Frezon = false;
    bool Can_fire = false;
    bool Can_Frezon = false;
    /// Seconds between the items a burning piece destroys; set by the scene.
    float Burst_time = 0;
    /// Game time of the last fire tick, in seconds.
    float last_burst_time = 0;
    /// Presses received while frozen; eight break the ice.
    int frezon_hit_count = 0;
    /// The renderers that take the frozen look.
    std::vector<engine::Ref<engine::SpriteRenderer>> effect_sprite;
    /// The fire effect shown now, borrowed from the spawner's pool.
    engine::Ref<engine::GameObject> cur_fire_vxf;
    engine::Ref<Audio_player> audio_player;

    /// Takes the day's kind and level; every override stores the same two values first.
    virtual void Inite_equipt(Equipment_Data data);
    /// Asks the piece for its automatic refill.
    virtual void Set_Auto();
    /// The kind's main action (usually a press on the working piece).
    virtual void equipt_Action();
    /// The helper cook makes one filling of this kind.
    virtual void equipt_Action(creat_Item item_name);
    /// Adds one item to the piece.
    virtual void fill_Itme();
    /// Throws away everything the piece holds.
    virtual void Clear_Item();
    virtual void Auto_Fill_Action();
    /// The fire tick; kinds that override it run this first.
    void update() override;
    /// One press of the player on a damaged piece: puts a fire out or chips at the ice.
    virtual void Unlock_damage_state();
    /// Sets the piece on fire when it can burn; fire always thaws.
    virtual void Fire_Item();
    /// Destroys one held item (what fire does).
    virtual void destroy_Item();
    /// Puts the frozen look on or takes it off.
    virtual void Frezon_action(bool Is_frezon);

    /// Freezes the piece, putting out any fire first.
    void frezon_state();

    void fields(engine::Fields& f) override;

protected:
    Equipment_Base() = default;
    Equipment_Base(const Equipment_Base&) = default;

private:
    void put_out_fire();
};
