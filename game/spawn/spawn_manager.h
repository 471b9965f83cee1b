// `Spawn_Manager`: where the kitchen scene creates and recycles its short-lived objects
// (projectiles, order icons, side food, customers, coins, effects).
//
// One per kitchen scene. Every template is scene data. Pooled objects go through the name-keyed
// pools (pool_manager.h), keyed by their template's name; coins are made fresh and destroyed once
// collected.
//
// Customers and coins belong to other modules. Customers are handed out through templates over
// their type (`Spawn_Zombie<Zombie_Base>`); a coin is any component that also implements
// `PayoutCoin`, the one operation the payout needs of it.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/routine/routine.h"
#include "game/core/enums.h"
#include "game/core/singleton.h"
#include "game/spawn/pool_manager.h"

namespace engine {
class Fields;
class SpriteRenderer;
namespace ui {
class Image;
}
}  // namespace engine

class Price_Float;

/// What the payout needs of a coin pickup: its set-up, called right after it is placed.
class PayoutCoin {
public:
    /// `_is_ying`: a silver coin (worth 1) rather than gold (worth 2); `is_Thief`: the coin
    /// thief dropped it.
    virtual void inite_Coin(bool _is_ying, bool is_Thief) = 0;

    /// Coins each kind adds to the takings.
    static constexpr int silver_worth = 1;
    static constexpr int gold_worth = 2;

protected:
    ~PayoutCoin() = default;
};

class Spawn_Manager final : public SigleManger_Mono<Spawn_Manager> {
    ENGINE_COMPONENT(Spawn_Manager, SigleManger_Mono<Spawn_Manager>)

    static constexpr int execution_order = -100;

    /// Filling projectiles: pea, corn, cabbage, corn tortilla.
    engine::Ref<engine::GameObject> wandoi_bullet;
    engine::Ref<engine::GameObject> yumi_bullet;
    engine::Ref<engine::GameObject> juanxcai_bullet;
    engine::Ref<engine::GameObject> Yumibin_bullet;
    /// The splash a basketball leaves on the camera.
    engine::Ref<engine::SpriteRenderer> camare_splash;
    /// The bonus pickup.
    engine::Ref<engine::GameObject> diadamnd_obj;
    /// The fire shown on burning equipment.
    engine::Ref<engine::GameObject> fire_vxf;
    /// A coin pickup: a component that implements `PayoutCoin`.
    engine::Ref<engine::Component> coin_obj;
    /// Order icons (UI images).
    engine::Ref<engine::ui::Image> shawema_food;
    engine::Ref<engine::ui::Image> dashuang_food;
    engine::Ref<engine::ui::Image> Coca_food;
    engine::Ref<engine::ui::Image> coffe_food;
    engine::Ref<engine::ui::Image> sumer_food;
    /// What a served line put on its customer's bill, rising over the customer in the bill's look.
    engine::Ref<Price_Float> price_float;
    /// A bill being paid: its sum in gold, rising over the coins it drops.
    engine::Ref<Price_Float> paid_float;
    /// Side food items: garlic, a drink cup, a sun-shroom (each a `Food_Info`).
    engine::Ref<engine::Component> Dashuan;
    engine::Ref<engine::Component> water;
    engine::Ref<engine::Component> sumer;
    /// One customer template per `zombie_type` (each a `Zombie_Base`).
    std::vector<engine::Ref<engine::Component>> spawn_zombie_list;
    /// Parent of every customer.
    engine::Ref<engine::GameObject> zombiecontain;
    /// World point that coins and pickups fly to, the takings display; set at start by the
    /// screen fitting.
    engine::Vec3 coin_return_point;

    /// Plays the kitchen's opening sound: "start" the very first time the kitchen opens on this
    /// device (remembered in the preference "start"), "first" every later time.
    void start() override;
    void fields(engine::Fields& f) override;

