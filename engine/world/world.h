// The world: every scene object, the frame, and the services a game reaches through it.
//
// It sits at the top of the engine: it owns the systems (tweens, physics, animation, rendering,
// UI, sound, the data folder) and hands each what it uses (the log, the random generator, the
// clock, the screen, the pointer), so no system knows the world. Components reach their system
// through the world they live in (`world().render()`), which is the one way down the stack.
//
// One frame (`step`):
//   1. the pointer's state for this frame is in place;
//   2. components that have not started start, in execution order, and then the UI sees the
//      pointer (so a press in a scene's first frame finds its buttons set up);
//   3. update of every active, enabled component, in execution order;
//   4. routines, tweens and animators advance;
//   5. late_update (drag steps run here);
//   6. trigger contacts are delivered;
//   7. deferred destroys, then a requested scene load.
// Drawing is separate (`render` in the render module) so headless runs can skip it.
//
// Scenes are registered by name with a builder that creates their objects; loading one replaces
// every object not kept across loads. Objects made while a builder runs (or inside any
// `ConstructionScope`) receive awake and on_enable only when it closes, so that the builder can
// set their fields first.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/screen.h"
#include "engine/core/time.h"
#include "engine/input/app_events.h"
#include "engine/input/keys.h"
#include "engine/input/pointer.h"
#include "engine/platform/asset_manifest.h"
#include "engine/text/text_table.h"

namespace engine {

class AnimationSystem;
class AudioSystem;
class DataFolder;
class Physics2D;
class Preferences;
class RenderSystem;
class RemapTable;
class RoutineScheduler;
class TweenManager;
class UiSystem;

/// Named physics layers, "Default" is 0; up to 32.
class Layers {
public:
    Layers();
    /// The layer's number, registering the name on first use.
    int id(std::string_view name);
    std::string_view name(int id) const;
    /// A mask with the named layers' bits set.
    std::uint32_t mask(std::initializer_list<std::string_view> names);

private:
    std::vector<std::string> names_;
};

/// What any scene may load by path, kept for the whole run: templates ("Plan/豌豆"), built once
/// on first use, and content assets such as a catalogue or a table, added at start-up.
class Resources {
public:
    /// Keeps `asset` under `path` for the whole run (replacing what was there) and returns it.
    template <class T>
    T& add_asset(std::string path, std::unique_ptr<T> asset) {
        T& kept = *asset;
        assets_[std::move(path)] = std::move(asset);
        return kept;
    }
    /// The asset at `path` when it is a T; null otherwise.
    template <class T>
    T* asset(std::string_view path) const {
        auto it = assets_.find(path);
        return it == assets_.end() ? nullptr : dynamic_cast<T*>(it->second.get());
    }

    using Builder = std::function<GameObject&(World&)>;
    void add(std::string path, Builder builder) { builders_[std::move(path)] = std::move(builder); }
    /// The template at `path`, or null when no builder is registered for it.
    GameObject* load(World& world, std::string_view path);
    bool has(std::string_view path) const { return builders_.find(path) != builders_.end(); }

private:
    std::map<std::string, Builder, std::less<>> builders_;
    std::map<std::string, Ref<GameObject>, std::less<>> loaded_;
    std::map<std::string, std::unique_ptr<Object>, std::less<>> assets_;
};

class World {
public:
    struct Options {
        std::uint64_t seed = 1;
        /// Persistent data folder. Empty: no folder, and every file operation fails quietly.
        std::string data_dir{};
        bool echo_log = true;
        /// The folder of the program's art, sounds and fonts; empty: none (everything is missing).
        std::string asset_dir{};
    };

