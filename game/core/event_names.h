// Every name published or listened to on the event bus, with its payload kind.
//
// All names are fixed texts except the "Clear_Slot" family, one per filling slot, which ends with
// the slot's `Equipment_Name` member name.
#pragma once

#include <string>
#include <string_view>

#include "game/core/enums.h"

namespace event_names {

/// bool: true when a shawarma on a cook slot becomes grilled, false when a grilled or burnt one
/// leaves the grill's sizzle.
inline constexpr std::string_view update_burst_shawema = "update_burst_shawema";
/// int: the cook slot index (`cook_id`) a shawarma has left.
inline constexpr std::string_view remove_shawema_slot = "remove_shawema_slot";
/// int: the index (`food_id`) of a garlic item sold or thrown away.
inline constexpr std::string_view Pop_dashuan = "Pop_dashuan";
/// int: the index (`food_id`) of a grilled sun-shroom sold or thrown away.
inline constexpr std::string_view Pop_Sumer = "Pop_Sumer";
/// water_type: the cup to free after its drink was sold or thrown away.
inline constexpr std::string_view Return_coca_Cup = "Return_coca_Cup";
/// No payload: a garlic container is in the kitchen.
inline constexpr std::string_view had_dashuan_equip = "had_dashuan_equip";
/// No payload: a sun-shroom grill is in the kitchen.
inline constexpr std::string_view had_sumer_equip = "had_sumer_equip";
/// No payload: plays the helper cook's "put" animation.
inline constexpr std::string_view put_anim = "put_anim";
/// No payload: a customer has left its counter point.
inline constexpr std::string_view Compilite_zombie_order = "Compilite_zombie_order";
/// No payload: the menu's progress texts and buttons are out of date.
inline constexpr std::string_view update_info = "update_info";
/// No payload: the flatbread maker should start the next wrap by itself.
inline constexpr std::string_view Auto_spawn_Tacoo = "Auto_spawn_Tacoo";
/// No payload: the save file has been loaded or created.
inline constexpr std::string_view update_Value_text = "update_Value_text";
/// No payload: a customer was served its whole order, and pays.
inline constexpr std::string_view customer_served = "customer_served";
/// No payload: a customer ran out of patience and leaves without paying.
inline constexpr std::string_view customer_angry = "customer_angry";
/// int: coins that reached the takings (a collected coin, a bonus pickup).
inline constexpr std::string_view coins_banked = "coins_banked";
/// No payload: the boss's last order is served; its win sequence ends the day.
inline constexpr std::string_view boss_beaten = "boss_beaten";
/// bool, int: the boss ends its day, won or lost, and puts itself this many days further away.
inline constexpr std::string_view boss_day_over = "boss_day_over";

/// engine::GameObject*: the transform that carries away the pile of the filling slot `slot`.
inline std::string Clear_Slot(Equipment_Name slot) { return "Clear_Slot" + std::string(enum_name(slot)); }

}  // namespace event_names
