// `Guide_Kitchen`: the pieces of the kitchen the first-day guide and its coach watch, and what
// they read off them: whether a tray is planted, what the open wrap lacks, which shawarma is
// ready, who waits. Only what the screen shows a player is read; nothing is changed.
//
// Scene data: the guide's builder sets every handle; a piece the day did not place (its object
// inactive) reads as absent.
#pragma once

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "game/guide/guide_pointing.h"

namespace engine {
class World;
}

class Equip_Cuttable;
class Equipt_Bromm;
class Equipt_Item_Slot;
class Plan_Menu;
class Tacoo_Equipt;
class Zombie_Base;
class com_shawema;
class shawema;

struct Guide_Kitchen {
    engine::Ref<Equipt_Bromm> helper;
    engine::Ref<Plan_Menu> menu;
    /// The planting menu's cards for peas, cabbage and corn, and the corn for the board.
    engine::Ref<engine::GameObject> pea_card;
    engine::Ref<engine::GameObject> cabbage_card;
    engine::Ref<engine::GameObject> corn_card;
    engine::Ref<engine::GameObject> cob_card;
    engine::Ref<Equipt_Item_Slot> pea_slot;
    engine::Ref<Equipt_Item_Slot> cabbage_slot;
    engine::Ref<Equipt_Item_Slot> corn_slot;
    engine::Ref<Equipt_Item_Slot> tortilla_slot;
    engine::Ref<Equip_Cuttable> board;
    engine::Ref<Tacoo_Equipt> maker;
    /// The counter the coins land on; a sweep runs along its height.
    engine::Ref<engine::GameObject> counter;

    /// The three trays a plant stocks, in shelf order, and all four filling slots.
    std::vector<Equipt_Item_Slot*> plant_trays() const;
    std::vector<Equipt_Item_Slot*> filling_slots() const;
    /// The planting menu's card that plants `tray`; null for the tortilla slot.
    engine::GameObject* card_for(const Equipt_Item_Slot& tray) const;
    /// The planting menu is open and its cards show.
    bool menu_open() const;

    /// The slot is stocked, or a plant or seed is on its way to stock it (an absent slot counts
    /// as stocked: nothing is asked of it).
    bool planted(const Equipt_Item_Slot* slot) const;
    /// A plant or a seed is on its way to the slot.
    bool planting(const Equipt_Item_Slot& slot) const;
    /// The board will stock the tortilla slot: corn on it or coming, cut pieces (waiting or
    /// frying), a fried batch.
    bool board_restocks() const;
    /// The fried batch waits for its press.
    bool batch_ready() const;

    /// The open wrap on the line, once it shows.
    shawema* open_wrap() const;
    /// The open wrap lacks `slot`'s filling (one of today's), not yet fired at it; one still on
    /// its way lacks all.
    bool wrap_lacks(const Equipt_Item_Slot& slot) const;
    /// The first slot, in shelf order, whose filling the arrived open wrap lacks and which can
    /// fire it.
    Equipt_Item_Slot* slot_to_fire() const;
    /// The open wrap lacks a filling that a slot holds or will soon hold again; a filling no slot
    /// holds and none restocks is not waited for.
    bool wrap_lacks_fillings() const;

    /// A completed shawarma that can be handed over (not burnt), the first of them.
    com_shawema* ready_shawarma(engine::World& world) const;
    int ready_shawarmas(engine::World& world) const;
    /// Customers at the counter who still want a shawarma, not paying or leaving.
    std::vector<Zombie_Base*> waiting_for_a_wrap(engine::World& world) const;
    /// The first of them, and the one whose patience is nearest its end.
    Zombie_Base* waiting_customer(engine::World& world) const;
    Zombie_Base* most_impatient(engine::World& world) const;
    /// Shawarma lines open at the counter that no ready shawarma answers yet.
    int wraps_wanted(engine::World& world) const;
    /// A customer at the counter has had one of its lines served.
    bool served_a_line(engine::World& world) const;
    /// Lines served at the counter so far this visit, over everyone waiting.
    int lines_served(engine::World& world) const;

    /// Coins lying on the counter, ready to be swept.
    int coins_landed(engine::World& world) const;

    /// A drag of `wrap` onto `customer`.
    static Guide_Pointing hand_over(com_shawema& wrap, Zombie_Base& customer);
    /// A sweep along the counter over every coin that has landed; no gesture while none has.
    Guide_Pointing sweep_over_coins(engine::World& world) const;
};