    World();
    explicit World(Options options);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // ---- objects ----
    /// A new active object at the scene root or under `parent` (a template if the parent is one).
    GameObject& create_object(std::string name, GameObject* parent = nullptr);
    /// The root of a new template tree: never updated, drawn or found; only cloned.
    GameObject& create_template(std::string name);
    /// Deep copy of `original` under `parent`. Handles that pointed inside the original tree point
    /// into the copy. Without a parent the copy takes the original's world position and rotation.
    /// The copy keeps the original's active flag and name.
    GameObject& instantiate(const GameObject& original, GameObject* parent = nullptr);
    /// The same, returning the copy's counterpart of a component of the original.
    template <class T>
    T& instantiate(const T& component, GameObject* parent = nullptr);
    /// Destroyed at the end of the frame (children with it); handles test empty afterwards.
    void destroy(GameObject& object);
    void destroy(Component& component);
    /// The root object (and its tree) survives scene loads.
    void keep_across_loads(GameObject& object);
    /// Starts a new generation of an object at rest (inactive, as a pooled one waits for its next
    /// use), of its children and of all their components: every handle taken to any of them so
    /// far tests empty, the tweens aimed at them are killed (on_kill runs, on_complete never) and
    /// their routines stopped. The handles that the tree's declared fields and bindings hold into
    /// the tree are taken again, so the object works as before once it is active again. An
    /// active, doomed or template object is left alone (logged).
    void recycle(GameObject& object);

    /// The first component of type T whose object is active in the scene (earliest in execution
    /// order, then in creation order).
    template <class T>
    T* find_object_of_type() const;
    template <class T>
    std::vector<T*> find_objects_of_type() const;
    /// The first active scene object named `name`, breadth-first from the roots.
    GameObject* find(std::string_view name) const;
    /// An object by its path of names from a root ("Kitchen/Grill"), active or not.
    GameObject* find_path(std::string_view path) const;
    /// The N-th (from 0) active object carrying a component that is `type`, in hierarchy order.
    GameObject* find_with_component(std::string_view type, std::size_t index) const;
    const std::vector<GameObject*>& roots() const { return roots_; }

    class ConstructionScope {
    public:
        explicit ConstructionScope(World& world) : world_(world) { ++world_.construction_depth_; }
        ~ConstructionScope() { world_.close_construction(); }
        ConstructionScope(const ConstructionScope&) = delete;
        ConstructionScope& operator=(const ConstructionScope&) = delete;

    private:
        World& world_;
    };

    // ---- scenes and application ----
    using SceneBuilder = std::function<void(World&)>;
    void register_scene(std::string name, SceneBuilder builder);
    bool has_scene(std::string_view name) const;
    /// Replaces the scene at the end of this frame. Unknown names are logged and ignored. The
    /// pictures the old scene used and the new one does not go at the new one's first frame drawn,
    /// before its own are read (or two frames in, where nothing is drawn), and so do the fonts.
    void load_scene(std::string_view name);
    /// Replaces the scene now and starts its components (for program start and tools).
    bool load_scene_now(std::string_view name);
    const std::string& active_scene() const { return active_scene_; }
    /// Asked before a scene requested by `load_scene` replaces the current one; while it says no,
    /// the load waits and the current scene plays on (a page still fetching the pictures of the
    /// scenes after its first). No gate: every load goes ahead at the end of its frame.
    using SceneGate = std::function<bool(std::string_view name)>;
    void set_scene_gate(SceneGate gate) { scene_gate_ = std::move(gate); }
    /// A scene asked for by `load_scene` that has not replaced the current one yet.
    bool scene_load_pending() const { return pending_scene_.has_value(); }
    void quit() { quit_requested_ = true; }
    bool quit_requested() const { return quit_requested_; }
    /// "linux", "android", "web" (a browser), ...
    std::string_view platform() const;
    /// Shows every text in `code` from now on: each component of the scene, active or not, hears
    /// of it at once (`on_language_changed`). False, and nothing changes, for a language the text
    /// table lacks.
    bool set_language(std::string_view code);
    /// Reads art, sounds and fonts from `dir` from now on (the world starts with its options'),
    /// as its manifest lists them; what is wrong with the folder is logged then, a line a fault.
    void set_asset_dir(const std::string& dir);

