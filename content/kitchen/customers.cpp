// The top of the kitchen: the counter the player sweeps for coins, the counter points, the
// customer templates (one per type) with their order bubbles, the coin and the gem.
#include <iterator>
#include <string>
#include <vector>

#include "content/common/build.h"
#include "content/customers/customer_types.h"
#include "content/kitchen/anims.h"
#include "content/kitchen/areas.h"
#include "content/kitchen/layout.h"
#include "content/kitchen/parts.h"
#include "content/scenes/services.h"
#include "engine/anim/animator.h"
#include "engine/physics/collider2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/world/world.h"
#include "game/audio/audio_player.h"
#include "game/customers/counter_bubbles.h"
#include "game/customers/order_bubble.h"
#include "game/customers/zombie_manager.h"
#include "game/customers/zombie_variants.h"
#include "game/input/counter_control.h"
#include "game/input/input_contol.h"
#include "game/spawn/coin.h"
#include "game/spawn/pickups.h"
#include "game/spawn/spawn_manager.h"

namespace content::kitchen {

namespace order = layout::order;
using engine::Vec2;
using engine::Vec3;

namespace {

/// Where a customer's parts sit, in world units from its feet.
struct Figure {
    Vec3 head;
    Vec3 bubble;
    Vec2 body_centre;
    Vec2 body_size;
    /// The bubble with its tail on the left (the giant's, beside its head) instead of below.
    bool side_bubble = false;
};

constexpr Figure ordinary_figure{
    {0.03f, 1.37f, 0}, layout::bubble_tail, layout::customer_body_centre, layout::customer_body_size};

engine::ui::Image& widget(engine::GameObject& parent, std::string name, Vec2 at, Vec2 size, const engine::Sprite& picture) {
    auto& image = make_image(parent, std::move(name), at, size, picture);
    image.raycast_target = false;
    return image;
}

/// The order bubble and the patience bar on a world canvas at the tail's tip: a sliced body that
/// grows with the order, its tail, and the four icon containers in two rows (shawarmas and
/// drinks, then garlic and sun-shrooms), laid out by the bubble as lines come and go.
void order_bubble(Zombie_Base& customer, const Figure& figure) {
    namespace bubble = layout::bubble;
    engine::GameObject& o = customer.game_object();
    auto& canvas = make_world_canvas(o, "UI_cavans", figure.bubble, order::order_bubble);
    engine::GameObject& ui = canvas.game_object();

    engine::GameObject& b = child(ui, "Bubble");
    auto& body = widget(b, "Body", figure.side_bubble ? bubble::side_body_corner : bubble::body_corner, {160, 120},
                        sprite("customers/bubble_body"));
    body.pivot = {0, 0};
    body.type = engine::ui::ImageType::Sliced;
    body.slice_border = {bubble::body_margin, bubble::body_margin, bubble::body_margin, bubble::body_margin};
    // The tail's top-left corner from its tip (the tip is view-box point (4, 31) of the tail
    // below the body, (3, 44) of the one beside it).
    auto& tail = figure.side_bubble ? make_art(b, "Tail", {-3, 44}, "customers/bubble_tail_side")
                                    : make_art(b, "Tail", {-4, 31}, "customers/bubble_tail");
    tail.pivot = {0, 1};
    tail.raycast_target = false;
    auto& fits = b.add_component<Order_Bubble>();
    fits.body = engine::Ref<engine::ui::Image>(body);
    fits.cell = bubble::cell;
    fits.padding = bubble::padding;
    fits.tail_edge = figure.side_bubble ? Order_Bubble::TailEdge::left : Order_Bubble::TailEdge::bottom;
    fits.tail_span = bubble::tail_span;
    fits.corner_margin = bubble::body_margin;
    fits.bar_size = bubble::bar_size;
    auto container = [&](const char* name) { return engine::Ref<engine::GameObject>(child(b, name)); };
    customer.shawema_pool = container("Shawarmas");
    customer.water_pool = container("Drinks");
    customer.dashuan_pool = container("Garlic");
    customer.Summugu_pool = container("Sunshrooms");
    fits.rows = {{{customer.shawema_pool, customer.water_pool}}, {{customer.dashuan_pool, customer.Summugu_pool}}};
    customer.need_panel = engine::Ref<engine::GameObject>(b);

    engine::GameObject& patience = child(ui, "Patience");
    widget(patience, "Back", {0, 0}, bubble::bar_size, sprite("customers/patience_bar_back"));
    auto& fill = widget(patience, "Fill", {-70, 0}, {140, 16}, sprite("customers/patience_bar_fill"));
    fill.pivot = {0, 0.5f};
    fill.type = engine::ui::ImageType::Filled;
    fill.fill_amount = 0;
    customer.argue_slider = engine::Ref<engine::ui::Image>(fill);
    // Green while calm, amber at half, red when the customer is about to leave.
    customer.argue_calm_color = engine::Color::hex(0x6cc04a);
    customer.argue_uneasy_color = engine::Color::hex(0xf2c12e);
    customer.argue_angry_color = engine::Color::hex(0xe0412f);
    // A served line's icon greys out in its cell.
    customer.complite_color = {0.45f, 0.45f, 0.45f, 0.8f};
    customer.slider = engine::Ref<engine::GameObject>(patience);
    fits.bar = customer.slider;
    fits.arrange();

    customer.UI_cavans = engine::Ref<engine::GameObject>(ui);
    ui.set_active(false);
}

/// The head overlays shown as a customer leaves: steam when angry, hearts when happy.
void moods(Zombie_Base& customer, const Figure& figure) {
    engine::GameObject& o = customer.game_object();
    auto& steam = sprite_child(o, "AngryMark", sprite("customers/angry_steam_1"), figure.head, order::customer + 2);
    animator(steam.game_object(), anims::angry_steam());
    steam.game_object().set_active(false);
    customer.angry_mark = engine::Ref<engine::GameObject>(steam.game_object());

    engine::GameObject& happy = child(o, "HappyMark", figure.head);
    auto& hearts = sprite_child(happy, "Hearts", sprite("customers/happy_hearts_1"), {}, order::customer + 2);
    animator(hearts.game_object(), anims::happy_hearts());
    happy.set_active(false);
    customer.happy_mark = engine::Ref<engine::GameObject>(happy);
}

/// The parts every customer template shares: the drop area, the voice, the patience and the
/// bubble, the moods.
void customer_basics(Zombie_Base& customer, zombie_type type, const Figure& figure) {
    engine::GameObject& o = customer.game_object();
    customer.type = type;
    o.set_layer("zombie");
    box(o, figure.body_size, figure.body_centre);
    customer.max_arue_time = layout::patience_seconds;
    customer.coached_arue_time = layout::coached_patience_seconds;
    customer.Max_argue_Value = layout::patience_full;
    customer.event_argue_value = layout::patience_special_action;
    customer.Argue_pers = layout::patience_speed;
    customer.angry_shake_time = layout::angry_shake_seconds;
    customer.angry_shake_strength = layout::angry_shake_strength;
    customer.refuse_shake_time = layout::refuse_shake_seconds;
    customer.refuse_shake_strength = layout::refuse_shake_strength;
    customer.refuse_flash_time = layout::refuse_flash_seconds;
    customer.refuse_flash_scale = layout::refuse_flash_scale;
    customer.line_glow = layout::bubble::line_glow;
    customer.price_point = figure.head;
    customer.paid_point = layout::paid::from_feet;
    customer.audio_play = engine::Ref<Audio_player>(
        sound_player(o, {"water"}, {clip_group("eat", 3), clip_group("zombie", 3), clip_group("argue", 3)}));
    order_bubble(customer, figure);
    moods(customer, figure);
}

anims::CustomerArt art(std::string name, Vec2 box, Vec2 feet) {
    return {.art = "customer_" + std::move(name), .view_box = box, .pivot_px = feet};
}

/// A body on the child `name` with its own animator: the customer code mirrors and shakes it.
engine::Animator& body(engine::GameObject& customer, std::string name, const anims::CustomerArt& looks) {
    auto& r = sprite_child(customer, std::move(name),
                           sprite("customers/" + looks.art + "_idle_1", looks.view_box, looks.pivot_px), {}, order::customer);
    return animator(r.game_object(), anims::customer(looks));
}

Zombie_Base& ordinary(engine::World& w) {
    engine::GameObject& o = w.create_template("Customer");
    auto& customer = o.add_component<Zombie_normal>();
    for (int look = 1; look <= 3; ++look) {
        engine::Animator& a =
            body(o, "Look" + std::to_string(look), art("ordinary_" + std::to_string(look), {180, 224}, {90, 216}));
        customer.modle_list.emplace_back(a);
        if (look == 1) customer.an = engine::Ref<engine::Animator>(a);
    }
    customer_basics(customer, zombie_type::普遍, ordinary_figure);
    return customer;
}

Zombie_Base& reader(engine::World& w) {
    engine::GameObject& o = w.create_template("Reader");
    auto& customer = o.add_component<zombie_Reader>();
    customer.an = engine::Ref<engine::Animator>(body(o, "Body", art("reader", {180, 224}, {90, 216})));
    customer_basics(customer, zombie_type::报纸, ordinary_figure);
    return customer;
}

Zombie_Base& thrower(engine::World& w) {
    engine::GameObject& o = w.create_template("Thrower");
    auto& customer = o.add_component<Zombie_basketball>();
    anims::CustomerArt looks = art("basketball", {200, 224}, {90, 216});
    looks.idle_frame_seconds = 0.4f;
    looks.special_parameter = customer.atk_trigger;
    looks.special_frames = {"_throw_1", "_throw_2", "_throw_3"};
    looks.special_seconds = {0.2f, 0.1f, 0.3f};
    looks.special_event = "shoot_basketball";
    looks.special_event_at = 0.2f;
    customer.an = engine::Ref<engine::Animator>(body(o, "Body", looks));
    // The ball leaves from its hands over its head (view-box point (172, 78)).
    customer.shoot_point = {0.76f, 1.28f, 0};
    customer_basics(customer, zombie_type::投篮, ordinary_figure);
    return customer;
}

Zombie_Base& giant(engine::World& w) {
    engine::GameObject& o = w.create_template("Giant");
    auto& customer = o.add_component<Zombie_Tank>();
    anims::CustomerArt looks = art("giant", {270, 336}, {135, 328});
    looks.walk_frame_seconds = 0.16f;
    looks.idle_frame_seconds = 0.6f;
    looks.sway_degrees = 1;
    looks.bob = 0.08f;
    looks.special_parameter = customer.spawn_trigger;
    looks.special_frames = {"_spawn_1", "_spawn_2", "_spawn_3"};
    looks.special_seconds = {0.2f, 0.3f, 0.2f};
    looks.special_event = "spawn_thief";
    looks.special_event_at = 0.2f;
    customer.an = engine::Ref<engine::Animator>(body(o, "Body", looks));
    customer.drop_thief_point = {0, 2.6f, 0};
    customer_basics(customer, zombie_type::巨人,
                    {{0.03f, 2.02f, 0}, layout::giant_bubble_tail, layout::giant_body_centre, layout::giant_body_size, true});
    return customer;
}

Zombie_Base& snowman(engine::World& w) {
    engine::GameObject& o = w.create_template("Snowman");
    auto& customer = o.add_component<Zombie_Snow>();
    anims::CustomerArt looks = art("snowman", {200, 224}, {100, 216});
    looks.special_parameter = customer.can_take_anim;
    looks.special_is_bool = true;
    looks.special_frames = {"_tap_1", "_tap_2"};
    looks.special_seconds = {0.15f, 0.15f};
    customer.an = engine::Ref<engine::Animator>(body(o, "Body", looks));
    customer_basics(customer, zombie_type::雪人,
                    {{0, 1.48f, 0}, layout::bubble_tail, layout::customer_body_centre, layout::customer_body_size});

    // Served, it walks off glowing and pays only when tapped: its body is then a press area.
    auto& tap = o.add_component<input_contol>();
    tap.control_Down.bind<&Zombie_Snow::Take_zombie>(customer);
    auto& hint =
        sprite_child(o, "TapHint", sprite("customers/tap_hint", {90, 110}, {38, 22}), layout::tap_hint, order::customer + 3);
    animator(hint.game_object(), anims::tap_hint());
    hint.game_object().set_active(false);
    customer.tap_hint = engine::Ref<engine::GameObject>(hint.game_object());
    return customer;
}

void build_coin(Kitchen& k) {
    engine::GameObject& o = k.world.create_template("Coin");
    auto& coin = o.add_component<Coin>();
    coin.gold = sprite("food/coin_gold");
    coin.Ying = sprite("food/coin_silver");
    coin.sprite = engine::Ref<engine::SpriteRenderer>(sprite_on(o, coin.gold, order::coin));
    o.set_layer("coin");
    auto& reach = circle(o, layout::coin_radius);
    reach.set_enabled(false);
    coin.colider = engine::Ref<engine::Collider2D>(reach);
    coin.an = engine::Ref<engine::Animator>(animator(o, anims::coin()));
    coin.audio_play = engine::Ref<Audio_player>(sound_player(o, {"pay", "coin"}));
    coin.speed = layout::coin_arc_speed;
    coin.botton_value = layout::coin_drop;
    coin.thief_drop = layout::thief_drop_coin;
    k.spawner.coin_obj = engine::Ref<engine::Component>(coin);
}

void build_gem(Kitchen& k) {
    engine::GameObject& o = k.world.create_template("Gem");
    auto& gem = o.add_component<diadomd>();
    auto& model = sprite_child(o, "Model", sprite("food/gem"), {}, order::splash - 1);
    animator(model.game_object(), anims::gem_glint());
    gem.modle = engine::Ref<engine::GameObject>(model.game_object());
    gem.show_point = layout::gem_show_point;
    gem.audio_play = engine::Ref<Audio_player>(sound_player(o, {"show"}));
    k.spawner.diadamnd_obj = engine::Ref<engine::GameObject>(o);
}

}  // namespace

void build_counter_and_customers(Kitchen& k) {
    engine::World& w = k.world;

    // The counter is one long drag handle: sweeping a finger along it collects the coins.
    engine::GameObject& counter = child(k.root, "Counter", layout::counter_sweep_centre + Vec3{0, 0, layout::depth::counter});
    k.counter = &counter;
    auto& sweep = counter.add_component<Counter_Control>();
    auto& handle = press_area(counter, layout::counter_sweep_size);
    handle.Can_Drag = true;
    handle.control_slider.bind<&Counter_Control::get_input_point>(sweep);
    handle.control_Up.bind<&Counter_Control::End_input>(sweep);

    Zombie_Manager& z = k.customers;
    z.zero_point = engine::Ref<engine::GameObject>(child(k.root, "CounterPoint0", layout::counter_point_0));
    z.Gap = layout::counter_gap;
    z.zombie_sheet = engine::Ref<Zombie_Sheet>(w.resources().asset<Zombie_Sheet>(customer_types_asset));
    z.up_rate_day = customer_type_growth.after_day;
    z.up_rate_value = customer_type_growth.percent_per_day;
    z.max_up_rate_value = customer_type_growth.cap_percent;
    z.one_food_rate = layout::order_one_rate;
    z.two_food_rate = layout::order_two_rate;
    z.three_food_rate = layout::order_three_rate;
    z.four_food_rate = layout::order_four_rate;
    z.spawn_rage = layout::thief_interval;
    z.one_wrap_orders_through_day = layout::one_wrap_orders_through_day;
    z.thief_drop_coin = layout::thief_drop_coin;
    // The trophy the boss leaves when it is beaten (the boss itself is built in boss.cpp).
    auto& cup = sprite_child(k.root, "Trophy", sprite("boss/trophy", {240, 280}, {120, 264}), {0, 0.2f, 0}, order::splash);
    cup.game_object().set_active(false);
    z.wine_cup = engine::Ref<engine::GameObject>(cup.game_object());

    // A crowded counter keeps every order readable; the scene adds the HUD's pieces to keep clear of.
    auto& room = child(k.root, "OrderBubbles").add_component<Counter_Bubbles>();
    room.floor = layout::counter_top.y;
    room.gap = layout::bubble::spacing;
    room.scales.assign(std::begin(layout::bubble::shrink_scales), std::end(layout::bubble::shrink_scales));

    k.spawner.zombiecontain = engine::Ref<engine::GameObject>(child(k.root, "Customers", layout::street_entrance));
    k.spawner.spawn_zombie_list.clear();
    for (Zombie_Base* customer : {&ordinary(w), &reader(w), &thrower(w), &giant(w), &snowman(w)})
        k.spawner.spawn_zombie_list.emplace_back(*customer);

    build_coin(k);
    build_gem(k);
}

}  // namespace content::kitchen
