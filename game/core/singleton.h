// The three ways a manager is reached.
//
//   SigleManger<T>          a plain object, made on first use and kept for the whole process
//                           (the event bus, the pool registry);
//   SigleManger_Mono<T>     a scene component, one per loaded scene: a later copy in the same
//                           scene gives up its component, and the next scene brings its own;
//   PersistentSingleton<T>  a scene component whose object survives scene loads, so the first
//                           one created serves the whole run and later copies remove their object.
//
// The component bases are abstract: the concrete manager names itself, as every component does,
//
//     class Game_Manager : public SigleManger_Mono<Game_Manager> {
//         ENGINE_COMPONENT(Game_Manager, SigleManger_Mono<Game_Manager>)
//         ...
//     };
//
// Statics only hold `engine::Ref` handles, so a manager destroyed with its scene reads as empty
// rather than dangling. Read the static at each use; a cached pointer outlives the scene.
#pragma once

#include <memory>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/world/world.h"

/// A plain object made with T's parameterless constructor on first use; never replaced.
/// T may keep its constructor private and befriend `SigleManger<T>`.
template <class T>
class SigleManger {
public:
    /// The one instance, created by the first call.
    static T& instatnce() {
        if (!_instance) _instance.reset(new T());
        return *_instance;
    }

    /// For tests only: drops the instance so that the next `instatnce()` builds a fresh one.
    static void reset_for_tests() { _instance.reset(); }

protected:
    SigleManger() = default;

private:
    static inline std::unique_ptr<T> _instance;
};

/// A component that is unique within the loaded scenes.
template <class T>
class SigleManger_Mono : public engine::Component {
public:
    /// This scene's manager; empty once it is destroyed (also by a scene load) and until the next
    /// scene's manager has woken.
    static inline engine::Ref<T> Instance;

    /// Claims the singleton, or removes this component (only it: its object and the object's
    /// other components stay) when a live manager already holds it. A derived class that
    /// overrides awake must call this first, and stop there if `Instance` is not itself.
    void awake() override {
        T* self = static_cast<T*>(this);
        if (_instance && _instance.get() != self) {
            world().destroy(*this);
        } else {
            // A manager that has not woken yet may come earlier in the scene than this one.
            T* found = world().template find_object_of_type<T>();
            _instance = found ? found : self;
        }
        Instance = _instance;
    }

    /// For tests only: forgets the manager of a previous test's world.
    static void reset_for_tests() {
        _instance = nullptr;
        Instance = nullptr;
    }

protected:
    static inline engine::Ref<T> _instance;
};

/// A component unique for the whole run: the first one keeps its object across scene loads, and
/// any later copy destroys its own object.
template <class T>
class PersistentSingleton : public engine::Component {
public:
    /// The surviving instance, or null before the first one has woken.
    static T* Instance() { return instance_.get(); }

    /// For tests only: forgets the instance of a previous test's world.
    static void reset_for_tests() { instance_ = nullptr; }

protected:
    /// A derived class that overrides awake must call this first.
    void awake() override {
        T* self = static_cast<T*>(this);
        if (!instance_)
            set_Instance(self);
        else if (instance_.get() != self)
            world().destroy(game_object());
        // Also for a duplicate: the destroy above is already queued and still takes effect.
        world().keep_across_loads(game_object());
    }

private:
    static void set_Instance(T* instance) { instance_ = instance; }

    static inline engine::Ref<T> instance_;
};
