/*
 * Works out world transforms by recursing through the parents and caches nothing, so a change to
 * an ancestor shows in the next query. Setters of world values go the other way and store what
 * remains once the parent's share is taken out. Reparenting keeps the child lists and the world's
 * list of scene roots in step, then has the world refresh the active state. Named messages go to
 * handlers held by the object itself.
 */
#include "engine/core/game_object.h"

#include <algorithm>
#include <cmath>

#include "engine/world/world.h"

namespace engine {

GameObject::~GameObject() = default;

void GameObject::set_layer(std::string_view layer_name) { layer_ = world_->layers().id(layer_name); }

void GameObject::set_active(bool active) {
    if (active_self_ == active) return;
    active_self_ = active;
    world_->refresh_active(*this);
}

namespace {
Affine2 local_affine(Vec3 p, Vec3 e, Vec3 s) {
    // Turning about x or y folds the picture along that axis. Most objects never turn, and this
    // runs for every transform query, so the trigonometry is skipped when it would change nothing.
    Vec2 folded{e.y == 0 ? s.x : s.x * std::cos(e.y * kDegToRad), e.x == 0 ? s.y : s.y * std::cos(e.x * kDegToRad)};
    // With no turn about z the cosine is 1 and the sine 0, so this is the matrix trs would give.
    if (e.z == 0) return {folded.x, 0, 0, folded.y, p.x, p.y};
    return Affine2::trs(p.xy(), e.z, folded);
}
}  // namespace

Affine2 GameObject::local_to_world() const {
    Affine2 m = local_affine(local_position_, local_euler_, local_scale_);
    return parent_ ? parent_->local_to_world() * m : m;
}

// Only x and y go through the parent's matrix; depth just adds up. Under a parent at (10, 0, 1)
// turned 90 degrees about z, local (2, 0, 3) lands at (10, 2, 4).
Vec3 GameObject::position() const {
    if (!parent_) return local_position_;
    Vec2 p = parent_->local_to_world().apply(local_position_.xy());
    return {p.x, p.y, parent_->position().z + local_position_.z};
}

void GameObject::set_position(Vec3 p) {
    if (!parent_) {
        local_position_ = p;
        return;
    }
    Vec2 l = parent_->local_to_world().inverse().apply(p.xy());
    local_position_ = {l.x, l.y, p.z - parent_->position().z};
}

// Angles add per axis down the chain: a parent at 30 and a child at 15 about z read 45.
Vec3 GameObject::euler_angles() const { return parent_ ? parent_->euler_angles() + local_euler_ : local_euler_; }

void GameObject::set_euler_angles(Vec3 e) { local_euler_ = parent_ ? e - parent_->euler_angles() : e; }

Vec3 GameObject::lossy_scale() const { return parent_ ? parent_->lossy_scale().scaled(local_scale_) : local_scale_; }

Vec3 GameObject::transform_point(Vec3 local) const {
    Vec2 p = local_to_world().apply(local.xy());
    return {p.x, p.y, position().z + local.z};
}

Vec3 GameObject::inverse_transform_point(Vec3 world) const {
    Vec2 p = local_to_world().inverse().apply(world.xy());
    return {p.x, p.y, world.z - position().z};
}

void GameObject::set_parent(GameObject* parent, bool keep_world) {
    // A parent taken from below this object would close a loop, and the recursive transform
    // getters would never end.
    if (parent == parent_ || parent == this || (parent && parent->is_child_of(*this))) return;
    if (parent && parent->template_ != template_) return;  // templates and scene objects stay apart
    // Read before the links change, because these getters walk parent_.
    Vec3 world_pos = position();
    Vec3 world_euler = euler_angles();
    Vec3 world_scale = lossy_scale();
    auto& world_roots = world_->roots_;
    if (parent_)
        std::erase(parent_->children_, this);
    else if (!template_)
        std::erase(world_roots, this);
    parent_ = parent;
    if (parent_)
        parent_->children_.push_back(this);
    else if (!template_)
        world_roots.push_back(this);
    if (keep_world) {
        set_position(world_pos);
        set_euler_angles(world_euler);
        Vec3 ps = parent_ ? parent_->lossy_scale() : Vec3{1, 1, 1};
        // Local scale is the world scale over the new parent's: 2 under a parent of 4 becomes 0.5.
        // Where the parent's is almost zero, the world value is stored undivided.
        auto div = [](float a, float b) { return std::fabs(b) > 1e-9f ? a / b : a; };
        local_scale_ = {div(world_scale.x, ps.x), div(world_scale.y, ps.y), div(world_scale.z, ps.z)};
    }
    world_->refresh_active(*this);
}

// Names may repeat among siblings: if the first "bubble" holds no "bar", the search for
// "bubble/bar" goes on to the next "bubble".
GameObject* GameObject::find_child(std::string_view path) const {
    auto slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    for (GameObject* c : children_) {
        if (c->name_ != head || c->destroy_pending_) continue;
        if (slash == std::string_view::npos) return c;
        if (GameObject* found = c->find_child(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

std::string GameObject::path() const { return parent_ ? parent_->path() + "/" + name_ : name_; }

bool GameObject::is_child_of(const GameObject& ancestor) const {
    for (const GameObject* o = parent_; o; o = o->parent_)
        if (o == &ancestor) return true;
    return false;
}

Component* GameObject::get_component(std::string_view type) const {
    for (const auto& c : components_)
        if (!c->destroy_pending_ && c->is_a(type)) return c.get();
    return nullptr;
}

// The owner is set and the component stored before the world hears of it. The returned reference
// outlives growth of the list, which moves only the pointers.
Component& GameObject::attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    c.owner_ = this;
    components_.push_back(std::move(component));
    world_->register_component(c);
    return c;
}

void GameObject::on_message(std::string name, Component& owner, std::function<void(const MessageArg&)> handler) {
    messages_.push_back({std::move(name), &owner, std::move(handler)});
}

bool GameObject::send_message(std::string_view name, const MessageArg& arg) {
    // Handlers are copied out first, so one that adds or drops messages while running can't upset
    // the loop over messages_.
    std::vector<std::function<void(const MessageArg&)>> matching;
    for (const auto& m : messages_)
        if (m.name == name) matching.push_back(m.handler);
    for (auto& h : matching) h(arg);
    return !matching.empty();
}

void GameObject::drop_messages_of(const Component& owner) {
    std::erase_if(messages_, [&](const MessageHandler& m) { return m.owner == &owner; });
}

}  // namespace engine
