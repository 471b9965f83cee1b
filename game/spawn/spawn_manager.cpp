/*
 * Hands out copies of scene templates and takes them back. Pooled copies are fetched under their
 * template's name and pushed back under their own, so an object must keep its name while in use.
 * Coins skip the pools: they are instantiated for a payout and destroyed on return. A payout
 * splits its sum into silver and gold, and drops the gold from a routine started on this manager,
 * while price labels and splashes return themselves when their tweens complete.
 */
#include "game/spawn/spawn_manager.h"

#include <utility>

#include "engine/core/fields.h"
#include "engine/io/preferences.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "engine/world/world.h"
#include "game/audio/audio_manager.h"
#include "game/spawn/coin.h"
#include "game/spawn/price_float.h"
#include "game/spawn/shawema_tag.h"

using engine::GameObject;

namespace {

/// Splashes sit in front of everything the camera shows, and fade out over this long.
constexpr float splash_depth = 9;
constexpr float splash_fade_seconds = 3;
/// Gold coins drop one by one, this far apart (seconds, drawn afresh for each).
constexpr float coin_gap_min = 0.01f;
constexpr float coin_gap_max = 0.04f;

}  // namespace

void Spawn_Manager::start() {
    engine::Preferences& prefs = world().prefs();
    const bool first_kitchen_ever = prefs.get_int("start", 0) == 0;
    // Written before the audio manager is looked up, so the first opening counts even if no sound
    // can be played.
    if (first_kitchen_ever) prefs.set_int("start", 1);
    if (Audio_Manager* audio = Audio_Manager::Instance.get()) audio->play_vxf_aduio(first_kitchen_ever ? "start" : "first");
}

// ---- projectiles, effects, pickups ----

GameObject* Spawn_Manager::spawn_bullet(creat_Item name, GameObject* parent) {
    // Points at the template's reference rather than the object, so that an unset template is
    // caught by one test after the switch.
    const engine::Ref<GameObject>* bullet = nullptr;
    switch (name) {
    case creat_Item::豌豆: bullet = &wandoi_bullet; break;
    case creat_Item::玉米: bullet = &yumi_bullet; break;
    case creat_Item::卷心菜: bullet = &juanxcai_bullet; break;
    case creat_Item::玉米饼: bullet = &Yumibin_bullet; break;
    default: return nullptr;
    }
    if (!*bullet) return nullptr;
    return &Spawn_gameobj(**bullet, parent);
}

void Spawn_Manager::return_Obj(GameObject& obj) { PoolManager::instatnce().PushObj(obj, obj.name()); }

GameObject* Spawn_Manager::spawn_fire_Vxf(GameObject* parent) {
    if (!fire_vxf) return nullptr;
    return &Spawn_gameobj(*fire_vxf, parent);
}

GameObject& Spawn_Manager::Spawn_gameobj(const GameObject& obj, GameObject* parent) {
    return PoolManager::instatnce().spwnObj(obj, obj.name(), parent);
}

GameObject* Spawn_Manager::spawn_diadamnd(engine::Vec3 point) {
    if (!diadamnd_obj) return nullptr;
    GameObject& gem = Spawn_gameobj(*diadamnd_obj, nullptr);
    gem.set_position(point);
    return &gem;
}

// ---- order icons ----

engine::ui::Image* Spawn_Manager::spawn_Food_image(food_type name, GameObject* parent, water_type wate, creat_Item dot_fill) {
    const engine::Ref<engine::ui::Image>* icon = nullptr;
    switch (name) {
    case food_type::沙威玛: icon = &shawema_food; break;
    case food_type::大蒜: icon = &dashuang_food; break;
    // Any water type other than `coffe` gets the cola icon.
    case food_type::饮料: icon = wate == water_type::coffe ? &coffe_food : &Coca_food; break;
    case food_type::阳光菇: icon = &sumer_food; break;
    default: return nullptr;
    }
    const engine::ui::Image* original = icon->get();
    if (!original) return nullptr;
    engine::ui::Image& image = PoolManager::instatnce().spwnObj_image(*original, original->game_object().name(), parent);
    if (name == food_type::沙威玛) {
        GameObject& object = image.game_object();
        // The tag may sit on the icon itself or on a child, so both are tried. `set_tag` runs for
        // `Null` too, which clears the refusal a reused icon showed for its last customer.
        Shawema_tag* tag = object.get_component<Shawema_tag>();
        if (!tag) tag = object.get_component_in_children<Shawema_tag>(true);
        if (tag) tag->set_tag(dot_fill);
    }
    // A reused icon may still be faded or scaled from its last bubble.
    image.color = engine::Color{1, 1, 1, 1};
    // The scale comes from the template rather than from a fixed 1, so a template scaled in the
    // scene keeps its size.
    image.game_object().set_local_scale(original->game_object().local_scale());
    return &image;
}

void Spawn_Manager::return_Image(engine::ui::Image& image) {
    PoolManager::instatnce().PushObj_Image(image, image.game_object().name());
}

void Spawn_Manager::spawn_price(engine::Vec3 point, int price, const std::vector<creat_Item>& lacking) {
    rise_price(price_float, point, price, lacking);
}

void Spawn_Manager::spawn_paid(engine::Vec3 point, int sum) { rise_price(paid_float, point, sum, {}); }

