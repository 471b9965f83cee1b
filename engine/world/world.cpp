/*
 * Carries scene objects and their components from creation through awake, enable, start and
 * per-frame updates to destruction. New components enter one ordered list and wake at once, or
 * when the outermost construction scope closes; those still to start wait in a second list that is
 * worked off at the head of a frame. Destruction runs in stages: a request sets a flag and queues,
 * the callbacks run at the end of the frame, and memory is freed last, once the raw-pointer lists
 * have been swept. Scene changes use the same path and then run the new scene's builder inside a
 * construction scope.
 */
#include "engine/world/world.h"

#include <algorithm>
#include <deque>
#include <limits>

#include "engine/anim/animator.h"
#include "engine/audio/audio_system.h"
#include "engine/core/fields.h"
#include "engine/io/data_folder.h"
#include "engine/io/preferences.h"
#include "engine/physics/physics2d.h"
#include "engine/render/render_system.h"
#include "engine/routine/routine.h"
#include "engine/tween/tween.h"
#include "engine/ui/font.h"
#include "engine/ui/ui_system.h"

namespace engine {

// ---- Layers ----

Layers::Layers() { names_.emplace_back("Default"); }

int Layers::id(std::string_view name) {
    for (std::size_t i = 0; i < names_.size(); ++i)
        if (names_[i] == name) return static_cast<int>(i);
    // Layer numbers double as bit positions in a 32-bit mask, so a 33rd name gets no number of its
    // own and falls back to 0, the default layer.
    if (names_.size() >= 32) return 0;
    names_.emplace_back(name);
    return static_cast<int>(names_.size() - 1);
}

std::string_view Layers::name(int id) const {
    return id >= 0 && static_cast<std::size_t>(id) < names_.size() ? std::string_view(names_[id]) : std::string_view();
}

std::uint32_t Layers::mask(std::initializer_list<std::string_view> names) {
    std::uint32_t m = 0;
    // Asking for a mask registers names not seen before. If "Default" is 0 and a new name becomes
    // 1, the mask of both is 1 | 2 = 3.
    for (auto n : names) m |= 1u << id(n);
    return m;
}

// ---- Resources ----

GameObject* Resources::load(World& world, std::string_view path) {
    // The stored handle tests empty once its template has been destroyed; the builder then runs
    // again and the entry is replaced.
    if (auto it = loaded_.find(path); it != loaded_.end() && it->second) return it->second.get();
    auto b = builders_.find(path);
    if (b == builders_.end()) return nullptr;
    GameObject& t = b->second(world);
    // replace_scene dooms templates like other parentless objects, so without this mark the next
    // scene load would destroy the cached one.
    world.keep_across_loads(t);
    loaded_[std::string(path)] = Ref<GameObject>(t);
    return &t;
}

// ---- World ----

World::World() : World(Options{}) {}

World::World(Options options)
    : options_(std::move(options)),
      random_(options_.seed),
      routines_(std::make_unique<RoutineScheduler>(log_)),
      tweens_(std::make_unique<TweenManager>(log_, random_)),
      physics_(std::make_unique<Physics2D>()),
      animation_(std::make_unique<AnimationSystem>()),
      render_(std::make_unique<RenderSystem>(log_, screen_)),
      ui_(std::make_unique<UiSystem>(log_, pointer_, *render_)),
      audio_(std::make_unique<AudioSystem>(log_, time_)),
      data_(std::make_unique<DataFolder>(options_.data_dir)),
      prefs_(std::make_unique<Preferences>(*data_)) {
    log_.set_echo(options_.echo_log);
    // Comes last because it hands the manifest to the render and audio systems, which have to
    // exist by then.
    set_asset_dir(options_.asset_dir);
}

void World::set_asset_dir(const std::string& dir) {
    manifest_ = AssetManifest::read(dir);
    manifest_.report(log_);
    // Both systems receive the address of the same member, so the manifest is read again in place
    // before they are told of the new folder.
    render_->set_asset_dir(dir, &manifest_);
    audio_->set_asset_dir(dir, &manifest_);
}

World::~World() {
    // Tear the scene down with the usual callbacks while every service still exists.
    for (auto& o : objects_) o->keep_across_loads_ = false;
    std::vector<GameObject*> roots;
    // Collected from objects_ rather than roots_, since template roots are missing from roots_.
    // The separate list also stays intact while destroy_now edits the hierarchy.
    for (auto& o : objects_)
        if (!o->parent_) roots.push_back(o.get());
    for (GameObject* r : roots) destroy_now(*r);
    std::erase_if(objects_, [](const auto& o) { return o->destroy_pending_; });
}

// Android has to be tested before Linux, because Android compilers define __linux__ as well.
std::string_view World::platform() const {
#if defined(__ANDROID__)
    return "android";
#elif defined(__EMSCRIPTEN__)
    return "web";
#elif defined(__linux__)
    return "linux";
#elif defined(_WIN32)
    return "windows";
#elif defined(__APPLE__)
    return "macos";
#else
    return "other";
#endif
}

bool World::set_language(std::string_view code) {
    const std::uint64_t before = texts_.version();
    if (!texts_.set_language(code)) return false;
    // An unchanged version means the table did not switch, so the call succeeds without notifying
    // anyone.
    if (texts_.version() == before) return true;
    // A component may make or destroy others as it hears: the list is taken first.
    std::vector<Ref<Component>> listeners;
    listeners.reserve(behaviours_.size());
    for (Component* c : behaviours_)
        if (!c->destroy_pending_) listeners.emplace_back(c);
    // Each handle is looked up just before its call, so a component that expired during an earlier
    // listener's callback is passed over.
    for (Ref<Component>& c : listeners)
        if (Component* alive = c.get()) alive->on_language_changed();
    return true;
}

GameObject& World::make_object(std::string name, GameObject* parent, bool as_template) {
    auto owned = std::unique_ptr<GameObject>(new GameObject(*this, std::move(name)));
    GameObject& o = *owned;
    objects_.push_back(std::move(owned));
    // Being a template is inherited from the parent. Templates stay out of roots_ and are not
    // active in the hierarchy, which keeps searches and wake-ups away from them.
    o.template_ = as_template || (parent && parent->template_);
    o.parent_ = parent;
    if (parent)
        parent->children_.push_back(&o);
    else if (!o.template_)
        roots_.push_back(&o);
    o.active_in_hierarchy_ = !o.template_ && o.active_self_ && (!parent || parent->active_in_hierarchy_);
    return o;
}

GameObject& World::create_object(std::string name, GameObject* parent) { return make_object(std::move(name), parent, false); }

GameObject& World::create_template(std::string name) { return make_object(std::move(name), nullptr, true); }

GameObject& World::clone_tree(const GameObject& original, GameObject* parent, RemapTable& table) {
    // The copy is requested as a scene object even if the original is a template; it becomes a
    // template only under a template parent.
    GameObject& o = make_object(original.name_, parent, false);
    table.add(&original, &o);
    o.layer_ = original.layer_;
    o.tag_ = original.tag_;
    o.active_self_ = original.active_self_;
    // make_object worked this flag out before the original's own active flag was copied, so it is
    // worked out again, ahead of attaching components that depend on it.
    o.active_in_hierarchy_ = o.active_self_ && (!parent || parent->active_in_hierarchy_);
    o.local_position_ = original.local_position_;
    o.local_euler_ = original.local_euler_;
    o.local_scale_ = original.local_scale_;
    for (const auto& c : original.components_) {
        if (c->destroy_pending_) continue;
        auto copy = c->clone();
        // Each original is paired with its copy, so that instantiate can later redirect handles,
        // including those that point to a part of the tree cloned after their holder.
        table.add(c.get(), copy.get());
        o.attach(std::move(copy));
    }
    for (const GameObject* child : original.children_)
        if (!child->destroy_pending_) clone_tree(*child, &o, table);
    return o;
}

GameObject& World::instantiate(const GameObject& original, GameObject* parent) {
    // Holds back awake and on_enable until the handles are remapped. Without it, a copied
    // component could wake while its fields still lead into the original tree.
    ConstructionScope scope(*this);
    RemapTable table;
    std::size_t first = objects_.size();
    GameObject& copy = clone_tree(original, parent, table);
    if (!parent) {
        // A parentless copy takes the original's world place: an original at local (5, 0) under an
        // unturned, unscaled parent at (100, 0) gives a copy at (105, 0). The scale stays the
        // local one.
        copy.local_position_ = original.position();
        copy.local_euler_ = original.euler_angles();
    }
    Fields remapper = Fields::remapper(table);
    // clone_tree appends its objects to objects_, so everything from `first` onwards belongs to
    // this copy.
    for (std::size_t i = first; i < objects_.size(); ++i)
        for (auto& c : objects_[i]->components_) c->fields(remapper);
    return copy;
}

void World::register_component(Component& c) {
    // The sequence number settles ties between components of equal execution order, so the one
    // registered earlier runs first.
    c.sequence_ = next_sequence_++;
    if (c.owner_->template_) return;
    behaviours_.push_back(&c);
    behaviours_dirty_ = true;
    ++composition_generation_;
    if (construction_depth_ > 0) {
        c.constructing_ = true;
        constructed_.push_back(&c);
    } else if (c.owner_->active_in_hierarchy_) {
        wake(c);
    }
}

void World::close_construction() {
    // Scopes nest: an instantiate called inside a scene builder leaves its components waiting
    // until the builder's own scope closes.
    if (--construction_depth_ > 0) return;
    while (!constructed_.empty()) {
        // The batch is moved out before any callback, because an awake may open a scope of its
        // own, whose closing fills and drains constructed_ through this same function.
        auto batch = std::move(constructed_);
        constructed_.clear();
        // All flags are cleared before the first wake. An awake that activates another object of
        // the batch can then wake that object's components, which wake would otherwise refuse.
        for (Component* c : batch) c->constructing_ = false;
        for (Component* c : batch)
            if (!c->destroy_pending_ && c->owner_->active_in_hierarchy_) wake(*c);
    }
}

void World::wake(Component& c) {
    if (c.constructing_ || c.destroy_pending_) return;
    if (!c.awoken_) {
        c.awoken_ = true;
        c.awake();
    }
    // Conditions are read again because awake may have disabled, deactivated or destroyed the
    // component. The flag is set before the call so that a nested activation does not enable it
    // twice.
    if (c.enabled_ && !c.enabled_called_ && c.owner_->active_in_hierarchy_ && !c.destroy_pending_) {
        c.enabled_called_ = true;
        c.on_enable();
    }
    // A disabled component is queued too; start_pending holds it back until it is enabled on an
    // active object.
    if (!c.started_ && std::find(to_start_.begin(), to_start_.end(), &c) == to_start_.end()) to_start_.push_back(&c);
}

void World::refresh_active(GameObject& o) {
    bool now = !o.template_ && o.active_self_ && (!o.parent_ || o.parent_->active_in_hierarchy_);
    // A child's state depends on its own flag and its parent's state, so if this object's state is
    // unchanged the subtree needs no visit.
    if (now == o.active_in_hierarchy_) return;
    o.active_in_hierarchy_ = now;
    // Snapshot: callbacks may add components or reparent children.
    std::vector<Component*> comps;
    for (auto& c : o.components_) comps.push_back(c.get());
    for (Component* c : comps) {
        if (c->destroy_pending_) continue;
        if (now) {
            wake(*c);
        } else {
            // Deactivating an object ends its components' routines, whereas set_component_live
            // leaves them alone when a single component is disabled.
            routines_->stop_owned_by(*c);
            if (c->enabled_called_) {
                c->enabled_called_ = false;
                c->on_disable();
            }
        }
    }
    auto children = o.children_;
    for (GameObject* child : children) refresh_active(*child);
}

void World::set_component_live(Component& c, bool live) {
    // Before awake, or while inactive, a change of the enabled flag calls nothing; wake reads the
    // flag when the time comes.
    if (!c.awoken_ || c.constructing_ || !c.owner_->active_in_hierarchy_) return;
    if (live && !c.enabled_called_) {
        c.enabled_called_ = true;
        c.on_enable();
        if (!c.started_ && std::find(to_start_.begin(), to_start_.end(), &c) == to_start_.end()) to_start_.push_back(&c);
    } else if (!live && c.enabled_called_) {
        c.enabled_called_ = false;
        c.on_disable();
    }
}

void World::sort_behaviours() {
    if (!behaviours_dirty_) return;
    // Lower order runs first, then earlier creation: components created in turn with orders 0, -10
    // and 0 run second, first, third.
    std::stable_sort(behaviours_.begin(), behaviours_.end(), [](const Component* a, const Component* b) {
        return a->order_ != b->order_ ? a->order_ < b->order_ : a->sequence_ < b->sequence_;
    });
    behaviours_dirty_ = false;
    ++composition_generation_;  // the type lists follow the new order
}

void World::start_pending() {
    // Components created by a start are started in the same pass.
    for (int guard = 0; guard < 64 && !to_start_.empty(); ++guard) {
        std::vector<Component*> batch;
        std::vector<Component*> later;
        // Splits the queue into what can start now and what has to wait. The 64-pass limit on the
        // loop stops starts that keep creating components from holding the frame forever; the
        // remainder stays queued.
        for (Component* c : to_start_) {
            if (c->started_ || c->destroy_pending_) continue;
            (c->enabled_ && c->owner_->active_in_hierarchy_ ? batch : later).push_back(c);
        }
        to_start_ = std::move(later);
        if (batch.empty()) break;
        std::stable_sort(batch.begin(), batch.end(), [](const Component* a, const Component* b) {
            return a->order_ != b->order_ ? a->order_ < b->order_ : a->sequence_ < b->sequence_;
        });
        for (Component* c : batch) {
            // Checked again because an earlier start in this batch may have disabled, deactivated
            // or destroyed this component. If it is merely unable to start, it goes back into the
            // queue.
            if (c->started_ || c->destroy_pending_ || !c->enabled_ || !c->owner_->active_in_hierarchy_) {
                if (!c->started_ && !c->destroy_pending_) to_start_.push_back(c);
                continue;
            }
            c->started_ = true;
            c->start();
        }
    }
}

void World::step(float unscaled_dt) {
    // A scene load sets the counter to 2: the next step lowers it to 1, and the step after that
    // reaches 0 and releases the images, so the new scene has had one full step to ask for its
    // own.
    if (frames_until_art_release_ > 0 && --frames_until_art_release_ == 0) render_->release_unused_images();
    // Cleared before any component runs, so requests made through want_frame_within have to be
    // repeated in every frame.
    frame_wanted_within_ = std::numeric_limits<double>::infinity();
    time_.advance(unscaled_dt);
    // The routine clock is set before starts, pointer events and updates, so a routine begun by
    // one of them sees this frame's time.
    routines_->set_clock(time_.time(), time_.unscaled_time(), time_.frame_count());

    // Components start before the pointer reaches them: a press in a scene's first frame finds
    // its buttons set up.
    start_pending();
    ui_->process_pointer();

    sort_behaviours();
    // The count is fixed up front: components added by an update land beyond it. Indexing, unlike
    // iterators, survives the growth of the vector.
    for (std::size_t i = 0, n = behaviours_.size(); i < n; ++i) {
        Component* c = behaviours_[i];
        if (c->started_ && c->enabled_ && !c->destroy_pending_ && c->owner_->active_in_hierarchy_) c->update();
    }

    routines_->advance(time_.time(), time_.unscaled_time(), time_.frame_count());
    tweens_->advance(time_.delta_time(), time_.unscaled_delta_time());
    animation_->advance(time_.delta_time(), time_.unscaled_delta_time());

    // Updates and routines may have added components, so the order is restored before the second
    // walk.
    sort_behaviours();
    for (std::size_t i = 0, n = behaviours_.size(); i < n; ++i) {
        Component* c = behaviours_[i];
        if (c->started_ && c->enabled_ && !c->destroy_pending_ && c->owner_->active_in_hierarchy_) c->late_update();
    }

    physics_->step();

    flush_destroyed();
    // While the gate refuses, the request stays in place and is asked about again at the end of
    // the next step.
    if (pending_scene_ && (!scene_gate_ || scene_gate_(*pending_scene_))) {
        std::string name = std::move(*pending_scene_);
        // The request is cleared before the builder runs, so a load_scene made while the new scene
        // is being built survives for a later frame.
        pending_scene_.reset();
        replace_scene(name);
    }
    pointer_.end_frame();
    keys_.end_frame();
    app_events_.end_frame();
}

// ---- a still screen ----

double World::still_for() const {
    if (pending_scene_ || frames_until_art_release_ > 0 || pointer_.held()) return 0;
    // Components waiting to start wait while disabled or inactive: only one that can start now
    // is a change to come.
    for (const Component* c : to_start_)
        if (!c->started_ && !c->destroy_pending_ && c->enabled_ && c->owner_->active_in_hierarchy_) return 0;
    const float scale = time_.time_scale();
    // The nearest deadline wins: a frame wanted in 0.5 s and a routine due in 2 s give 0.5.
    return std::min({frame_wanted_within_, tweens_->seconds_until_due(scale), animation_->seconds_until_due(scale),
                     routines_->seconds_until_due(time_.time(), time_.unscaled_time(), scale)});
}

// The smallest request is kept and negative ones count as 0: asking for 3, then 1, leaves 1.
void World::want_frame_within(double seconds) { frame_wanted_within_ = std::min(frame_wanted_within_, std::max(0.0, seconds)); }

void World::pass_still_time(double seconds) {
    // Written as a negation so that NaN is rejected along with zero and negative values.
    if (!(seconds > 0)) return;
    const float scale = time_.time_scale();
    time_.pass(seconds);
    // Scaled and real time go in separately: 2 real seconds at a time scale of 0.5 pass as 1 and
    // 2.
    tweens_->pass_quiet_time(static_cast<float>(seconds * scale), static_cast<float>(seconds));
    animation_->pass_still_time(static_cast<float>(seconds * scale), static_cast<float>(seconds));
    frame_wanted_within_ = std::max(0.0, frame_wanted_within_ - seconds);
}

// ---- destroying ----

void World::destroy(GameObject& object) {
    if (object.destroy_pending_) return;
    // Only this object is flagged here. Its components and children are not flagged until
    // destroy_now reaches them, so they can still update in the current frame.
    object.destroy_pending_ = true;
    destroy_queue_.push_back(&object);
}

void World::destroy(Component& component) {
    if (component.destroy_pending_) return;
    component.destroy_pending_ = true;
    destroy_component_queue_.push_back(&component);
}

void World::keep_across_loads(GameObject& object) {
    // The mark goes on the root because replace_scene looks at parentless objects alone.
    GameObject* root = &object;
    while (root->parent_) root = root->parent_;
    root->keep_across_loads_ = true;
}

void World::recycle(GameObject& object) {
    if (object.active_in_hierarchy_ || object.destroy_pending_ || object.template_) {
        log_.error("not recycled: " + object.path() + (object.active_in_hierarchy_ ? " is active" : " is a template or doomed"));
        return;
    }
    std::vector<GameObject*> nodes{&object};
    // The list grows while it is walked by index, which gives a breadth-first order with parents
    // ahead of their children.
    for (std::size_t i = 0; i < nodes.size(); ++i)
        for (GameObject* child : nodes[i]->children_) nodes.push_back(child);
    std::vector<Object*> members;
    for (GameObject* node : nodes) {
        members.push_back(node);
        for (auto& c : node->components_) {
            if (c->expired()) continue;
            routines_->stop_owned_by(*c);
            members.push_back(c.get());
        }
    }
    // Killed while their targets are still found by them.
    for (Object* member : members) tweens_->kill(*member);

    // Every member gets a fresh anchor; the old ones still lead to the members while the tree's
    // own handles are taken again through them, and only then are they ended.
    RemapTable same;
    std::vector<detail::Anchor*> old_anchors;
    for (Object* member : members) {
        same.add(member, member);
        old_anchors.push_back(member->renew());
    }
    // The table maps each member to itself, so remapping leaves the targets as they were and
    // merely takes the handles again on the fresh anchors.
    Fields retake = Fields::remapper(same);
    for (GameObject* node : nodes)
        for (auto& c : node->components_)
            if (!c->expired()) c->fields(retake);
    for (detail::Anchor* anchor : old_anchors) Object::release(anchor);
}

void World::destroy_now(GameObject& o) {
    // Callbacks first, for the whole tree, while every object still exists.
    std::vector<GameObject*> tree{&o};
    for (std::size_t i = 0; i < tree.size(); ++i)
        for (GameObject* child : tree[i]->children_) tree.push_back(child);
    // Every on_disable in the tree runs before the first on_destroy, so no on_destroy here meets a
    // sibling or child that is still enabled.
    for (GameObject* node : tree) {
        node->destroy_pending_ = true;
        for (auto& c : node->components_) {
            routines_->stop_owned_by(*c);
            if (c->enabled_called_) {
                c->enabled_called_ = false;
                c->on_disable();
            }
        }
    }
    for (GameObject* node : tree)
        for (auto& c : node->components_) {
            if (c->awoken_) c->on_destroy();
            c->destroy_pending_ = true;
        }
    if (o.parent_)
        std::erase(o.parent_->children_, &o);
    else
        std::erase(roots_, &o);
    o.parent_ = nullptr;
    for (GameObject* node : tree) {
        for (auto& c : node->components_) {
            // Stopped a second time because on_disable or on_destroy may have started new
            // routines.
            routines_->stop_owned_by(*c);
            c->expire();
        }
        // Expiring empties the handles, but the memory stays in objects_ until the sweep, so raw
        // pointers held in the other lists do not dangle meanwhile.
        node->expire();
    }
    sweep_needed_ = true;
}

void World::destroy_component_now(Component& c) {
    routines_->stop_owned_by(c);
    if (c.enabled_called_) {
        c.enabled_called_ = false;
        c.on_disable();
    }
    if (c.awoken_) c.on_destroy();
    routines_->stop_owned_by(c);
    c.owner_->drop_messages_of(c);
    c.expire();
    sweep_needed_ = true;
}

void World::flush_destroyed() {
    // sweep_needed_ covers objects that replace_scene destroyed directly, without passing through
    // the queues.
    if (destroy_queue_.empty() && destroy_component_queue_.empty() && !sweep_needed_) return;
    // Repeats because the callbacks may request further destruction; those requests are carried
    // out in this same flush.
    while (!destroy_queue_.empty() || !destroy_component_queue_.empty()) {
        auto comps = std::move(destroy_component_queue_);
        destroy_component_queue_.clear();
        for (Component* c : comps)
            if (!c->expired()) destroy_component_now(*c);
        auto objects = std::move(destroy_queue_);
        destroy_queue_.clear();
        // Taken as handles because destroying one queued object may take another, such as its
        // child, with it; that handle then tests empty and is skipped.
        std::vector<Ref<GameObject>> refs(objects.begin(), objects.end());
        for (auto& r : refs)
            if (GameObject* o = r.get()) destroy_now(*o);
    }
    // The raw-pointer lists are swept before the owning lists below, which free the memory;
    // reading expired() afterwards would touch deleted components.
    std::erase_if(behaviours_, [](const Component* c) { return c->expired(); });
    std::erase_if(to_start_, [](const Component* c) { return c->expired(); });
    ++composition_generation_;
    for (auto& o : objects_)
        if (!o->expired()) std::erase_if(o->components_, [](const auto& c) { return c->expired(); });
    std::erase_if(objects_, [](const auto& o) { return o->expired(); });
    sweep_needed_ = false;
}

// ---- scenes ----

void World::register_scene(std::string name, SceneBuilder builder) { scenes_[std::move(name)] = std::move(builder); }

bool World::has_scene(std::string_view name) const { return scenes_.find(name) != scenes_.end(); }

void World::load_scene(std::string_view name) {
    if (!has_scene(name)) {
        log_.error("unknown scene: " + std::string(name));
        return;
    }
    // A later request in the same frame overwrites an earlier one, so the last scene asked for is
    // loaded.
    pending_scene_ = std::string(name);
}

bool World::load_scene_now(std::string_view name) {
    if (!has_scene(name)) {
        log_.error("unknown scene: " + std::string(name));
        return false;
    }
    // Destruction already requested is finished first, so those objects get their callbacks before
    // the old scene goes.
    flush_destroyed();
    replace_scene(std::string(name));
    start_pending();
    return true;
}

void World::replace_scene(const std::string& name) {
    std::vector<GameObject*> doomed;
    for (auto& o : objects_)
        if (!o->parent_ && !o->keep_across_loads_ && !o->expired()) doomed.push_back(o.get());
    // Works from a list taken beforehand, since destroy_now runs callbacks that may create objects
    // and so grow objects_.
    for (GameObject* o : doomed) destroy_now(*o);
    flush_destroyed();
    active_scene_ = name;
    render_->begin_scene();
    ui_->fonts().close_fonts();
    frames_until_art_release_ = 2;
    // Used without a check: load_scene and load_scene_now both turn unknown names away before they
    // get here.
    auto it = scenes_.find(name);
    // The scope closes when this function returns, so awake and on_enable run after the whole
    // scene is built, and start comes later still.
    ConstructionScope scope(*this);
    it->second(*this);
}

// ---- finding ----

GameObject* World::first_active(const std::function<bool(GameObject&)>& match) const {
    std::deque<GameObject*> queue;
    for (GameObject* r : roots_)
        if (r->active_in_hierarchy_) queue.push_back(r);
    // An inactive object hides its whole subtree, while one awaiting destruction is passed over
    // but its active children are still searched. With roots A and C, and B under A, the order is
    // A, C, B.
    while (!queue.empty()) {
        GameObject* o = queue.front();
        queue.pop_front();
        if (!o->destroy_pending_ && match(*o)) return o;
        for (GameObject* c : o->children_)
            if (c->active_in_hierarchy_) queue.push_back(c);
    }
    return nullptr;
}

GameObject* World::find(std::string_view name) const {
    return first_active([&](GameObject& o) { return o.name_ == name; });
}

GameObject* World::find_path(std::string_view path) const {
    auto slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    for (GameObject* r : roots_) {
        if (r->name_ != head || r->destroy_pending_) continue;
        if (slash == std::string_view::npos) return r;
        // If this root has no such descendant, the search goes on to the next root of the same
        // name. For "Kitchen/Grill", find_child receives "Grill".
        if (GameObject* found = r->find_child(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

GameObject* World::find_with_component(std::string_view type, std::size_t index) const {
    // The count drops only on objects that carry the type, thanks to the short-circuit: index 1
    // turns down the first match, becomes 0 and accepts the second.
    return first_active([&](GameObject& o) { return o.get_component(type) && index-- == 0; });
}

}  // namespace engine
