// `Side_Rack`: what the garlic container and the sun-shroom grill have in common — a set of
// places holding side items (food_info.h) ready for the player to drag to customers. Both
// stations derive from it; the rack keeps the places filled, and the station says what differs.
//
// A rack makes nothing itself: it reports how many items it lacks through `auto_fill`, and the
// helper cook answers with `fill_Itme`, which fills the empty places lowest first, one every
// 0.1 s, each item flying 0.5 s from the helper into its place. An item sold or destroyed comes
// back through the station's event with its place number, which frees the place and asks for a
// refill. A fire tick hands back the lowest item; a clearing throws every item away.
//
// While it burns or is frozen a rack moves from the layer "Default" to "equip", so that the
// player's presses reach its own control (`press`) instead of its items.
//
// A station keeps its own names for its places and steps (`dasuans`, `Pop_dashuan`, `fill_Sumer`,
// ...), each step a line that calls the rack's. It tells the rack the rest: its item kind and
// events (`Rack_Kind`), how many places it has and where each sits, what an item does once it
// has landed, what frost does to the items held, and what an item needs before it goes back to
// its pool.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/routine/routine.h"
#include "game/core/enums.h"
#include "game/core/listener.h"
#include "game/kitchen/equipment_base.h"

class Food_Info;

/// What a rack holds and the events it is reached by.
struct Rack_Kind {
    /// The side item the spawn manager hands out for it.
    food_type item;
    /// Raised by a leaving item with its place number; the station listens to it.
    std::string_view pop_event;
    /// Raised at set-up: the station is in the kitchen today.
    std::string_view setup_event;
    /// A refill step places an item even while the rack is frozen (the refill routine itself is
    /// never started while frozen).
    bool fills_while_frozen;
};

class Side_Rack : public Equipment_Base {
public:
    static constexpr std::string_view component_type_name = "Side_Rack";
    bool is_a(std::string_view type) const override { return type == component_type_name || Equipment_Base::is_a(type); }

    /// Items held, those still flying in included.
    int item_count = 0;
    /// Number of places to fill.
    int max_count;

    /// Takes the day's kind and level, makes the places (all empty), listens to the station's
    /// event and announces the station.
    void Inite_equipt(Equipment_Data data) override;
    /// Fills the empty places one by one; nothing while frozen or full.
    void fill_Itme() final;
    /// Throws every item away, then asks for a refill.
    void Clear_Item() final;
    /// Raises `auto_fill` with the number of empty places, unless frozen or full.
    void Auto_Fill_Action() final;
    void Unlock_damage_state() final;
    void Fire_Item() final;
    /// Hands back the item at the lowest place (what one fire tick does).
    void destroy_Item() final;
    /// The frozen look, the layer, and the station's frost on every item held.
    void Frezon_action(bool Is_frezon) override;

    /// The station's press as the scene binds it; it only reaches the station while it burns or
    /// is frozen, and then goes to the rescue press.
    void press();
    /// `count` refill steps, 0.1 s apart.
    engine::Routine delay_fill(int count);

    /// The offset of place `index` from the station, world units.
    virtual engine::Vec3 place_offset(int index) const = 0;

    void on_destroy() override;

protected:
    Side_Rack(const Rack_Kind& kind, int places);
    Side_Rack(const Side_Rack&) = default;

    /// The single refill step: sends an item to the lowest empty place; false when there is none
    /// (or while frozen, for a rack that does not fill then).
    bool fill_place();
    /// The item at place `id` has left (the station's event); the place is free again. An event
    /// for an empty place does nothing.
    void take_back(int id);
    /// Throws every item away, nothing while frozen.
    void clear_places();

private:
    /// The station's places, one entry per place, empty where the place is.
    virtual std::vector<engine::Ref<Food_Info>>& places() = 0;
    /// How many places set-up makes.
    virtual std::size_t place_count() const = 0;
    /// The station's handler of its event, as it registers and removes it.
    virtual Listener<int> pop_listener() = 0;
    /// An item has reached its place.
    virtual void land(Food_Info& item) = 0;
    /// Frost came (`frozen`) or went while `item` was held.
    virtual void frost_item(Food_Info& item, bool frozen) = 0;
    /// `item` is about to go back to its pool from its place.
    virtual void before_return(Food_Info& item);

    Rack_Kind kind_;
};
