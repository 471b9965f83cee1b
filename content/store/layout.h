// The store's layout in one place: the item grid, the panels and the boss entry, on the 1920×1080
// reference (pixels from the lower left), and which items the store sells with their pictures.
//
// The screen reads top to bottom: the way back, the day and its length, the title and the balance
// along the top; the grid of items in the middle; the picked item's description, price and confirm
// button at the bottom, where the boss entry's message shows too. The keeper stands on the right
// behind his counter.
#pragma once

#include <array>
#include <string_view>

#include "engine/core/math.h"
#include "game/core/enums.h"
#include "game/store/ui_store_button.h"

namespace content::store::layout {

using engine::Vec2;

// ---- the item grid ----

/// Buttons are drawn at this share of their art's size (250×300: 200×240 on the reference).
inline constexpr float button_scale = 0.8f;
inline constexpr int grid_columns = 5;
/// The centre of the top-left button, and the distance between neighbours.
inline constexpr Vec2 grid_origin{300, 815};
inline constexpr Vec2 grid_pitch{230, -250};
/// In the button art's own pixels from its centre (y up): where the level picture and the price
/// label sit, the label's size, and the corner of the top-level badge.
inline constexpr Vec2 picture_offset{0, 32};
inline constexpr Vec2 price_offset{20, -96};
inline constexpr Vec2 price_size{138, 40};
inline constexpr float price_font = 34;
inline constexpr Vec2 badge_offset{92, 118};
inline constexpr float badge_scale = 0.5f;
/// The lock over an item not yet bought, and how its picture is dimmed.
inline constexpr float item_lock_scale = 0.55f;
inline constexpr Vec2 item_lock_offset{46, 0};

/// The boss entry's frame (300×360) is drawn as tall as an item button.
inline constexpr float boss_scale = 240.0f / 360.0f;
/// In the boss frame's own pixels from its centre: the picture (drawn 1.1 times its size), the
/// lock over it and the days-left text on the frame's plate.
inline constexpr Vec2 boss_picture_offset{0, 30};
inline constexpr float boss_picture_scale = 1.1f;
inline constexpr float boss_lock_scale = 0.8f;
inline constexpr Vec2 boss_days_offset{0, -127};
inline constexpr Vec2 boss_days_size{220, 40};
inline constexpr float boss_days_font = 34;

/// The selection ring hugs a frame this much larger than the frame.
inline constexpr float selection_margin = 22;
/// A picked button swells by this share of its size for a moment, over this long, in this many
/// swings.
inline constexpr float pick_swell = 0.08f;
inline constexpr float pick_swell_seconds = 0.25f;
inline constexpr int pick_swell_vibrato = 4;
/// The burst of an item reaching its top level: seconds per picture, then a fade of this long
/// while it swells to this many times its size.
inline constexpr float levelup_frame_seconds = 0.1f;
inline constexpr float levelup_fade_seconds = 0.4f;
inline constexpr float levelup_grow = 1.4f;

// ---- the panels ----

inline constexpr Vec2 describe_panel{760, 215};
/// In the panel's own pixels from its centre.
inline constexpr Vec2 describe_text{0, 72};
inline constexpr Vec2 describe_text_size{760, 170};
inline constexpr float describe_font = 40;
inline constexpr Vec2 price_icon{-330, -92};
inline constexpr Vec2 price_text{-185, -92};
inline constexpr Vec2 price_text_size{210, 76};
inline constexpr float price_text_font = 56;
inline constexpr Vec2 max_badge{-30, -92};
inline constexpr float max_badge_scale = 0.75f;
inline constexpr Vec2 confirm_button{245, -92};
inline constexpr float confirm_scale = 0.8f;
/// The message panel (the keeper's welcome, the boss entry's message) in the same place.
inline constexpr Vec2 tip_icon{-330, 20};
inline constexpr Vec2 tip_text{70, 20};
inline constexpr Vec2 tip_text_size{640, 260};
inline constexpr float tip_font = 42;

/// The not-enough-coins pop-up, in the middle of the screen.
inline constexpr Vec2 no_coins_popup{960, 540};

// ---- the top bar ----

inline constexpr Vec2 back_button{90, 1000};
inline constexpr Vec2 day_panel{300, 1000};
inline constexpr Vec2 clock_panel{565, 1000};
inline constexpr float top_panel_scale = 0.8f;
inline constexpr Vec2 title{960, 1010};
inline constexpr float title_scale = 0.8f;
inline constexpr Vec2 balance_panel{1740, 1000};
inline constexpr float balance_scale = 0.9f;

// ---- the keeper (world units) ----

inline constexpr engine::Vec3 keeper{6.3f, -1.2f, 0};
inline constexpr float keeper_idle_seconds = 0.6f;
inline constexpr float keeper_talk_seconds = 0.12f;
/// Talk frames played when an item is picked, before he is idle again.
inline constexpr int keeper_talk_frames = 6;

// ---- what is sold ----

struct Item {
    Equipment_Name name;
    ItemMaxLevel max_level;
    /// Owned from the first day: its first step is an upgrade, and its pictures start one level up.
    bool owned_from_start;
    /// Its pictures by level, the first look first; a level it never shows is left empty.
    std::array<std::string_view, 3> pictures;
};

/// In the order of the grid, which is the equipment order. The three always-placed slots have no
/// step to sell and so no button; the boss entry takes the last place.
// clang-format off
inline constexpr std::array<Item, 9> items{{
    {Equipment_Name::Bromm, ItemMaxLevel::Two, true,
     {"store/store_item_helper_lv1", "store/store_item_helper_lv2", "store/store_item_helper_lv3"}},
    {Equipment_Name::豌豆槽, ItemMaxLevel::Two, true,
     {"store/store_item_pea_slot_lv1", "store/store_item_pea_slot_lv2", "store/store_item_pea_slot_lv3"}},
    {Equipment_Name::圆饼, ItemMaxLevel::One, true, {"store/store_item_flatbread_maker_lv1", "store/store_item_flatbread_maker_lv2"}},
    {Equipment_Name::辣椒, ItemMaxLevel::One, false, {"store/store_item_chili_shaker_lv1"}},
    {Equipment_Name::菜板, ItemMaxLevel::One, true, {"store/store_item_cutting_board_lv1", "store/store_item_cutting_board_lv2"}},
    {Equipment_Name::烤盘, ItemMaxLevel::One, false, {"store/store_item_grill_lv1"}},
    {Equipment_Name::大蒜, ItemMaxLevel::One, false, {"store/store_item_garlic_container_lv1"}},
    {Equipment_Name::阳光菇烤架, ItemMaxLevel::Two, false,
     {"store/store_item_sunshroom_grill_lv1", "store/store_item_sunshroom_grill_lv2"}},
    {Equipment_Name::饮料机, ItemMaxLevel::Two, false, {"store/store_item_drink_machine_lv1", "store/store_item_drink_machine_lv2"}},
}};
// clang-format on

}  // namespace content::store::layout