    /// A pooled projectile of the filling under `parent` (null: the scene root), for the caller
    /// to place and launch; null for a filling without one (sauce, sun-shroom, none).
    engine::GameObject* spawn_bullet(creat_Item name, engine::GameObject* parent);
    /// Back to its pool: projectiles, the fire effect, pickups.
    void return_Obj(engine::GameObject& obj);
    /// A pooled fire effect under the burning piece; null without a template.
    engine::GameObject* spawn_fire_Vxf(engine::GameObject* parent);
    /// Any template, pooled by its name.
    engine::GameObject& Spawn_gameobj(const engine::GameObject& obj, engine::GameObject* parent);
    /// A bonus pickup at the world point, at the scene root; null without a template. It goes
    /// back to its pool (inactive) once it has paid.
    engine::GameObject* spawn_diadamnd(engine::Vec3 point);

    /// An order icon under `parent`, opaque and at its template's scale; a shawarma's icon marks
    /// `dot_fill` as refused (`Null`: none), a drink's shows coffee only for `coffe`. Null for
    /// `NUll`.
    engine::ui::Image* spawn_Food_image(food_type name, engine::GameObject* parent, water_type wate, creat_Item dot_fill);
    void return_Image(engine::ui::Image& image);
    /// A served line's price ("+8") rising from the world point, with each filling in
    /// `lacking` crossed out under it; it goes back to its pool by itself.
    void spawn_price(engine::Vec3 point, int price, const std::vector<creat_Item>& lacking);
    /// A paid bill's sum ("+14") rising from the world point; back to its pool by itself.
    void spawn_paid(engine::Vec3 point, int sum);

    /// A side item (garlic, drink, sun-shroom) under `parent`, for its station to set up; null
    /// for a shawarma, `NUll` or a missing template. `Food` is the sellable item, `Food_Info`.
    template <class Food>
    Food* spawn_Food_info(food_type name, engine::GameObject* parent) {
        auto* original = dynamic_cast<const Food*>(side_food(name));
        if (!original) return nullptr;
        return &PoolManager::instatnce().spwnObj_food(*original, original->game_object().name(), parent);
    }
    template <class Food>
    void return_Food(Food& food) {
        PoolManager::instatnce().PushObj_Food(food, food.game_object().name());
    }

    /// A customer of the type from the first matching template, under `zombiecontain`; null when
    /// no template has that type. `Zombie` is the customer base, which names its `type`.
    template <class Zombie>
    Zombie* Spawn_Zombie(zombie_type type) {
        for (const auto& entry : spawn_zombie_list) {
            auto* customer = dynamic_cast<Zombie*>(entry.get());
            if (customer && customer->type == type)
                return &PoolManager::instatnce().spwnObj_zombie(*customer, customer->game_object().name(), zombiecontain.get());
        }
        return nullptr;
    }
    template <class Zombie>
    void Return_Zombie(Zombie& zombie) {
        PoolManager::instatnce().PushObj_zombie(zombie, zombie.game_object().name());
    }

    /// Pays `Cost` coins at `spawn_point` as silver (1) and gold (2) coins, then calls
    /// `exit_action`: at once for 1 or less, otherwise after the gold coins have dropped one by
    /// one. The payout ends unfinished, without `exit_action`, if this manager goes first.
    void calcution_Coin_Count(int Cost, engine::Vec3 spawn_point, std::function<void()> exit_action, bool is_thief);
    /// A fresh coin (not pooled) at `spawn_point`, set up and dropping.
    void Spawn_Coin(engine::Vec3 spawn_point, bool is_ying, bool is_thief);
    /// Destroys a collected coin.
    void return_Coin(engine::Component& coin);
    /// Pays every coin swept up and still on its way to the takings, at once: the day is about
    /// to end, and its time stops with it.
    void pay_coins_in_flight();

    /// A splash on the camera at the point's x and y, at depth 9, fading out over 3 s.
    void spawn_camare_vxf(engine::Vec3 point);

private:
    /// The side item template of the kind; null for any other.
    const engine::Component* side_food(food_type name) const;
    /// A copy of `float_template` at `point`, showing `price` and `lacking`.
    void rise_price(const engine::Ref<Price_Float>& float_template, engine::Vec3 point, int price,
                    const std::vector<creat_Item>& lacking);
    engine::Routine delay_spawn_coin(int count, engine::Vec3 spawn_point, bool is_thief, std::function<void()> exit_action);
};
