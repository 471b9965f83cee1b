// UI widgets and their pointer events: the world's service that ties canvases, widgets and the
// pointer together.
//
// At the start of every frame, after the pointer's state for the frame is in place,
// `process_pointer` lays screen canvases onto the camera, finds the topmost raycast target under
// the pointer and delivers enter, exit, down, drag, up and click (pointer_handler.h). Widgets join
// and leave it from their on_enable and on_disable; it holds no widget beyond that. It also owns
// the fonts texts rasterise with.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/ui/pointer_handler.h"

namespace engine {

class Camera;
class GameObject;
class Log;
class Pointer;
class RenderSystem;

namespace ui {
class Canvas;
class FontLibrary;
class Graphic;
}  // namespace ui

class UiSystem {
public:
    /// Follows `pointer` and draws through `render`; reports to `log`. None is retained beyond the world.
    UiSystem(Log& log, const Pointer& pointer, RenderSystem& render);
    ~UiSystem();
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    /// Delivers the frame's pointer enter, exit, press, drag and release to widgets.
    void process_pointer();
    /// A raycast target was under the pointer at the start of this frame.
    bool pointer_over_ui() const { return static_cast<bool>(hovered_); }
    /// The topmost raycast target under the pointer at the start of this frame, or null.
    ui::Graphic* hovered() const { return hovered_.get(); }
    /// The topmost raycast target containing a world point, or null.
    ui::Graphic* raycast(Vec2 world_point) const;

    /// The camera screen canvases lie on and the pointer is seen through; null when there is none.
    const Camera* camera() const;
    /// The fonts of every text: the font file (set_font_file) in the render system's asset folder,
    /// unless a test or tool has set a whole path on the library. Opened on first use.
    ui::FontLibrary& fonts();
    /// The font every text uses, relative to the asset folder ("fonts/some.ttc").
    void set_font_file(std::string relative_path) { font_file_ = std::move(relative_path); }

    // Called by widgets from their on_enable / on_disable.
    void add(ui::Graphic& graphic);
    void remove(ui::Graphic& graphic);
    void add(ui::Canvas& canvas);
    void remove(ui::Canvas& canvas);

private:
    ui::PointerEvent make_event(Vec2 screen) const;
    void update_hover(GameObject* hit, const ui::PointerEvent& event);

    const Pointer& pointer_;
    RenderSystem& render_;
    std::unique_ptr<ui::FontLibrary> fonts_;
    std::string font_file_;
    std::vector<ui::Graphic*> graphics_;
    std::vector<ui::Canvas*> canvases_;

    Ref<ui::Graphic> hovered_;
    std::vector<Ref<GameObject>> hover_chain_;  // the hovered object and its ancestors, deepest first
    Ref<GameObject> press_target_;
    Vec3 press_world_;
    Vec2 last_screen_;
};

}  // namespace engine
