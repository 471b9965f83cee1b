// The root of a tree of widgets: where its units sit in the world and when it draws.
//
// A screen canvas lays the 1920 x 1080 reference onto the main camera's view: when it wakes and
// every frame it moves its object so that reference pixel (0, 0) sits at the view's lower-left
// corner and (960, 540) at the camera's centre, scaled so that the reference height fills the
// view. Reference pixels are then its local units, and every widget under it has a true world
// position (coins can fly to the world position of a text). A world canvas keeps the transform
// the scene gives it (an order bubble above a customer's head, scaled down to world units).
//
// Widgets under a canvas draw in hierarchy order, parents before children and later siblings on
// top. Screen canvases draw after every world sprite, ordered by `sorting_order`; world canvases
// draw among the sprites, by their own `sorting_order` and depth.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <unordered_map>

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/math.h"
#include "engine/render/draw.h"

namespace engine::ui {

enum class RenderMode { ScreenSpace, WorldSpace };

class Canvas final : public Component {
    ENGINE_COMPONENT(Canvas, Component)

    /// Drawing layer of screen canvases; world sprites and world canvases draw in layer 0.
    static constexpr int kScreenLayer = 1;
    /// Starts before other components: a canvas that woke before the scene's camera did is fitted
    /// by then, so their start already sees widgets where they show.
    static constexpr int execution_order = -1000;

    RenderMode render_mode = RenderMode::ScreenSpace;
    int sorting_order = 0;
    /// The layout's size in reference pixels; its height fills the camera's view.
    Vec2 reference_size{1920, 1080};

    /// Screen pixels per local unit of this canvas: what a text rasterises at to stay sharp.
    float pixel_scale() const;
    /// Puts a screen canvas over the main camera's view now; a world canvas is left alone.
    void fit_to_camera();
    /// Where a widget of this canvas falls in the drawing order.
    SortKey sort_key_for(const GameObject& widget) const;
    /// The hierarchy changed under this canvas (a widget came or went).
    void invalidate_order() { draw_order_dirty_ = true; }

    void on_enable() override;
    void on_disable() override;
    void start() override;
    void late_update() override;
    void fields(Fields& f) override;

private:
    void rebuild_order() const;

    // Hierarchy positions of the objects under the canvas, rebuilt lazily when invalidated.
    mutable std::unordered_map<const GameObject*, std::uint32_t> draw_order_;
    mutable bool draw_order_dirty_ = true;
};

}  // namespace engine::ui

template <>
struct engine::EnumNames<engine::ui::RenderMode> {
    static constexpr std::array<std::string_view, 2> names{"ScreenSpace", "WorldSpace"};
};