void Spawn_Manager::rise_price(const engine::Ref<Price_Float>& float_template, engine::Vec3 point, int price,
                               const std::vector<creat_Item>& lacking) {
    if (!float_template) return;
    GameObject& popup = Spawn_gameobj(float_template->game_object(), nullptr);
    // The position has to be set before `show`, which takes the current position as the start of
    // its rise.
    popup.set_position(point);
    if (Price_Float* shown = popup.get_component<Price_Float>()) shown->show(price, lacking);
}

// ---- side food ----

const engine::Component* Spawn_Manager::side_food(food_type name) const {
    // A null from here passes through the `dynamic_cast` in `spawn_Food_info` as null, so an
    // unknown kind, an unset template and a template of the wrong type all end the same way for
    // the caller.
    switch (name) {
    case food_type::大蒜: return Dashuan.get();
    case food_type::饮料: return water.get();
    case food_type::阳光菇: return sumer.get();
    default: return nullptr;
    }
}

// ---- coins ----

void Spawn_Manager::calcution_Coin_Count(int Cost, engine::Vec3 spawn_point, std::function<void()> exit_action, bool is_thief) {
    // Zero or a negative sum drops nothing, but the caller still gets its `exit_action`.
    if (Cost <= 0) {
        if (exit_action) exit_action();
        return;
    }
    // A single coin needs no gold, so it is finished here without starting a routine.
    if (Cost == PayoutCoin::silver_worth) {
        Spawn_Coin(spawn_point, true, is_thief);
        if (exit_action) exit_action();
        return;
    }
    // Gold coins for all the bill can hold, and a silver one for an odd coin left over.
    if (Cost % PayoutCoin::gold_worth == PayoutCoin::silver_worth) Spawn_Coin(spawn_point, true, is_thief);
    // Integer division leaves out the odd coin paid above: a `Cost` of 7 gives 7 % 2 = 1, one
    // silver, and 7 / 2 = 3 gold, together 1 + 6 = 7.
    start_routine(delay_spawn_coin(Cost / PayoutCoin::gold_worth, spawn_point, is_thief, std::move(exit_action)));
}

engine::Routine Spawn_Manager::delay_spawn_coin(int count, engine::Vec3 spawn_point, bool is_thief,
                                                std::function<void()> exit_action) {
    for (int i = 0; i < count; ++i) {
        Spawn_Coin(spawn_point, false, is_thief);
        // The wait also follows the last coin, so `exit_action` comes one gap after it: three gold
        // coins take three gaps, 0.03 to 0.12 s in all, plus frame rounding.
        co_await engine::wait_seconds(world().random().range(coin_gap_min, coin_gap_max));
    }
    if (exit_action) exit_action();
}

void Spawn_Manager::Spawn_Coin(engine::Vec3 spawn_point, bool is_ying, bool is_thief) {
    // Without a template no coin appears, yet the payout goes on and still reaches its
    // `exit_action`.
    if (!coin_obj) return;
    engine::Component& coin = world().instantiate(*coin_obj);
    coin.game_object().set_position(spawn_point);
    coin.game_object().set_active(true);
    // Set-up comes last, when the coin is already placed and active.
    if (auto* payout = dynamic_cast<PayoutCoin*>(&coin)) payout->inite_Coin(is_ying, is_thief);
}

void Spawn_Manager::return_Coin(engine::Component& coin) { world().destroy(coin.game_object()); }

void Spawn_Manager::pay_coins_in_flight() {
    for (Coin* coin : world().find_objects_of_type<Coin>()) coin->pay_now();
}

// ---- camera splash ----

void Spawn_Manager::spawn_camare_vxf(engine::Vec3 point) {
    if (!camare_splash) return;
    auto* camera = world().find_object_of_type<engine::Camera>();
    const GameObject& original = camare_splash->game_object();
    // As a child of the camera the splash moves with it; without a camera it is spawned with no
    // parent.
    GameObject& object = PoolManager::instatnce().spwnObj(original, original.name(), camera ? &camera->game_object() : nullptr);
    auto* splash = object.get_component<engine::SpriteRenderer>();
    if (!splash) return;
    // Set after parenting, so that the point replaces whatever position the pooled copy came with.
    object.set_position({point.x, point.y, splash_depth});
    // A reused splash ended its last fade at alpha 0 and would stay invisible without this.
    splash->color.a = 1;
    // The callback holds a reference and checks it, since the splash may be gone before the fade
    // ends.
    engine::Ref<engine::SpriteRenderer> shown(*splash);
    world().tweens().fade(*splash, splash->color, 0, splash_fade_seconds).on_complete([shown] {
        if (engine::SpriteRenderer* done = shown.get())
            PoolManager::instatnce().PushObj(done->game_object(), done->game_object().name());
    });
}

void Spawn_Manager::fields(engine::Fields& f) {
    f("wandoi_bullet", wandoi_bullet)("yumi_bullet", yumi_bullet)("juanxcai_bullet", juanxcai_bullet)(
        "Yumibin_bullet", Yumibin_bullet)("camare_splash", camare_splash)("diadamnd_obj", diadamnd_obj)("fire_vxf", fire_vxf)(
        "coin_obj", coin_obj)("shawema_food", shawema_food)("dashuang_food", dashuang_food)("Coca_food", Coca_food)(
        "coffe_food", coffe_food)("sumer_food", sumer_food)("price_float", price_float)("paid_float", paid_float)(
        "Dashuan", Dashuan)("water", water)("sumer", sumer)("spawn_zombie_list", spawn_zombie_list)(
        "zombiecontain", zombiecontain)("coin_return_point", coin_return_point);
}
