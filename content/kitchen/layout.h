// The kitchen's layout and tuning in one place: where every piece stands, how big its press area
// is, how it draws over the others, and the timings a designer would tune.
//
// World units: the camera shows 17.78 × 10 around the origin, x right, y up; one unit is 108
// reference pixels of the art. The flow reads left to right and bottom to top: production at the
// bottom left, assembly in the middle, cooking and sides on the right, serving at the top.
#pragma once

#include "engine/core/math.h"
#include "game/guide/pointing_hand.h"

namespace content::kitchen::layout {

using engine::Vec2;
using engine::Vec3;

// ---- drawing order (sorting orders of world sprites; a higher order draws on top) ----

namespace order {
inline constexpr int backdrop = -100;        // the street, the counter band, the wall and the work top
inline constexpr int customer = 0;           // the customer code sets its body to 0 and -1
inline constexpr int order_bubble = 3;       // the customers' world canvases
inline constexpr int counter_front = 5;      // hides the customers' legs
inline constexpr int coin = 6;               // on the counter's top
inline constexpr int serving_table = 7;      // on the wall below the counter
inline constexpr int table_highlight = 8;    // a table place that would take a shawarma
inline constexpr int bin_back = 9;           // the bin's open lid
inline constexpr int equipment = 10;         // the body of every piece
inline constexpr int equipment_detail = 11;  // a piece's moving parts and contents
inline constexpr int equipment_front = 12;   // slot lips, the fried batch
inline constexpr int wrap = 15;              // the open wrap; its toppings draw just above it
inline constexpr int shaker = 19;            // the chili shaker, pouring over the wrap
inline constexpr int shawarma = 20;          // completed shawarmas and side items, also dragged
inline constexpr int bin_front = 21;         // a burnt shawarma falls behind the bin's front
inline constexpr int basket_front = 21;      // the garlic basket's rim, over its garlics
inline constexpr int flight = 30;            // projectiles, pile items, seeds, the corn cob
inline constexpr int served_price = 32;      // a served line's price, over the bubbles and the coins
inline constexpr int fire = 35;              // flames over a burning piece
inline constexpr int menu = 40;              // the planting menu, over the slots it covers
inline constexpr int prompt = 45;            // the tapping hand over a frozen or burning piece
inline constexpr int dragged = 48;           // whatever the player drags, over the whole kitchen
inline constexpr int splash = 50;            // the basketball's splash, the gem, the trophy
inline constexpr int guide = 90;             // the first-day guide's pointing hand, over everything
}  // namespace order

// ---- press depth: when press areas overlap, the one with the lowest z is pressed ----

namespace depth {
inline constexpr float menu_card = -3;
/// A frozen or burning piece's pictures take presses in front of everything on them.
inline constexpr float rescue = -2.5f;
inline constexpr float shawarma = -2;
inline constexpr float shaker = -1.5f;
inline constexpr float wrap = -1;
inline constexpr float batch = -1;
inline constexpr float equipment = 0;
inline constexpr float counter = 1;
}  // namespace depth

// ---- the counter and the customers ----

/// Customers stand with their feet here: counter point 0 at x -4.5, the others `counter_gap`
/// to the right (x -1.5, 1.5, 4.5).
inline constexpr Vec3 counter_point_0{-4.5f, 1.2f, 0};
inline constexpr float counter_gap = 3;
/// Where customers come from and go back to: off screen on the left, so they walk in facing
/// right and leave mirrored.
inline constexpr Vec3 street_entrance{-10.5f, 1.2f, 0};
/// The counter band's top edge, where its front (drawn over the customers' legs) hangs from; coins
/// land on its top at y 1.2, and the sweep reaches over its whole width.
inline constexpr Vec3 counter_top{0, 1.56f, 0};
/// What is let go above this height is over the counter, held out to the customers; the serving
/// table's top edge is below it.
inline constexpr float counter_drop_edge = 1.0f;
inline constexpr Vec3 counter_sweep_centre{0, 1.15f, 0};
inline constexpr Vec2 counter_sweep_size{17.8f, 1.0f};
/// Coins drop from 1.3 above a customer's feet and land this far below.
inline constexpr float coin_drop = 1.25f;
inline constexpr float coin_arc_speed = 1.6f;
inline constexpr float coin_radius = 0.24f;
/// Stolen coins land near here, at the counter's right end.
inline constexpr Vec3 thief_drop_coin{6.8f, 1.3f, 0};
/// The gem rises to the middle of the screen before it flies to the takings.
inline constexpr Vec3 gem_show_point{0, 0.6f, 0};

/// Customers' patience: the bar counts up to `patience_full` and fills in `patience_seconds`
/// divided by `patience_speed`; a special customer acts once it passes `patience_special_action`.
inline constexpr float patience_seconds = 40;
inline constexpr float patience_full = 100;
inline constexpr float patience_special_action = 60;
inline constexpr float patience_speed = 1;
/// The first day, while a new player learns: its orders hold one wrap each, and while the
/// first-day coach is on the bar fills in this many seconds instead (every later day as above).
inline constexpr int one_wrap_orders_through_day = 1;
inline constexpr float coached_patience_seconds = 60;
/// An angry customer's body shakes this long and this far (x, y) as it turns to go.
inline constexpr float angry_shake_seconds = 0.5f;
inline constexpr Vec3 angry_shake_strength{0.12f, 0.06f, 0};
/// A customer offered what it does not want shakes its head (its body swinging this far from side
/// to side, over this long) while the lines it still wants pulse in its bubble (growing by this
/// share, over this long).
inline constexpr float refuse_shake_seconds = 0.45f;
inline constexpr float refuse_shake_strength = 0.1f;
inline constexpr float refuse_flash_seconds = 0.8f;
inline constexpr float refuse_flash_scale = 0.25f;
/// How often orders hold one, two, three or four food kinds (weights).
inline constexpr float order_one_rate = 50, order_two_rate = 30, order_three_rate = 15, order_four_rate = 5;
/// A thief may come every 25 to 45 seconds (one chance in three each time) on days 2 to 4.
inline constexpr Vec2 thief_interval{25, 45};

/// A customer's press and drop area around its body, from its feet.
inline constexpr Vec2 customer_body_centre{0, 0.95f};
inline constexpr Vec2 customer_body_size{1.3f, 1.9f};
inline constexpr Vec2 giant_body_centre{0, 1.45f};
inline constexpr Vec2 giant_body_size{2.0f, 2.9f};
/// Order bubble: its tail tip above an ordinary customer's head (view-box point (93, 30)).
inline constexpr Vec3 bubble_tail{0.03f, 1.72f, 0};
/// The giant's bubble sits beside its head (a little above view-box point (186, 140)), clear of
/// its shoulder.
inline constexpr Vec3 giant_bubble_tail{0.47f, 1.9f, 0};

/// The order bubble's insides, in its reference pixels from the tail's tip (x right, y up).
namespace bubble {
/// The body's lower-left corner: above the tip and a little left of it, so that the tail joins
/// the straight part of the bottom edge; for the giant, right of the tip and a little below it,
/// the tail joining the left edge.
inline constexpr Vec2 body_corner{-40, 23};
inline constexpr Vec2 side_body_corner{23, -34};
/// The body art's 9-slice margins.
inline constexpr float body_margin = 36;
/// One icon's cell, and the room between the cells and the body's edges: icons read at phone
/// size and at 1280 × 720, and a four-icon row still fits between two counter points.
inline constexpr Vec2 cell{72, 68};
inline constexpr Vec2 padding{18, 20};
/// The tail's stretch along the edge it meets, from its tip (its art is 48 across), and how far it
/// stays from the body's rounded corners.
inline constexpr Vec2 tail_span{-4, 44};
/// The patience bar on the bubble's top edge.
inline constexpr Vec2 bar_size{156, 30};
/// At a crowded counter: the room kept between two bubbles and off the HUD (world units), and the
/// shares of their size a bubble's cells may shrink to when wrapping and sliding are not enough.
inline constexpr float spacing = 0.06f;
inline constexpr float shrink_scales[] = {1, 0.85f, 0.72f};
/// Icons at these shares of their art: the shawarma line's icon and the side foods' icons.
inline constexpr float shawarma_icon_scale = 1.05f;
inline constexpr float food_icon_scale = 1.6f;
/// The ring an order icon lights round itself while its customer shows what it wants (a child of
/// the icon, by this name).
inline constexpr const char* line_glow = "Glow";
/// A refused filling's crossed tag over the shawarma icon's lower right, and its share of its art.
inline constexpr Vec2 refusal_tag{18, -14};
inline constexpr float refusal_tag_scale = 0.75f;
}  // namespace bubble

/// A served line's price, rising from the customer's head as it fades: what the line puts on the
/// bill, on a ticket (reference pixels for the ticket's figures and the crossed fillings under it).
namespace price {
inline constexpr float rise = 0.7f;
inline constexpr float seconds = 1.3f;
inline constexpr float fade_after = 0.7f;
/// The figures on the ticket, right of its bill mark, in its ink.
inline constexpr float text_left = -38;
inline constexpr float text_y = 2;
inline constexpr Vec2 text_box{124, 64};
inline constexpr float font_size = 52;
inline constexpr engine::Color ink = engine::Color::hex(0x3b2416);
inline constexpr float lacks_below = -68;
inline constexpr float tag_spacing = 46;
}  // namespace price

/// A bill being paid: its sum in the coins' gold, rising from just over where the coins land,
/// below the line's ticket at the head (reference pixels for the coin and the figures).
namespace paid {
inline constexpr Vec3 from_feet{0, 0.15f, 0};
inline constexpr float rise = 0.8f;
inline constexpr float seconds = 1.4f;
inline constexpr float fade_after = 0.8f;
inline constexpr float coin_x = -46;
inline constexpr float text_left = -18;
inline constexpr Vec2 text_box{180, 80};
inline constexpr float font_size = 72;
inline constexpr engine::Color gold = engine::Color::hex(0xffd84a);
}  // namespace paid
/// The snowman's "tap me" hand, above its hat.
inline constexpr Vec3 tap_hint{0.35f, 2.2f, 0};

// ---- the serving table ----

inline constexpr Vec3 serving_table{3.0f, 0.3f, 0};
inline constexpr Vec3 table_places[3] = {{1.5f, 0.3f, 0}, {3.0f, 0.3f, 0}, {4.5f, 0.3f, 0}};
inline constexpr int open_wraps = 1;

// ---- the filling slots (pea, cabbage, corn, tortilla), their piles and plants ----

inline constexpr Vec3 pea_slot{-2.7f, -0.94f, 0};
inline constexpr Vec3 cabbage_slot{-0.9f, -0.94f, 0};
inline constexpr Vec3 corn_slot{0.9f, -0.94f, 0};
inline constexpr Vec3 tortilla_slot{2.7f, -0.94f, 0};
inline constexpr Vec2 slot_press_size{1.5f, 1.2f};
inline constexpr int slot_capacity = 9;
inline constexpr Vec3 pile_offset{-0.25f, -0.26f, 0};
inline constexpr Vec2 pile_gap{0.28f, 0.17f};
inline constexpr float pile_row_offset = -0.055f;
/// The plant's foot from the slot centre.
inline constexpr Vec3 plant_point{-0.45f, -0.28f, 0};
/// Where each plant's projectile leaves, from its foot (the muzzle of the `shoot_2` frame).
inline constexpr Vec3 pea_muzzle{0.49f, 0.74f, 0};
inline constexpr Vec3 corn_muzzle{0.04f, 1.0f, 0};
inline constexpr Vec3 cabbage_muzzle{0.43f, 0.56f, 0};
/// Plants stand a little smaller than their art so that the slot's pile stays readable.
inline constexpr float plant_scale = 0.8f;

// ---- the helper cook, the planting menu, the cutting board and the fryer ----

inline constexpr Vec3 helper{-7.5f, -2.3f, 0};
inline constexpr Vec2 helper_press_centre{0, 1.15f};
inline constexpr Vec2 helper_press_size{1.4f, 2.3f};
/// The menu opens to the helper's right; its notch points at the helper.
inline constexpr Vec3 menu_notch{-6.6f, -0.93f, 0};
/// Cards in a row on the menu's face, from its notch: the first card's centre, then one step each.
inline constexpr float menu_first_card = 1.1f;
inline constexpr float menu_card_step = 1.065f;
inline constexpr Vec2 menu_card_size{1.05f, 1.3f};
/// Cards in order: pea, cabbage, corn (as their slots stand on the shelf), corn for the board;
/// then the station cards, placed by the menu when their stations are set up (the first of them
/// at slot 4).
inline constexpr int menu_station_card_slot = 4;

inline constexpr Vec3 cutting_board{-7.6f, -4.17f, 0};
inline constexpr Vec2 board_press_size{1.55f, 1.0f};
inline constexpr Vec3 fryer{-5.8f, -4.12f, 0};
inline constexpr Vec2 batch_press_size{1.3f, 1.1f};
/// The cut bar floats above the board.
inline constexpr Vec3 cut_bar{0, 0.6f, 0};
inline constexpr float cut_seconds = 2;

// ---- the line: flatbread maker, assembly spot, chili shaker, grill, bin ----

inline constexpr Vec3 flatbread_maker{-3.6f, -3.7f, 0};
inline constexpr Vec2 maker_press_centre{0, 0.75f};
inline constexpr Vec2 maker_press_size{2.0f, 1.5f};
inline constexpr Vec3 assembly_spot{0, -3.0f, 0};
/// The open wrap shows a little larger than its art, so that each topping reads as it lands.
inline constexpr float wrap_scale = 1.25f;
inline constexpr Vec2 wrap_press_size{1.25f, 0.85f};
/// The busy marker floats above the wrap.
inline constexpr Vec3 busy_marker{0, 0.65f, 0};
inline constexpr Vec3 chili_shaker{1.9f, -3.0f, 0};
inline constexpr Vec2 shaker_press_size{0.75f, 1.2f};
inline constexpr Vec3 grill{4.6f, -3.15f, 0};
inline constexpr Vec2 grill_area_size{3.1f, 1.8f};
inline constexpr Vec3 grill_lanes[3] = {{-1.0f, 0.14f, 0}, {0, 0.14f, 0}, {1.0f, 0.14f, 0}};
inline constexpr float grill_lane_trigger_radius = 0.35f;
/// Completed shawarmas: grilled after `grill_scale`² seconds on the grill, burnt after twice that.
inline constexpr float grill_scale = 3;
inline constexpr Vec2 shawarma_press_size{1.3f, 0.62f};
inline constexpr float shawarma_drop_radius = 0.3f;
/// The bin's opening, where burnt shawarmas drop; its art stands on the floor below it.
inline constexpr Vec3 bin_opening{2.04f, -3.9f, 0};
inline constexpr Vec3 bin_floor{0, -1.06f, 0};
/// The bin's body, from its opening: what is let go over it is refused with a shake.
inline constexpr Vec2 bin_drop_centre{0, -0.37f};
inline constexpr Vec2 bin_drop_size{1.1f, 1.3f};
inline constexpr float bin_shake_seconds = 0.4f;
inline constexpr Vec3 bin_shake_strength{0.12f, 0.03f, 0};

/// Seconds between the items a burning piece destroys.
inline constexpr float burst_seconds = 2;
/// The tapping hand over a damaged piece, at this share of its art.
inline constexpr float prompt_scale = 0.75f;
/// The card over an empty slot that needs planting, from the slot, at this share of its art.
inline constexpr Vec3 restock_hint{0.42f, 0.5f, 0};
inline constexpr float restock_hint_scale = 0.42f;

// ---- the side stations on the right ----

/// The garlic container stands on garlic place 0 (front row, left); two rows of three.
inline constexpr Vec3 garlic_container{6.85f, -2.87f, 0};
inline constexpr float garlic_row_gap = 0.56f, garlic_rows_apart = 0.37f;
inline constexpr int garlic_places = 6;
inline constexpr Vec2 garlic_area_centre{0.56f, 0.19f};
inline constexpr Vec2 garlic_area_size{1.9f, 1.3f};

/// The sun-shroom grill's own point; its three places are 0.65 apart, the middle one 0.1 right.
inline constexpr Vec3 sunshroom_grill{7.4f, -4.17f, 0};
inline constexpr float sunshroom_gap = 0.65f;
inline constexpr Vec2 sunshroom_area_size{2.2f, 1.2f};

/// The drink machine's foot on the shelf. Cups stand 0.37 above it under the nozzle (at level 2
/// the two nozzles sit 0.4 to either side) and in front of it, so that a press takes the cup.
inline constexpr Vec3 drink_machine{7.3f, -1.59f, 0};
inline constexpr Vec3 cup_place{0, 0.37f, -0.4f};
inline constexpr Vec3 nozzle_tip{0, 1.11f, 0};
inline constexpr Vec2 machine_press_centre{0, 1.3f};
inline constexpr Vec2 machine_press_size{1.7f, 1.8f};
/// The fill mask over a cup, in world units: it covers both cups from their foot up.
inline constexpr Vec2 cup_mask_size{0.72f, 0.8f};
/// The level-1 machine's fill value: a hand pour takes its square in seconds (2.25 s); the
/// level-2 machine pours faster by itself.
inline constexpr float hand_pour_fill_time = 1.5f;
/// The stacks of empty cups on the shelf to the machine's left (the coffee mugs at level 2).
inline constexpr Vec3 cola_cup_stack{-1.8f, 0, 0};
inline constexpr Vec3 coffee_cup_stack{-2.45f, 0, 0};
inline constexpr Vec2 cup_stack_press_size{0.65f, 1.1f};

// ---- the boss (boss days) ----

namespace boss {
/// Customers the foot body puts at the counter per wave, and how many before its first jump.
inline constexpr int wave_customers = 6;
inline constexpr int first_batch = 3;
/// Seconds the head waits for its large order (3 to 4 shawarmas and 6 to 9 side items).
inline constexpr float head_patience = 90;
/// The foot body stands behind the counter's right end, feet hidden, drawn at this share of its
/// art (about 3.2 units tall). It keeps clear of the HUD's top right corner: its right side stays
/// left of the pause button (x 7.6 from y 2.77 up), and its highest poses (the car lifted over
/// its head, the top of a jump) under the takings panel (y 3.9, from x 5.8 to the right).
inline constexpr Vec3 foot_body{6.2f, 0.8f, 0};
inline constexpr float foot_scale = 0.42f;
/// How high the foot body leaps when it jumps.
inline constexpr float jump_rise = 0.45f;
/// The hand that puts a customer: its wrist comes down to this height above the counter point
/// (the customer's head top), from above the screen.
inline constexpr float hand_low = 3.2f, hand_high = 6.5f;
/// The car leaves the boss's hand where the throwing art holds it (beside its head, at the art's
/// size), grows as it comes down at the serving table, then drives off to the left through the
/// kitchen (positions from the foot body).
inline constexpr Vec3 car_held{0.58f, 1.83f, 0};
inline constexpr float car_held_scale = 0.315f;
inline constexpr Vec3 car_impact{-3.25f, -0.45f, 0};
inline constexpr Vec3 car_gone{-16.45f, -0.75f, 0};
inline constexpr float car_scale = 0.6f;
/// The head body rises over the counter's top edge, left of the middle, its order bubble to its
/// right; drawn at this share of its art.
inline constexpr Vec3 head_body{-2.8f, 1.56f, 0};
inline constexpr float head_scale = 0.85f;
/// The order bubble sits a little lower than its tail's place on the art, so that its patience
/// bar stays clear of the screen's top edge.
inline constexpr Vec3 bubble_shift{0.15f, -0.5f, 0};
/// The head's order icons are the customers' drawn at this share, to fit its bubble's cells.
inline constexpr float icon_share = 0.78f;
/// Both bodies come and go by fading in and out as they rise or sink this far behind the counter.
inline constexpr float sink = 0.8f;
/// Items are dropped on the head or its bubble: one box over both (from the head's feet).
inline constexpr Vec2 head_drop_centre{2.1f, 1.55f};
inline constexpr Vec2 head_drop_size{8.4f, 3.1f};
/// The attacks fly from the head's mouth into the kitchen.
inline constexpr Vec3 shot_from{0.4f, 1.2f, 0};
inline constexpr Vec3 shot_to{3.5f, -4.6f, 0};
}  // namespace boss

// ---- the troublemakers ----

namespace trouble {
/// The coin thief walks along the counter from its right end, grabbing the coins within reach;
/// three taps beat it. It comes in this far from the coin spot (left of it, in front).
inline constexpr Vec3 thief_entrance{-2, 0, -1};
inline constexpr float thief_speed = 1.6f;
inline constexpr int thief_taps = 3;
inline constexpr Vec2 thief_grab_offset{0, 0.15f};
inline constexpr float thief_grab_radius = 0.45f;
inline constexpr Vec2 thief_press_size{1.3f, 1.9f};
inline constexpr Vec2 thief_press_centre{0, 0.95f};
/// The schedule: an impatient basketball thrower throws from this day on, an impatient giant
/// sends a jumper from this day on.
inline constexpr int basketballs_from_day = 6;
inline constexpr int jumpers_from_day = 9;
/// The ball strikes the glass somewhere over the kitchen, after a flight of this long.
inline constexpr Vec2 ball_target_min{-5.5f, -3.2f};
inline constexpr Vec2 ball_target_max{5.5f, 0.2f};
inline constexpr float ball_flight_seconds = 0.6f;
/// The ball grows from its size in the thrower's hands to this, as it comes at the glass.
inline constexpr float ball_near_scale = 3.2f;
inline constexpr float ball_press_radius = 0.3f;
/// A jumper waits this long on its slot before it takes the pile; three taps beat it.
inline constexpr float jumper_wait_seconds = 5;
inline constexpr int jumper_taps = 3;
inline constexpr Vec3 jumper_landing{0, 0.1f, -0.5f};
inline constexpr float jumper_leap_height = 2;
inline constexpr float jumper_leap_seconds = 0.5f;
/// What it takes sits in front of its chest.
inline constexpr Vec3 jumper_loot{0, 0.61f, 0};
inline constexpr Vec2 jumper_press_size{1.3f, 1.9f};
inline constexpr Vec2 jumper_press_centre{0, 0.35f};
}  // namespace trouble

// ---- the first-time hints ----

namespace hints {
/// The bubble's places on the screen canvas (reference pixels from the lower left) and the widest
/// it may be at each: first the tiled wall between the counter and the shelf, then the floor
/// under the flatbread maker and the assembly spot, the two stretches no piece stands on in a
/// kitchen that owns everything. The line's size, and the panel's room round it.
inline constexpr Vec2 wall_spot{640, 576};
inline constexpr float wall_width = 800;
inline constexpr Vec2 floor_spot{768, 72};
inline constexpr float floor_width = 690;
inline constexpr float font_size = 34;
inline constexpr Vec2 margin{40, 22};
/// Where the hand points on the boss's bodies, from each, and the room each takes round it.
inline constexpr Vec3 boss_foot_aim{-0.1f, 1.4f, 0};
inline constexpr Vec3 boss_head_aim{0, 0.9f, 0};
inline constexpr Vec2 boss_half_size{1.0f, 1.2f};
/// Seconds: the day's opening banner stays this long before the first hint; a line that does not
/// wait for its thing stays up this long, and counts as read after this long when a hint that
/// cannot wait takes its place.
inline constexpr float start_delay = 2.5f;
inline constexpr float read_seconds = 6;
inline constexpr float read_after = 2;
/// How far the hand's art reaches from its fingertip (across, towards its wrist), world units.
inline constexpr Vec2 hand_reach{0.6f, 1.4f};
}  // namespace hints

// ---- the day ----

/// The extra-time button stands beside the clock over a day's last this many seconds.
inline constexpr int extra_time_offer_seconds = 20;

/// How the HUD and the panels move, in seconds and the panels' reference pixels: figures count
/// or fade in as a result panel opens while coins fly from the takings to the balance round the
/// panel's left; the pause panel drops in from above; the time blinks over the last seconds.
namespace panel_motion {
inline constexpr float count_seconds = 0.8f;
inline constexpr float coin_flight_seconds = 0.6f;
inline constexpr int coins_flying = 6;
inline constexpr Vec2 coin_size{46, 46};
inline constexpr Vec2 coin_bend{-430, 0};
inline constexpr float drop_seconds = 0.3f;
inline constexpr float drop_from_above = 900;
inline constexpr float clock_blink_seconds = 0.25f;
}  // namespace panel_motion

// ---- the first-day guide ----

namespace guide {
/// The hand, at this share of its art. Its motion, the guide's and the hints' alike: a tap rises
/// 0.28 over its target and comes down every 0.8 s; a hold presses 0.1 deep; a drag or sweep
/// takes 1.2 s one way; targets lower than -3.6 are pointed at from above, where the hand would
/// otherwise hang off the screen.
inline constexpr float hand_scale = 0.9f;
inline constexpr Hand_Motion hand_motion{
    .tap_height = 0.28f, .tap_seconds = 0.8f, .hold_depth = 0.1f, .drag_seconds = 1.2f, .point_down_below = -3.6f};
/// The bubble on the screen canvas (reference pixels from the lower left): the floor at the
/// bottom right is free of anything a player presses. Its parts from its centre. The hand's own
/// canvas draws over the bubble and under the panels.
inline constexpr int canvas_order = 5;
inline constexpr int hand_canvas_order = 6;
inline constexpr Vec2 bubble{1580, 175};
inline constexpr Vec2 count{-110, 95};
inline constexpr Vec2 line{0, 15};
inline constexpr Vec2 skip{185, -92};
inline constexpr Vec2 finish{0, -92};
/// The coach, over the rest of the first day: it speaks after this many seconds without a useful
/// press, or at once when a customer has used up this share of its patience; a kind of advice
/// stops once the player has done that thing unasked this many times; coins wait for a quiet
/// moment, but come before the wrap work once they have lain this long, and first of all over the
/// day's last seconds.
inline constexpr float coach_hesitation_seconds = 3;
inline constexpr float coach_about_to_leave = 0.7f;
inline constexpr int coach_stop_after_own = 2;
inline constexpr float coach_coins_wait_seconds = 15;
inline constexpr int coach_sweep_seconds_left = 10;
}  // namespace guide

}  // namespace content::kitchen::layout