    // ---- the frame ----
    /// One frame of `unscaled_dt` seconds.
    void step(float unscaled_dt);
    /// Starts every component that has not started yet (normally the frame's second phase).
    void start_pending();

    // ---- a still screen ----
    /// Real seconds, from the end of the last frame, for which nothing in the world changes by
    /// itself, so that a window loop may wait on the player's input that long without stepping:
    /// 0 while anything moves (a running tween, an animator that changes every frame, a routine
    /// waiting a frame, the pointer held, a scene or a component start pending), else the time
    /// until the next timed wait ends, a flip-book turns or a frame asked for is due, infinity
    /// when only input can change anything. Waits on the scaled clock count only while it runs.
    double still_for() const;
    /// For a component whose picture changes with time in a way the world cannot see (a clock
    /// that counts in its update): the next frame must come within `seconds` of real time. Asked
    /// anew in every frame that needs it; forgotten at the start of the next.
    void want_frame_within(double seconds);
    /// Real time that passed with no frame while the screen stood still: the clocks move on (the
    /// scaled one by the time scale), and so do the delays tweens wait out and the flip-books
    /// waiting for their next picture; nothing else runs.
    void pass_still_time(double seconds);

    // ---- services ----
    Time& time() { return time_; }
    const Time& time() const { return time_; }
    Random& random() { return random_; }
    Log& log() { return log_; }
    Pointer& pointer() { return pointer_; }
    Keys& keys() { return keys_; }
    AppEvents& app_events() { return app_events_; }
    ScreenSize& screen() { return screen_; }
    Layers& layers() { return layers_; }
    Resources& resources() { return resources_; }
    /// The texts the scenes show, in each language (see text_table.h).
    TextTable& texts() { return texts_; }
    const TextTable& texts() const { return texts_; }
    RoutineScheduler& routines() { return *routines_; }
    TweenManager& tweens() { return *tweens_; }
    Physics2D& physics() { return *physics_; }
    AnimationSystem& animation() { return *animation_; }
    RenderSystem& render() { return *render_; }
    UiSystem& ui() { return *ui_; }
    AudioSystem& audio() { return *audio_; }
    DataFolder& data() { return *data_; }
    Preferences& prefs() { return *prefs_; }

    std::size_t object_count() const { return objects_.size(); }
    std::size_t component_count() const { return behaviours_.size(); }

private:
    friend class GameObject;
    friend class Component;

    GameObject& make_object(std::string name, GameObject* parent, bool as_template);
    GameObject& clone_tree(const GameObject& original, GameObject* parent, RemapTable& table);
    void register_component(Component& c);
    void close_construction();
    void wake(Component& c);  // awake once, on_enable when enabled
    void refresh_active(GameObject& object);
    void set_component_live(Component& c, bool live);
    void flush_destroyed();
    void destroy_now(GameObject& object);
    void destroy_component_now(Component& c);
    void replace_scene(const std::string& name);
    void sort_behaviours();
    /// The scene's components that are a T (active or not), in execution then creation order,
    /// each with its T pointer. Rebuilt only when components have come or gone since.
    template <class T>
    const std::vector<std::pair<Component*, void*>>& components_of_type() const;
    /// Breadth-first over active scene objects from the roots; the first that `match` accepts.
    GameObject* first_active(const std::function<bool(GameObject&)>& match) const;

    Options options_;
    Log log_;
    Time time_;
    Random random_;
    Pointer pointer_;
    Keys keys_;
    AppEvents app_events_;
    ScreenSize screen_;
    Layers layers_;
    Resources resources_;
    TextTable texts_;
    AssetManifest manifest_;  // before the systems that read through it

    std::unique_ptr<RoutineScheduler> routines_;
    std::unique_ptr<TweenManager> tweens_;
    std::unique_ptr<Physics2D> physics_;
    std::unique_ptr<AnimationSystem> animation_;
    std::unique_ptr<RenderSystem> render_;
    std::unique_ptr<UiSystem> ui_;
    std::unique_ptr<AudioSystem> audio_;
    std::unique_ptr<DataFolder> data_;
    std::unique_ptr<Preferences> prefs_;

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<GameObject*> roots_;
    std::vector<Component*> behaviours_;  // scene components, sorted by (order, creation)
    bool behaviours_dirty_ = false;
    std::vector<Component*> to_start_;
    std::vector<Component*> constructed_;  // made inside an open construction scope
    int construction_depth_ = 0;
    std::vector<GameObject*> destroy_queue_;
    std::vector<Component*> destroy_component_queue_;
    bool sweep_needed_ = false;                 // something expired that the lists still point at
    std::uint64_t composition_generation_ = 1;  // bumped whenever components come or go
    struct TypeIndex {
        std::uint64_t generation = 0;
        std::vector<std::pair<Component*, void*>> members;
        // Where T lies in each component class met so far (its offset from the Component), or
        // that it is not a T: the index is rebuilt whenever components come or go, and a
        // dynamic_cast per component each time is most of what a busy scene's lookups cost. The
        // offset is the same for every complete object of one class.
        std::unordered_map<const std::type_info*, std::ptrdiff_t> offsets;
    };
    mutable std::unordered_map<std::type_index, TypeIndex> type_index_;
    std::uint64_t next_sequence_ = 1;

    std::map<std::string, SceneBuilder, std::less<>> scenes_;
    std::string active_scene_;
    std::optional<std::string> pending_scene_;
    SceneGate scene_gate_;
    // Frames until the art the last scene used and the new one did not ask for is dropped where
    // no frame was drawn to drop it earlier (headless); a frame drawn does it at once.
    int frames_until_art_release_ = 0;
    double frame_wanted_within_ = std::numeric_limits<double>::infinity();  // asked for during the last frame
    bool quit_requested_ = false;
};

// ---- templates ----

template <class T>
T& World::instantiate(const T& component, GameObject* parent) {
    const GameObject& original = component.game_object();
    std::size_t index = 0;
    for (; index < original.components().size(); ++index)
        if (original.components()[index].get() == &component) break;
    GameObject& copy = instantiate(original, parent);
    return static_cast<T&>(*copy.components()[index]);
}

template <class T>
const std::vector<std::pair<Component*, void*>>& World::components_of_type() const {
    TypeIndex& index = type_index_[std::type_index(typeid(T))];
    if (index.generation != composition_generation_) {
        index.generation = composition_generation_;
        index.members.clear();
        constexpr std::ptrdiff_t not_a_t = std::numeric_limits<std::ptrdiff_t>::min();
        for (Component* c : behaviours_) {
            auto [known, fresh] = index.offsets.try_emplace(&typeid(*c), not_a_t);
            if (fresh)
                if (T* t = dynamic_cast<T*>(c))
                    known->second = reinterpret_cast<char*>(static_cast<void*>(t)) - reinterpret_cast<char*>(c);
            if (known->second != not_a_t) index.members.emplace_back(c, reinterpret_cast<char*>(c) + known->second);
        }
    }
    return index.members;
}

template <class T>
T* World::find_object_of_type() const {
    for (const auto& [c, t] : components_of_type<T>())
        if (c->game_object().active_in_hierarchy() && !c->destroy_pending_) return static_cast<T*>(t);
    return nullptr;
}

template <class T>
std::vector<T*> World::find_objects_of_type() const {
    std::vector<T*> out;
    for (const auto& [c, t] : components_of_type<T>())
        if (c->game_object().active_in_hierarchy() && !c->destroy_pending_) out.push_back(static_cast<T*>(t));
    return out;
}

}  // namespace engine
