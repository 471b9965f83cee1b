// Name-keyed pools of idle scene objects: projectiles, order icons, side food, customers, fire
// effects and pickups are recycled through the day instead of being created and destroyed.
//
// An object's name is its pool key. Every object the pools make, fresh or copied, is named like
// its key, so the name an object carries when it comes back leads to the pool it came from.
// Idle objects are inactive children of their key's holder, which sits under one "Pool" object
// at the scene root; both die with their scene, and the queues hold handles that then test empty.
// A key is only ever used with one kind, but each pool keeps one queue per kind.
//
// A returned object starts a new generation (World::recycle): the handles of its last use test
// empty, and the tweens and routines still aimed at it stop, so nothing of one use reaches the
// next. Callers need not stop them by hand, and must not keep a handle across a return.
//
// The side food and customer kinds are game components of other modules. Their queues hold them
// as components; the typed wrappers of PoolManager take and give back the concrete type.
//
//     auto& icon = PoolManager::instatnce().spwnObj_image(*icon_template, icon_template->game_object().name(), bubble);
//     PoolManager::instatnce().PushObj_Image(icon, icon.game_object().name());
#pragma once

#include <concepts>
#include <cstddef>
#include <functional>
#include <queue>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/ui/image.h"
#include "game/core/singleton.h"

/// One key's idle objects, a first-in-first-out queue per kind. Only PoolManager uses it.
class PoolData {
public:
    /// Empty queues, and a holder named `name` under `fatherObj` (the "Pool" object).
    PoolData(engine::GameObject& fatherObj, std::string name);

    std::queue<engine::Ref<engine::GameObject>> PoolQueue;
    std::queue<engine::Ref<engine::ui::Image>> PoolQueue_image;
    /// Customers (`Zombie_Base`).
    std::queue<engine::Ref<engine::Component>> PoolQueue_zombie;
    /// Side food items (`Food_Info`).
    std::queue<engine::Ref<engine::Component>> PoolQueue_Food;
    /// Named like the key, child of "Pool"; idle objects of this key are its children.
    engine::Ref<engine::GameObject> PoolDataObj;

    /// Hands out the oldest idle object of the kind, active and under `parent` (null: the scene
    /// root), and adds two copies when at most one spare is left. Null when that object died
    /// with an earlier scene; it is dropped from the queue. The queue must not be empty.
    engine::GameObject* GetObj(engine::GameObject* parent);
    /// The image lands at the parent's origin.
    engine::ui::Image* GetObj_image(engine::GameObject* parent);
    engine::Component* GetObj_Food(engine::GameObject* parent);
    engine::Component* GetObj_zombie(engine::GameObject* parent);

    /// Files the object as idle: under the holder, inactive, in a new generation, queued.
    void PushObj(engine::GameObject& obj);
    void PushObj_image(engine::ui::Image& obj);
    void PushObj_Food(engine::Component& obj);
    void PushObj_zombie(engine::Component& obj);
};

/// Pool keys are looked up by view, so that spawning by a template's name builds no string.
struct PoolKeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
};

template <class T>
concept PooledComponent = std::derived_from<T, engine::Component>;

/// The process-wide pool registry. It has no world of its own: the objects it makes belong to
/// the world of the object it is given.
class PoolManager : public SigleManger<PoolManager> {
public:
    /// Key → its pool; pools appear at a key's first return and go only with ClearPool.
    std::unordered_map<std::string, PoolData, PoolKeyHash, std::equal_to<>> PoolDic;
    /// The "Pool" object at the scene root; empty until the first return and after its scene.
    engine::Ref<engine::GameObject> poolObject;

    /// An idle object of key `name`, or else a fresh clone of the template `obj` named `name`;
    /// under `parent` (null: the scene root). Never fails: an idle object lost with an earlier
    /// scene is logged as "miss" and replaced by a fresh clone.
    engine::GameObject& spwnObj(const engine::GameObject& obj, std::string_view name, engine::GameObject* parent);
    /// A pooled image comes out at the parent's origin.
    engine::ui::Image& spwnObj_image(const engine::ui::Image& obj, std::string_view name, engine::GameObject* parent);
    template <PooledComponent Food>
    Food& spwnObj_food(const Food& obj, std::string_view name, engine::GameObject* parent) {
        return static_cast<Food&>(spawn_food(obj, name, parent));
    }
    template <PooledComponent Zombie>
    Zombie& spwnObj_zombie(const Zombie& obj, std::string_view name, engine::GameObject* parent) {
        return static_cast<Zombie&>(spawn_zombie(obj, name, parent));
    }

    /// Files an active object under the pool `objName` (its own name), creating the "Pool"
    /// object and the pool as needed. An object that is already inactive is left alone, so
    /// returning twice queues once.
    void PushObj(engine::GameObject& obj, std::string_view objName);
    void PushObj_Image(engine::ui::Image& obj, std::string_view objName);
    template <PooledComponent Food>
    void PushObj_Food(Food& obj, std::string_view objName) {
        push_food(obj, objName);
    }
    template <PooledComponent Zombie>
    void PushObj_zombie(Zombie& obj, std::string_view objName) {
        push_zombie(obj, objName);
    }

    /// Forgets every pool, before a scene change. Nothing is destroyed: the old scene takes its
    /// holders and idle objects with it.
    void ClearPool();

private:
    friend class SigleManger<PoolManager>;
    PoolManager() = default;

    engine::Component& spawn_food(const engine::Component& obj, std::string_view name, engine::GameObject* parent);
    engine::Component& spawn_zombie(const engine::Component& obj, std::string_view name, engine::GameObject* parent);
    void push_food(engine::Component& obj, std::string_view objName);
    void push_zombie(engine::Component& obj, std::string_view objName);
};
