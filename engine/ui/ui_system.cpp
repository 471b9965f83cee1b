/*
 * Works out what lies under the pointer and turns the pointer's state into enter, exit, down,
 * drag, up and click calls. Each process_pointer call re-fits the canvases, raycasts the
 * registered graphics, updates hover and then handles press and release, in that order. Hover
 * reaches the hit object and all its ancestors, while a press goes to the nearest object with an
 * enabled handler, which keeps receiving the drags and the up wherever the pointer goes. Graphics
 * and canvases are listed by plain pointer, so they must be removed before they die.
 */
#include "engine/ui/ui_system.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/input/pointer.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/font.h"
#include "engine/ui/widget.h"

namespace engine {

namespace {

// The render system's drawing order: layer, sorting order, farther first, then creation.
bool drawn_after(const SortKey& a, const SortKey& b) {
    if (a.layer != b.layer) return a.layer > b.layer;
    if (a.order != b.order) return a.order > b.order;
    // Depth compares the other way round: of depths 2 and 5, the 5 is drawn first and the 2 ends
    // up on top.
    if (a.depth != b.depth) return a.depth < b.depth;
    return a.sequence > b.sequence;
}

std::vector<ui::PointerHandler*> handlers_on(const GameObject& object) {
    std::vector<ui::PointerHandler*> out;
    for (const auto& c : object.components())
        if (auto* h = dynamic_cast<ui::PointerHandler*>(c.get()); h && c->is_active_and_enabled()) out.push_back(h);
    return out;
}

// The nearest object from `object` up that handles the pointer: where a press lands.
GameObject* handler_object(GameObject* object) {
    for (; object; object = object->parent())
        if (!handlers_on(*object).empty()) return object;
    return nullptr;
}

// Calls `method` on each handler of `object`; a handler may destroy or disable the next one.
void deliver(GameObject& object, void (ui::PointerHandler::*method)(const ui::PointerEvent&), const ui::PointerEvent& event) {
    // The targets are collected before the first call because a handler may change the component
    // list. Each is checked again just before its turn, and components added meanwhile are not
    // called.
    std::vector<Ref<Component>> targets;
    for (const auto& c : object.components())
        if (dynamic_cast<ui::PointerHandler*>(c.get()) && c->is_active_and_enabled()) targets.emplace_back(c.get());
    for (auto& t : targets)
        if (Component* c = t.get(); c && c->is_active_and_enabled()) (dynamic_cast<ui::PointerHandler*>(c)->*method)(event);
}

}  // namespace

UiSystem::UiSystem(Log& log, const Pointer& pointer, RenderSystem& render)
    : pointer_(pointer), render_(render), fonts_(std::make_unique<ui::FontLibrary>(log)) {}

// Defined here, where font.h makes FontLibrary a complete type for the unique_ptr to delete.
UiSystem::~UiSystem() = default;

const Camera* UiSystem::camera() const { return render_.main_camera(); }

ui::FontLibrary& UiSystem::fonts() {
    // The path is set on first use, once a font file is known, and then left alone. A slash is
    // added only where needed: "assets" and "a.ttf" give "assets/a.ttf".
    if (fonts_->path().empty() && !font_file_.empty()) {
        std::string dir = render_.asset_dir();
        if (!dir.empty() && dir.back() != '/') dir += '/';
        fonts_->set_path(dir + font_file_);
    }
    return *fonts_;
}

void UiSystem::add(ui::Graphic& graphic) {
    if (std::find(graphics_.begin(), graphics_.end(), &graphic) == graphics_.end()) graphics_.push_back(&graphic);
}

void UiSystem::remove(ui::Graphic& graphic) {
    std::erase(graphics_, &graphic);
    // Cleared by hand, since a graphic can leave the list while it is still alive.
    if (hovered_.get() == &graphic) hovered_.reset();
}

void UiSystem::add(ui::Canvas& canvas) {
    if (std::find(canvases_.begin(), canvases_.end(), &canvas) == canvases_.end()) canvases_.push_back(&canvas);
}

void UiSystem::remove(ui::Canvas& canvas) { std::erase(canvases_, &canvas); }

ui::Graphic* UiSystem::raycast(Vec2 world_point) const {
    ui::Graphic* best = nullptr;
    SortKey best_key;
    for (ui::Graphic* g : graphics_) {
        if (!g->raycast_target || !g->visible() || !g->contains(world_point)) continue;
        SortKey key = g->sort_key();
        // Only a strictly later key replaces the best, so on a full tie the graphic registered
        // first stays.
        if (!best || drawn_after(key, best_key)) best = g, best_key = key;
    }
    return best;
}

ui::PointerEvent UiSystem::make_event(Vec2 screen) const {
    ui::PointerEvent e;
    e.screen_position = screen;
    // Without a camera the world position keeps its default, and process_pointer skips the
    // raycast.
    if (const Camera* cam = camera()) e.world_position = cam->screen_to_world(screen);
    e.press_world_position = press_world_;
    return e;
}

void UiSystem::process_pointer() {
    // The camera and the hierarchies may have changed since the last frame: canvases re-fit now
    // and work out their drawing order again when next asked.
    for (ui::Canvas* c : canvases_) {
        c->fit_to_camera();
        c->invalidate_order();
    }

    const Pointer& pointer = pointer_;
    ui::PointerEvent event = make_event(pointer.position());
    ui::Graphic* hit = camera() ? raycast(event.world_position.xy()) : nullptr;
    hovered_.reset(hit);
    // Hover comes before the press: when a pointer arrives and goes down in one frame, a
    // Selectable needs its hovered flag set to show as pressed.
    update_hover(hit ? &hit->game_object() : nullptr, event);
    GameObject* over = handler_object(hit ? &hit->game_object() : nullptr);

    if (pointer.went_down()) {
        // The event was built with the previous press point, so both the member and the event are
        // updated before the down is delivered.
        press_world_ = event.world_position;
        event.press_world_position = press_world_;
        // A press on empty space stores null, so the drags that follow go to nobody.
        press_target_.reset(over);
        if (over) deliver(*over, &ui::PointerHandler::on_pointer_down, event);
    } else if (GameObject* target = press_target_.get(); target && pointer.position() != last_screen_) {
        // The release frame still drags to the release point before the up.
        deliver(*target, &ui::PointerHandler::on_drag, event);
    }
    // Not an else branch: a press and release within one frame must give both the down and the up.
    if (pointer.went_up()) {
        if (GameObject* target = press_target_.get()) {
            deliver(*target, &ui::PointerHandler::on_pointer_up, event);
            if (press_target_.get() == over) deliver(*over, &ui::PointerHandler::on_pointer_click, event);
        }
        press_target_.reset();
    }
    // Stored last, since the drag test above compares with the previous call's position. It is in
    // screen space, so camera movement alone causes no drag.
    last_screen_ = pointer.position();
}

void UiSystem::update_hover(GameObject* hit, const ui::PointerEvent& event) {
    std::vector<Ref<GameObject>> chain;
    // Moving from a label to the background of its button drops only the label from the chain, so
    // the button gets neither an exit nor a second enter.
    for (GameObject* o = hit; o; o = o->parent()) chain.emplace_back(o);
    auto in = [](const std::vector<Ref<GameObject>>& list, const GameObject* o) {
        return std::any_of(list.begin(), list.end(), [o](const Ref<GameObject>& r) { return r.get() == o; });
    };
    auto previous = std::move(hover_chain_);
    // Copied rather than moved, because both loops below still read chain.
    hover_chain_ = chain;
    // Deepest first both ways: a label's exit comes before its button's, and so do enters.
    for (auto& r : previous)
        if (GameObject* o = r.get(); o && !in(chain, o)) deliver(*o, &ui::PointerHandler::on_pointer_exit, event);
    for (auto& r : chain)
        if (GameObject* o = r.get(); o && !in(previous, o)) deliver(*o, &ui::PointerHandler::on_pointer_enter, event);
}

}  // namespace engine
