// Components: the behaviour attached to a scene object.
//
// The engine calls a component at fixed moments of its life, each a virtual below:
//   awake       once, when its object is first active in the scene (after the scene builder or
//               `instantiate` has set every field);
//   on_enable   each time it becomes enabled on an active object;
//   start       once, before its first update;
//   update      every frame; late_update every frame after routines and tweens have advanced;
//   on_disable  each time it stops being enabled and active, and before on_destroy;
//   on_destroy  when it or its object is destroyed, also by a scene load.
// on_language_changed comes to every component of the scene, active or not, when the world
// starts showing its texts in another language.
// Trigger contacts arrive as on_trigger_enter / stay / exit after the frame's late updates.
//
// Each concrete component class names itself with ENGINE_COMPONENT, which gives it a type name
// (used by scenario paths such as `#Zombie_Base`), its base for "is a" tests, and cloning.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/core/ref.h"
#include "engine/routine/routine.h"

namespace engine {

class Collider2D;
class Fields;
class GameObject;
class World;

class Component : public Object {
public:
    Component() = default;
    /// A copy belongs to no object yet and has not started; only its fields are copied.
    Component(const Component& other) : Object(other), enabled_(other.enabled_), order_(other.order_) {}
    Component& operator=(const Component&) = delete;
    ~Component() override;

    GameObject& game_object() const { return *owner_; }
    World& world() const;

    bool enabled() const { return enabled_; }
    void set_enabled(bool enabled);
    /// Enabled, and its object active in the scene.
    bool is_active_and_enabled() const;

    virtual void awake() {}
    virtual void on_enable() {}
    virtual void start() {}
    virtual void update() {}
    virtual void late_update() {}
    virtual void on_disable() {}
    virtual void on_destroy() {}
    virtual void on_trigger_enter(Collider2D&) {}
    virtual void on_trigger_stay(Collider2D&) {}
    virtual void on_trigger_exit(Collider2D&) {}
    /// The world shows its texts in another language now: whatever shows one looks again.
    virtual void on_language_changed() {}

    /// Lists the component's fields (see fields.h). The default lists none.
    virtual void fields(Fields&) {}

    virtual std::string_view type_name() const = 0;
    /// True for this type's name and the names of the component types it derives from.
    virtual bool is_a(std::string_view type) const { return type == "Component"; }
    virtual std::unique_ptr<Component> clone() const = 0;

    /// Runs the routine's body at once up to its first wait; it then advances with the frame
    /// until it ends, is stopped, or this component's object leaves the scene or is destroyed.
    RoutineHandle start_routine(Routine routine);
    void stop_routine(RoutineHandle handle);
    void stop_all_routines();

    /// Position in the frame: lower runs earlier (start and update). Set per type with a static
    /// `execution_order` member; defaults to 0.
    int execution_order() const { return order_; }
    /// Creation order among the world's components: the tiebreaker wherever order matters.
    std::uint64_t sequence() const { return sequence_; }

private:
    friend class GameObject;
    friend class World;

    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    int order_ = 0;
    std::uint64_t sequence_ = 0;  // creation order, the tiebreaker everywhere
    bool awoken_ = false;
    bool started_ = false;
    bool enabled_called_ = false;  // on_enable ran and on_disable has not yet
    bool constructing_ = false;    // created inside a construction scope that has not closed
    bool destroy_pending_ = false;
};

}  // namespace engine

/// First line of a component class: ENGINE_COMPONENT(Name, Base). Leaves the access at public.
#define ENGINE_COMPONENT(Type, Base)                                                                               \
public:                                                                                                            \
    static constexpr std::string_view component_type_name = #Type;                                                 \
    std::string_view type_name() const override { return component_type_name; }                                    \
    bool is_a(std::string_view asked) const override { return asked == component_type_name || Base::is_a(asked); } \
    std::unique_ptr<::engine::Component> clone() const override { return std::make_unique<Type>(*this); }          \
                                                                                                                   \
public:
