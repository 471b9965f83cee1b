// The enumerations every subsystem shares, with their member names.
//
// Member names are data, not only code: the store catalogue names equipment by member name,
// plant templates load from "Plan/" + a `creat_Item` name, and "Clear_Slot" events end with an
// `Equipment_Name`. Saved records hold the integer values, so neither names nor values may move.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

#include "engine/core/fields.h"

/// What a customer orders.
enum class food_type : int { 沙威玛 = 0, 大蒜 = 1, 饮料 = 2, 阳光菇 = 3, NUll = 4 };

/// Fillings; `番茄酱` is the chili shaker's sauce.
enum class creat_Item : int { 豌豆 = 0, 玉米 = 1, 卷心菜 = 2, 玉米饼 = 3, 番茄酱 = 4, 阳光菇 = 5, Null = 6 };

/// Equipment kinds and store items; `zombie` is the store's boss-day entry.
enum class Equipment_Name : int {
    Bromm = 0,
    豌豆槽 = 1,
    卷心菜槽 = 2,
    玉米槽 = 3,
    玉米饼槽 = 4,
    圆饼 = 5,
    辣椒 = 6,
    菜板 = 7,
    烤盘 = 8,
    大蒜 = 9,
    阳光菇烤架 = 10,
    饮料机 = 11,
    zombie = 12,
};

/// Drink cups: cola and coffee.
enum class water_type : int { caco = 0, coffe = 1 };

/// Customer kinds: ordinary, newspaper reader, basketball thrower, giant, snowman.
enum class zombie_type : int { 普遍 = 0, 报纸 = 1, 投篮 = 2, 巨人 = 3, 雪人 = 4 };

/// The boss's steps.
enum class zombie_state : int { spawn_zombie = 0, spawn_jump = 1, spawn_car = 2, head_state = 3, shoot_ice = 4, shoot_fire = 5 };

template <>
struct engine::EnumNames<food_type> {
    static constexpr std::array<std::string_view, 5> names{"沙威玛", "大蒜", "饮料", "阳光菇", "NUll"};
};

template <>
struct engine::EnumNames<creat_Item> {
    static constexpr std::array<std::string_view, 7> names{"豌豆", "玉米", "卷心菜", "玉米饼", "番茄酱", "阳光菇", "Null"};
};

template <>
struct engine::EnumNames<Equipment_Name> {
    static constexpr std::array<std::string_view, 13> names{"Bromm",      "豌豆槽", "卷心菜槽", "玉米槽", "玉米饼槽",
                                                            "圆饼",       "辣椒",   "菜板",     "烤盘",   "大蒜",
                                                            "阳光菇烤架", "饮料机", "zombie"};
};

template <>
struct engine::EnumNames<water_type> {
    static constexpr std::array<std::string_view, 2> names{"caco", "coffe"};
};

template <>
struct engine::EnumNames<zombie_type> {
    static constexpr std::array<std::string_view, 5> names{"普遍", "报纸", "投篮", "巨人", "雪人"};
};

template <>
struct engine::EnumNames<zombie_state> {
    static constexpr std::array<std::string_view, 6> names{"spawn_zombie", "spawn_jump", "spawn_car",
                                                           "head_state",   "shoot_ice",  "shoot_fire"};
};

/// The member name of `value`; empty for a value outside the enumeration.
template <engine::NamedEnum E>
constexpr std::string_view enum_name(E value) {
    const auto& names = engine::EnumNames<E>::names;
    const auto index = static_cast<std::size_t>(value);
    return index < names.size() ? names[index] : std::string_view{};
}

/// The member named exactly `name`, or nothing when no member has that name.
template <engine::NamedEnum E>
constexpr std::optional<E> enum_from_name(std::string_view name) {
    const auto& names = engine::EnumNames<E>::names;
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return static_cast<E>(i);
    return std::nullopt;
}
