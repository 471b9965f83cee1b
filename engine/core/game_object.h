// Scene objects: a name, a layer and tag, an active flag, a transform, components and children.
//
// Every object is owned by its `World`; parents only point at their children. The transform is
// 2D with depth: x and y place the object, z orders it for overlap queries and drawing, rotation
// turns it about the view axis (a rotation about x or y folds it along that axis, as a card
// turning over would look from the front).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace engine {

class World;

/// The argument an animation event (or any named message) carries.
struct MessageArg {
    float number = 0;
    int integer = 0;
    std::string text;
};

class GameObject final : public Object {
public:
    ~GameObject() override;

    World& world() const { return *world_; }

    const std::string& name() const { return name_; }
    void set_name(std::string name) { name_ = std::move(name); }
    int layer() const { return layer_; }
    void set_layer(int layer) { layer_ = layer; }
    /// Sets the layer by name (see World::layers).
    void set_layer(std::string_view layer_name);
    const std::string& tag() const { return tag_; }
    void set_tag(std::string tag) { tag_ = std::move(tag); }
    bool compare_tag(std::string_view tag) const { return tag_ == tag; }

    bool active_self() const { return active_self_; }
    /// Active itself, all its parents active, and part of the scene (not a template).
    bool active_in_hierarchy() const { return active_in_hierarchy_; }
    void set_active(bool active);
    /// Part of a template tree: never updated, drawn or found; only cloned.
    bool is_template() const { return template_; }

    // ---- transform ----
    Vec3 local_position() const { return local_position_; }
    void set_local_position(Vec3 p) { local_position_ = p; }
    Vec3 position() const;
    void set_position(Vec3 p);
    /// Euler angles in degrees; z turns the object in the picture.
    Vec3 local_euler_angles() const { return local_euler_; }
    void set_local_euler_angles(Vec3 e) { local_euler_ = e; }
    Vec3 euler_angles() const;
    void set_euler_angles(Vec3 e);
    Vec3 local_scale() const { return local_scale_; }
    void set_local_scale(Vec3 s) { local_scale_ = s; }
    void set_local_scale(float s) { local_scale_ = {s, s, s}; }
    /// The scale in the world (parent scales multiplied in).
    Vec3 lossy_scale() const;

    /// Maps local x, y to world x, y.
    Affine2 local_to_world() const;
    Vec3 transform_point(Vec3 local) const;
    Vec3 inverse_transform_point(Vec3 world) const;

    GameObject* parent() const { return parent_; }
    /// Moves the object under `parent` (null: the scene root). With `keep_world`, its world
    /// position, rotation and scale stay as they were.
    void set_parent(GameObject* parent, bool keep_world = true);
    const std::vector<GameObject*>& children() const { return children_; }
    std::size_t child_count() const { return children_.size(); }
    GameObject* child(std::size_t index) const { return index < children_.size() ? children_[index] : nullptr; }
    /// A descendant by a path of names ("bubble/bar"), active or not.
    GameObject* find_child(std::string_view path) const;
    /// The path of names from the scene root, "Kitchen/Grill/slot_0".
    std::string path() const;
    bool is_child_of(const GameObject& ancestor) const;

    // ---- components ----
    template <class T, class... A>
    T& add_component(A&&... args);
    template <class T>
    T* get_component() const;
    template <class T>
    T* get_component_in_children(bool include_inactive = false) const;
    template <class T>
    std::vector<T*> get_components_in_children(bool include_inactive = false) const;
    template <class T>
    T* get_component_in_parent() const;
    /// The first component that is `type` (by name, derived types included).
    Component* get_component(std::string_view type) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // ---- named messages (animation events) ----
    /// Registers `handler` for messages named `name`, owned by `owner` (removed with it).
    void on_message(std::string name, Component& owner, std::function<void(const MessageArg&)> handler);
    /// Calls every handler of `name` on this object; false when there is none.
    bool send_message(std::string_view name, const MessageArg& arg = {});

private:
    friend class World;
    friend class Component;
    GameObject(World& world, std::string name) : world_(&world), name_(std::move(name)) {}

    Component& attach(std::unique_ptr<Component> component);
    void drop_messages_of(const Component& owner);
    template <class T>
    void collect_in_children(std::vector<T*>& out, bool include_inactive, bool first_only) const;

    World* world_;
    std::string name_;
    int layer_ = 0;
    std::string tag_ = "Untagged";
    bool active_self_ = true;
    bool active_in_hierarchy_ = false;
    bool template_ = false;
    bool keep_across_loads_ = false;
    bool destroy_pending_ = false;

    Vec3 local_position_;
    Vec3 local_euler_;
    Vec3 local_scale_{1, 1, 1};

    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
    std::vector<std::unique_ptr<Component>> components_;

    struct MessageHandler {
        std::string name;
        const Component* owner;
        std::function<void(const MessageArg&)> handler;
    };
    std::vector<MessageHandler> messages_;
};

// ---- templates ----

namespace detail {
template <class T>
concept HasExecutionOrder = requires {
    T::execution_order;
};
}  // namespace detail

template <class T, class... A>
T& GameObject::add_component(A&&... args) {
    auto c = std::make_unique<T>(std::forward<A>(args)...);
    if constexpr (detail::HasExecutionOrder<T>) c->order_ = T::execution_order;
    return static_cast<T&>(attach(std::move(c)));
}

template <class T>
T* GameObject::get_component() const {
    for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroy_pending_) return t;
    return nullptr;
}

template <class T>
void GameObject::collect_in_children(std::vector<T*>& out, bool include_inactive, bool first_only) const {
    if (!include_inactive && !active_in_hierarchy_ && !template_) return;
    for (const auto& c : components_) {
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroy_pending_) {
            out.push_back(t);
            if (first_only) return;
        }
    }
    for (GameObject* child : children_) {
        if (first_only && !out.empty()) return;
        if (!include_inactive && !child->active_self_) continue;
        child->collect_in_children(out, include_inactive, first_only);
    }
}

template <class T>
T* GameObject::get_component_in_children(bool include_inactive) const {
    std::vector<T*> out;
    collect_in_children(out, include_inactive, true);
    return out.empty() ? nullptr : out.front();
}

template <class T>
std::vector<T*> GameObject::get_components_in_children(bool include_inactive) const {
    std::vector<T*> out;
    collect_in_children(out, include_inactive, false);
    return out;
}

template <class T>
T* GameObject::get_component_in_parent() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (T* t = o->get_component<T>()) return t;
    return nullptr;
}

}  // namespace engine
