// The templates the spawn manager hands out: filling projectiles (also the pile items of the
// slots), the fire on a burning piece, the splash on the camera, the order icons of the bubbles,
// a served line's price, the side items, the open wrap and the completed shawarma. Each template's name is its pool key.
#include <initializer_list>
#include <string>

#include "content/common/build.h"
#include "content/kitchen/anims.h"
#include "content/kitchen/areas.h"
#include "content/kitchen/layout.h"
#include "content/kitchen/parts.h"
#include "engine/anim/animator.h"
#include "engine/render/sprite_mask.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/row_layout.h"
#include "engine/ui/text.h"
#include "engine/world/world.h"
#include "game/audio/audio_player.h"
#include "game/input/input_contol.h"
#include "game/kitchen/com_shawema.h"
#include "game/kitchen/shawema.h"
#include "game/kitchen/shawema_manager.h"
#include "game/kitchen/sprite_effects.h"
#include "game/serving/food_info.h"
#include "game/spawn/price_float.h"
#include "game/spawn/shawema_tag.h"
#include "game/spawn/spawn_manager.h"

namespace content::kitchen {

namespace order = layout::order;

namespace {

/// One portion of a filling: it flies from a plant or a slot and lies in a slot's pile.
engine::Ref<engine::GameObject> projectile(engine::World& w, std::string name, std::string_view art) {
    engine::GameObject& o = w.create_template(std::move(name));
    sprite_on(o, sprite(art), order::flight);
    return engine::Ref<engine::GameObject>(o);
}

/// An order icon (a widget of the customers' bubbles) at the art's size times `scale`, with the
/// ring that lights round it while its customer shows what it wants.
engine::ui::Image& icon(engine::World& w, std::string name, std::string_view art, float scale) {
    engine::GameObject& o = w.create_template(std::move(name));
    auto& image = o.add_component<engine::ui::Image>();
    image.sprite = sprite(art);
    image.size = art_size(w, art) * scale;
    image.raycast_target = false;
    auto& glow = make_art(o, layout::bubble::line_glow, {}, "customers/order_line_glow");
    glow.raycast_target = false;
    glow.game_object().set_active(false);
    return image;
}

engine::ui::Image& icon_child(engine::GameObject& parent, std::string name, std::string_view art, engine::Vec2 at) {
    auto& image = make_art(parent, std::move(name), at, art);
    image.raycast_target = false;
    return image;
}

/// A side item the player drags to a customer: a sprite, a press area, what it is and its voice
/// (the refusal cue, and `clips`). Like a completed shawarma it draws over the kitchen, and over
/// everything while dragged.
Food_Info& side_item(engine::World& w, std::string name, food_type type, const engine::Sprite& look, engine::Vec2 press,
                     engine::Vec2 press_centre, std::initializer_list<const char*> clips = {"refuse"}) {
    engine::GameObject& o = w.create_template(std::move(name));
    auto& info = o.add_component<Food_Info>();
    info.type = type;
    info.audio_play = engine::Ref<Audio_player>(sound_player(o, clips));
    auto& body = sprite_on(o, look, order::shawarma);
    info.effect_item = engine::Ref<engine::SpriteRenderer>(body);
    auto& handle = press_area(o, press, press_centre);
    info.inpute = engine::Ref<input_contol>(handle);
    handle.control_Up.bind<&Food_Info::Find_Zombie>(info);
    lift_while_dragged(o, handle);
    return info;
}

/// Each filling crossed out, in `creat_Item` order (pea, corn, cabbage, tortilla, sauce); the
/// sun-shroom and "none" have no tag.
constexpr const char* kCrossedFillings[] = {"customers/tag_no_pea", "customers/tag_no_corn", "customers/tag_no_cabbage",
                                            "customers/tag_no_tortilla", "customers/tag_no_sauce"};

std::string tag_name(std::string_view art) { return std::string(art.substr(std::string_view("customers/").size())); }

void build_order_icons(Kitchen& k) {
    engine::World& w = k.world;
    auto& shawarma = icon(w, "ShawarmaIcon", "customers/order_shawarma", layout::bubble::shawarma_icon_scale);
    // The refused filling is crossed out over the icon's lower right.
    auto& tags = shawarma.game_object().add_component<Shawema_tag>();
    engine::GameObject& root = child(shawarma.game_object(), "Refusal");
    for (const char* art : kCrossedFillings) {
        auto& tag = icon_child(root, tag_name(art), art, layout::bubble::refusal_tag);
        tag.game_object().set_local_scale(layout::bubble::refusal_tag_scale);
        tag.game_object().set_active(false);
        tags.tag_list.emplace_back(tag.game_object());
    }
    // Sun-shrooms and "none" are never refused.
    tags.tag_list.emplace_back(nullptr);
    tags.tag_list.emplace_back(nullptr);
    tags.tag_root = engine::Ref<engine::GameObject>(root);
    root.set_active(false);
    k.spawner.shawema_food = engine::Ref<engine::ui::Image>(shawarma);
    k.spawner.dashuang_food =
        engine::Ref<engine::ui::Image>(icon(w, "GarlicIcon", "food/icon_garlic", layout::bubble::food_icon_scale));
    k.spawner.Coca_food = engine::Ref<engine::ui::Image>(icon(w, "ColaIcon", "food/icon_cola", layout::bubble::food_icon_scale));
    k.spawner.coffe_food =
        engine::Ref<engine::ui::Image>(icon(w, "CoffeeIcon", "food/icon_coffee", layout::bubble::food_icon_scale));
    k.spawner.sumer_food =
        engine::Ref<engine::ui::Image>(icon(w, "SunshroomIcon", "food/icon_sunshroom", layout::bubble::food_icon_scale));
}

/// A price that rises and fades, on a world canvas over the kitchen.
Price_Float& rising_price(Kitchen& k, std::string name, float rise, float seconds, float fade_after) {
    engine::GameObject& o = k.world.create_template(std::move(name));
    auto& popup = o.add_component<Price_Float>();
    popup.rise = rise;
    popup.seconds = seconds;
    popup.fade_after = fade_after;
    make_world_canvas(o, "Canvas", {}, order::served_price);
    return popup;
}

/// A served line's price over its customer, as it goes on the bill: dark figures on a paper
/// ticket, no coin (nothing is paid yet), and under it the fillings the wrap lacked, crossed out,
/// side by side.
void build_price_float(Kitchen& k) {
    namespace price = layout::price;
    Price_Float& popup = rising_price(k, "PriceFloat", price::rise, price::seconds, price::fade_after);
    engine::GameObject& ui = *popup.game_object().find_child("Canvas");
    popup.price_marks.emplace_back(icon_child(ui, "Ticket", "customers/bill_ticket", {}));
    auto& text = make_text(ui, "Price", {price::text_left + price::text_box.x / 2, price::text_y}, price::text_box, "+0",
                           price::font_size, price::ink);
    text.horizontal_align = engine::ui::HorizontalAlign::Left;
    popup.price_text = engine::Ref<engine::ui::Text>(text);
    engine::GameObject& lacks = child(ui, "Lacks", {0, price::lacks_below, 0});
    auto& row = lacks.add_component<engine::ui::RowLayout>();
    row.spacing = price::tag_spacing;
    row.align = engine::ui::RowLayout::Align::Center;
    for (const char* art : kCrossedFillings) {
        auto& tag = icon_child(lacks, tag_name(art), art, {});
        tag.game_object().set_active(false);
        popup.lack_tags.emplace_back(tag.game_object());
    }
    k.spawner.price_float = engine::Ref<Price_Float>(popup);
}

/// A bill being paid, over the coins it drops: a coin, then the sum in gold letters.
void build_paid_float(Kitchen& k) {
    namespace paid = layout::paid;
    Price_Float& popup = rising_price(k, "PaidFloat", paid::rise, paid::seconds, paid::fade_after);
    engine::GameObject& ui = *popup.game_object().find_child("Canvas");
    popup.price_marks.emplace_back(icon_child(ui, "Coin", "food/coin_gold", {paid::coin_x, 0}));
    auto& text = make_label(ui, "Price", {paid::text_left + paid::text_box.x / 2, 0}, paid::text_box, "+0", paid::font_size);
    text.horizontal_align = engine::ui::HorizontalAlign::Left;
    text.color = paid::gold;
    popup.price_text = engine::Ref<engine::ui::Text>(text);
    k.spawner.paid_float = engine::Ref<Price_Float>(popup);
}

void build_side_items(Kitchen& k) {
    engine::World& w = k.world;
    Food_Info& garlic = side_item(w, "Garlic", food_type::大蒜, sprite("food/garlic", {56, 60}, {28, 32}), {0.5f, 0.55f}, {});
    garlic.inpute->control_Drag.bind<&Food_Info::Drag_moth>(garlic);
    k.spawner.Dashuan = engine::Ref<engine::Component>(garlic);

    // A sun-shroom moves only once it has grown on its grill.
    Food_Info& sun = side_item(w, "Sunshroom", food_type::阳光菇, sprite("food/sunshroom_raw_small", {70, 64}, {35, 57}),
                               {0.6f, 0.6f}, {0, 0.25f}, {"refuse", "big"});
    auto& grows = sun.game_object().add_component<Sumer_food>();
    grows.an = engine::Ref<engine::Animator>(animator(sun.game_object(), anims::sunshroom()));
    grows.audio_play = sun.audio_play;
    sun.Sumer_obj = engine::Ref<Sumer_food>(grows);
    sun.inpute->control_Drag.bind<&Sumer_food::Move_moth>(grows);
    k.spawner.sumer = engine::Ref<engine::Component>(sun);

    // A cup whose drink rises as it is poured: the full cup's picture is clipped to the fill mask,
    // which starts one cup's height below and rises to cover the cup when the pour is done.
    engine::GameObject& cup_object = w.create_template("Drink");
    auto& cup = cup_object.add_component<Food_Info>();
    cup.type = food_type::饮料;
    const engine::Vec2 cola_box{56, 80}, cola_foot{28, 78}, coffee_box{66, 70}, coffee_foot{30, 66};
    auto& cola_cup = sprite_child(cup_object, "Cola", sprite("food/cup_cola_empty", cola_box, cola_foot), {}, order::shawarma);
    auto& coffee_cup =
        sprite_child(cup_object, "Coffee", sprite("food/cup_coffee_empty", coffee_box, coffee_foot), {}, order::shawarma);
    coffee_cup.game_object().set_active(false);
    engine::GameObject& fill = child(cup_object, "Fill");
    auto& rising = fill.add_component<engine::SpriteMask>();
    rising.size = layout::cup_mask_size;
    rising.offset = {0, layout::cup_mask_size.y / 2};
    auto& cola_full =
        sprite_child(cup_object, "ColaFull", sprite("food/cup_cola_full", cola_box, cola_foot), {}, order::shawarma + 1);
    auto& coffee_full =
        sprite_child(cup_object, "CoffeeFull", sprite("food/cup_coffee_full", coffee_box, coffee_foot), {}, order::shawarma + 1);
    cola_full.mask = engine::Ref<engine::SpriteMask>(rising);
    coffee_full.mask = engine::Ref<engine::SpriteMask>(rising);
    coffee_full.game_object().set_active(false);
    auto& pour = cup_object.add_component<Wate_food>();
    pour.coca_cup = engine::Ref<engine::SpriteRenderer>(cola_cup);
    pour.coffe_cup = engine::Ref<engine::SpriteRenderer>(coffee_cup);
    pour.coca_water = engine::Ref<engine::GameObject>(cola_full.game_object());
    pour.coffe_water = engine::Ref<engine::GameObject>(coffee_full.game_object());
    pour.fill_mask = engine::Ref<engine::GameObject>(fill);
    pour.water_value = -layout::cup_mask_size.y;
    pour.audio_player = engine::Ref<Audio_player>(sound_player(cup_object, {"water_1", "water_2", "refuse"}));
    cup.audio_play = pour.audio_player;
    cup.water_obj = engine::Ref<Wate_food>(pour);
    cup.effect_item = engine::Ref<engine::SpriteRenderer>(cola_cup);
    auto& handle = press_area(cup_object, {0.6f, 0.75f}, {0, 0.37f});
    cup.inpute = engine::Ref<input_contol>(handle);
    lift_while_dragged(cup_object, handle);
    handle.control_Drag.bind<&Food_Info::Drag_moth>(cup);
    handle.control_Up.bind<&Food_Info::Find_Zombie>(cup);
    k.spawner.water = engine::Ref<engine::Component>(cup);
}

void build_wrap(Kitchen& k) {
    engine::GameObject& o = k.world.create_template("Wrap");
    o.set_local_position({0, 0, layout::depth::wrap});
    o.set_local_scale(layout::wrap_scale);
    o.set_tag("shawema");
    auto& wrap = o.add_component<shawema>();
    sprite_on(o, sprite("food/wrap_open"), order::wrap);

    // Every topping shares the wrap's view box; they fade in as they land, one piece after another.
    engine::GameObject& fillings = child(o, "Fillings");
    auto topping = [&](std::string name, std::string_view art, int above) {
        return engine::Ref<engine::SpriteRenderer>(sprite_child(fillings, std::move(name), sprite(art), {}, order::wrap + above));
    };
    wrap.juanxcais = {topping("Cabbage1", "food/wrap_cabbage_1", 1), topping("Cabbage2", "food/wrap_cabbage_2", 1)};
    wrap.yumis = topping("Corn", "food/wrap_corn", 2);
    wrap.Yumis = {topping("Tortilla1", "food/wrap_tortilla_1", 2), topping("Tortilla2", "food/wrap_tortilla_2", 2)};
    wrap.wandous = {topping("Pea1", "food/wrap_pea_1", 3), topping("Pea2", "food/wrap_pea_2", 3),
                    topping("Pea3", "food/wrap_pea_3", 3)};
    wrap.fill_Part = engine::Ref<engine::GameObject>(fillings);

    auto& sauce = sprite_child(o, "Sauce", sprite("food/wrap_sauce"), {}, order::wrap + 3);
    sauce.game_object().set_active(false);
    wrap.lajiao_shas = engine::Ref<engine::GameObject>(sauce.game_object());
    engine::GameObject& flare = child(o, "SauceFlame");
    sprite_child(flare, "Flame", sprite("effects/sauce_flame_1", {70, 60}, {35, 56}), {}, order::wrap + 4)
        .game_object()
        .set_active(false);
    wrap.fire_anim = engine::Ref<engine::Animator>(animator(flare, anims::sauce_flame()));

    auto& busy = sprite_child(o, "Busy", sprite("effects/busy_dots_1"), layout::busy_marker, order::wrap + 4);
    animator(busy.game_object(), anims::busy_dots());
    busy.game_object().set_active(false);
    wrap.tip = engine::Ref<engine::GameObject>(busy.game_object());

    wrap.audio_play = engine::Ref<Audio_player>(sound_player(o, {"放置", "add", "黄油", "辣椒", "complite"}));
    press_area(o, layout::wrap_press_size).control_Down.bind<&shawema::Complte_Shaweima>(wrap);
    k.line.shawema_obj = engine::Ref<shawema>(wrap);
}

void build_completed_shawarma(Kitchen& k) {
    engine::World& w = k.world;
    engine::GameObject& o = w.create_template("Shawarma");
    o.set_local_position({0, 0, layout::depth::shawarma});
    auto& done = o.add_component<com_shawema>();
    auto& look = sprite_on(o, sprite("food/shawarma_sparse_raw"), order::shawarma);
    // The next look creeps in over the current one from below; each copy reveals on its own.
    look.material = engine::Ref<engine::Material>(shared_material(w, "reveal", engine::Shading::Reveal));
    auto& reveal = o.add_component<SpriteRevealController>();
    done.model = engine::Ref<engine::SpriteRenderer>(look);
    done.sprit_controll = engine::Ref<SpriteRevealController>(reveal);
    done.nor_sprite_emoty = sprite("food/shawarma_sparse_raw");
    done.hit_sprite_emoty = sprite("food/shawarma_sparse_grilled");
    done.burst_sprite_emoty = sprite("food/shawarma_sparse_burnt");
    done.nor_sprite_fill = sprite("food/shawarma_full_raw");
    done.hit_sprite_fill = sprite("food/shawarma_full_grilled");
    done.burst_sprite_fill = sprite("food/shawarma_full_burnt");
    done.HitColor = engine::Color(1, 1, 1, 1);
    done.BurstColor = engine::Color(1, 1, 1, 1);
    done.Hit_Time = layout::grill_scale;
    done.bin = engine::Ref<engine::GameObject>(k.bin);
    done.counter_edge = layout::counter_drop_edge;
    done.auido_play = engine::Ref<Audio_player>(sound_player(o, {"drop", "refuse"}));

    auto& info = o.add_component<Food_Info>();
    info.type = food_type::沙威玛;
    done.food_info = engine::Ref<Food_Info>(info);
    auto& handle = press_area(o, layout::shawarma_press_size);
    handle.control_Drag.bind<&com_shawema::Drag_Moth>(done);
    handle.control_Up.bind<&com_shawema::Up_Trigger>(done);
    done.inpute = engine::Ref<input_contol>(handle);
    info.inpute = engine::Ref<input_contol>(handle);
    lift_while_dragged(o, handle);

    // What the grill and the helper cook notice passing over them, and what lights a cook slot.
    engine::GameObject& drop = child(o, "Drop");
    drop.set_tag("shawema_off");
    circle(drop, layout::shawarma_drop_radius, {}, true);
    engine::GameObject& heat = child(o, "Heat");
    heat.set_layer("shawe");
    circle(heat, 0.2f);

    // A shawarma lacking just one filling wears a badge with that filling crossed out.
    engine::GameObject& badge = child(o, "Badge", {0.55f, 0.2f, 0});
    sprite_on(badge, sprite("food/badge_refuse_back"), order::shawarma + 1);
    const char* icons[] = {"food/icon_pea",      "food/icon_corn",  "food/icon_cabbage",
                           "food/icon_tortilla", "food/icon_sauce", "food/icon_sunshroom"};
    for (const char* art : icons) {
        auto& i =
            sprite_child(badge, std::string(art).substr(std::string_view("food/").size()), sprite(art), {}, order::shawarma + 2);
        i.game_object().set_local_scale(0.8f);
        i.game_object().set_active(false);
        info.item_icom.emplace_back(i.game_object());
    }
    info.item_icom.emplace_back(nullptr);
    sprite_child(badge, "Sign", sprite("food/badge_refuse_sign"), {}, order::shawarma + 3);
    badge.set_active(false);
    info.dont_fill_part = engine::Ref<engine::GameObject>(badge);

    k.line.comd_shawema_obj = engine::Ref<com_shawema>(done);
}

}  // namespace

void build_templates(Kitchen& k) {
    engine::World& w = k.world;
    // The portions read as small heaps, so they also make a good pile in a slot.
    k.spawner.wandoi_bullet = projectile(w, "PeaShot", "food/pile_pea");
    k.spawner.yumi_bullet = projectile(w, "CornShot", "food/pile_corn");
    k.spawner.juanxcai_bullet = projectile(w, "CabbageShot", "food/pile_cabbage");
    k.spawner.Yumibin_bullet = projectile(w, "TortillaShot", "food/pile_tortilla");

    engine::GameObject& fire = w.create_template("Fire");
    fire.set_local_scale(1.3f);
    auto& flames = sprite_child(fire, "Flames", sprite("effects/flames_1", {120, 140}, {60, 136}), {0, -0.45f, 0}, order::fire);
    animator(flames.game_object(), anims::flames());
    k.spawner.fire_vxf = engine::Ref<engine::GameObject>(fire);

    engine::GameObject& splash = w.create_template("Splash");
    k.spawner.camare_splash =
        engine::Ref<engine::SpriteRenderer>(sprite_on(splash, sprite("customers/basketball_splat"), order::splash));

    build_order_icons(k);
    build_price_float(k);
    build_paid_float(k);
    build_side_items(k);
    build_wrap(k);
    build_completed_shawarma(k);
}

}  // namespace content::kitchen
