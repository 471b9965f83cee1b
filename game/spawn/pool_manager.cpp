#include "game/spawn/pool_manager.h"

#include <utility>

#include "engine/world/world.h"

using engine::Component;
using engine::GameObject;
using engine::Ref;

namespace {

/// A queue down to its last spare grows by this many copies at once.
constexpr int copies_per_refill = 2;

template <class T>
using Queue = std::queue<Ref<T>>;

// The four kinds are handled alike; activation and parenting act on the carrying object.
GameObject& object_of(GameObject& object) { return object; }
GameObject& object_of(Component& component) { return component.game_object(); }
const GameObject& object_of(const GameObject& object) { return object; }
const GameObject& object_of(const Component& component) { return component.game_object(); }

GameObject& make_holder(GameObject& father, std::string name) {
    GameObject& holder = father.world().create_object(std::move(name));
    holder.set_parent(&father, true);
    return holder;
}

template <class T>
void put(Queue<T>& queue, const PoolData& pool, T& item) {
    GameObject& object = object_of(item);
    object.set_parent(pool.PoolDataObj.get(), true);
    object.set_active(false);
    // Idle, it starts a new generation: a handle kept from its last use tests empty, and a flight,
    // a fade or a routine still aimed at it ends here instead of reaching it in its next use.
    object.world().recycle(object);
    queue.push(Ref<T>(item));
}

template <class T>
T* take(Queue<T>& queue, const PoolData& pool, GameObject* parent, bool to_parent_origin) {
    T* item = queue.front().get();
    queue.pop();
    if (!item) return nullptr;
    GameObject& object = object_of(*item);
    // Refilling two at a time when the last spare goes keeps creation out of the busy moments
    // that drain a queue.
    if (queue.size() <= 1) {
        for (int i = 0; i < copies_per_refill; ++i) {
            T& copy = object.world().instantiate(*item);
            object_of(copy).set_name(object.name());
            put(queue, pool, copy);
        }
    }
    object.set_parent(parent, true);
    if (to_parent_origin) object.set_local_position({});
    object.set_active(true);
    return item;
}

template <class T>
T& fresh_clone(const T& obj, std::string_view name, GameObject* parent) {
    T& clone = object_of(obj).world().instantiate(obj, parent);
    object_of(clone).set_name(std::string(name));
    return clone;
}

template <class T>
T& spawn(PoolManager& pools, const T& obj, std::string_view name, GameObject* parent, Queue<T> PoolData::*queue,
         T* (PoolData::*get)(GameObject*)) {
    if (auto it = pools.PoolDic.find(name); it != pools.PoolDic.end() && !(it->second.*queue).empty()) {
        if (T* taken = (it->second.*get)(parent)) return *taken;
        // An entry from an earlier scene (the pools were not cleared): hand out a clone instead.
        object_of(obj).world().log().debug("miss");
    }
    return fresh_clone(obj, name, parent);
}

template <class T>
void push(PoolManager& pools, T& obj, std::string_view objName, void (PoolData::*put_into)(T&)) {
    GameObject& object = object_of(obj);
    if (!object.active_self()) return;
    if (!pools.poolObject) pools.poolObject = &object.world().create_object("Pool");
    auto it = pools.PoolDic.find(objName);
    if (it == pools.PoolDic.end()) {
        it = pools.PoolDic.try_emplace(std::string(objName), *pools.poolObject, std::string(objName)).first;
    } else if (!it->second.PoolDataObj) {
        // The pool outlived its scene's holder; idle objects must still sit under one.
        it->second.PoolDataObj = &make_holder(*pools.poolObject, std::string(objName));
    }
    (it->second.*put_into)(obj);
}

}  // namespace

// ---- PoolData ----

PoolData::PoolData(GameObject& fatherObj, std::string name) : PoolDataObj(&make_holder(fatherObj, std::move(name))) {}

GameObject* PoolData::GetObj(GameObject* parent) { return take(PoolQueue, *this, parent, false); }
engine::ui::Image* PoolData::GetObj_image(GameObject* parent) { return take(PoolQueue_image, *this, parent, true); }
Component* PoolData::GetObj_Food(GameObject* parent) { return take(PoolQueue_Food, *this, parent, false); }
Component* PoolData::GetObj_zombie(GameObject* parent) { return take(PoolQueue_zombie, *this, parent, false); }

void PoolData::PushObj(GameObject& obj) { put(PoolQueue, *this, obj); }
void PoolData::PushObj_image(engine::ui::Image& obj) { put(PoolQueue_image, *this, obj); }
void PoolData::PushObj_Food(Component& obj) { put(PoolQueue_Food, *this, obj); }
void PoolData::PushObj_zombie(Component& obj) { put(PoolQueue_zombie, *this, obj); }

// ---- PoolManager ----

GameObject& PoolManager::spwnObj(const GameObject& obj, std::string_view name, GameObject* parent) {
    return spawn(*this, obj, name, parent, &PoolData::PoolQueue, &PoolData::GetObj);
}

engine::ui::Image& PoolManager::spwnObj_image(const engine::ui::Image& obj, std::string_view name, GameObject* parent) {
    return spawn(*this, obj, name, parent, &PoolData::PoolQueue_image, &PoolData::GetObj_image);
}

Component& PoolManager::spawn_food(const Component& obj, std::string_view name, GameObject* parent) {
    return spawn(*this, obj, name, parent, &PoolData::PoolQueue_Food, &PoolData::GetObj_Food);
}

Component& PoolManager::spawn_zombie(const Component& obj, std::string_view name, GameObject* parent) {
    return spawn(*this, obj, name, parent, &PoolData::PoolQueue_zombie, &PoolData::GetObj_zombie);
}

void PoolManager::PushObj(GameObject& obj, std::string_view objName) { push(*this, obj, objName, &PoolData::PushObj); }

void PoolManager::PushObj_Image(engine::ui::Image& obj, std::string_view objName) {
    push(*this, obj, objName, &PoolData::PushObj_image);
}

void PoolManager::push_food(Component& obj, std::string_view objName) { push(*this, obj, objName, &PoolData::PushObj_Food); }

void PoolManager::push_zombie(Component& obj, std::string_view objName) { push(*this, obj, objName, &PoolData::PushObj_zombie); }

void PoolManager::ClearPool() { PoolDic.clear(); }
