// UI widgets on a 1920 x 1080 screen, where one reference pixel is one screen pixel (y flipped)
// and the camera's 10 world units of height are the reference's 1080 pixels.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/render/software_backend.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/font.h"
#include "engine/ui/font_file.h"
#include "engine/ui/image.h"
#include "engine/ui/pop_in.h"
#include "engine/ui/selectable.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "engine/world/world.h"
#include "support/temp_folder.h"
#include "support/test_paths.h"

using namespace engine;

namespace {

constexpr const char* kFont = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
// The font the build cuts to the game's texts: a TrueType file as font tools write it.
const std::string kBuiltFont = std::string(test_paths::assets) + "/fonts/wqy-microhei-subset.ttf";

std::vector<std::uint8_t> read_bytes(const char* path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

class UiTest : public ::testing::Test {
protected:
    UiTest() {
        world.screen() = {1920, 1080};
        camera = &world.create_object("Main Camera").add_component<Camera>();
        canvas = &world.create_object("Canvas").add_component<ui::Canvas>();
    }

    template <class T>
    T& add(const std::string& name, Vec2 at, Vec2 size, GameObject* parent = nullptr) {
        GameObject& o = world.create_object(name, parent ? parent : &canvas->game_object());
        o.set_local_position(Vec3(at));
        T& widget = o.add_component<T>();
        widget.size = size;
        return widget;
    }

    /// A world canvas on `object`, set up before it wakes, as a scene builder would.
    ui::Canvas& add_world_canvas(GameObject& object) {
        World::ConstructionScope scope(world);
        auto& c = object.add_component<ui::Canvas>();
        c.render_mode = ui::RenderMode::WorldSpace;
        return c;
    }

    /// One frame with the pointer at a reference pixel, held down or not.
    void frame(Vec2 reference, bool held) {
        world.pointer().move_to({reference.x, 1080 - reference.y});
        if (held)
            world.pointer().press();
        else
            world.pointer().release();
        world.step(1 / 90.0f);
    }

    World world{World::Options{.seed = 1, .data_dir = "", .echo_log = false}};
    Camera* camera = nullptr;
    ui::Canvas* canvas = nullptr;
};

// ---- canvases ----

TEST_F(UiTest, ScreenCanvasLaysTheReferenceOntoTheCamera) {
    auto& image = add<ui::Image>("image", {960 + 108, 540}, {10, 10});
    EXPECT_NEAR(image.game_object().position().x, 1, 1e-5);
    EXPECT_NEAR(image.game_object().position().y, 0, 1e-5);
    EXPECT_FLOAT_EQ(canvas->pixel_scale(), 1);

    // The canvas follows the camera, and texts sharpen to the screen's real size.
    camera->game_object().set_position({3, -2, -10});
    world.step(1 / 90.0f);
    EXPECT_NEAR(image.game_object().position().x, 4, 1e-5);
    EXPECT_NEAR(image.game_object().position().y, -2, 1e-5);
    world.screen() = {1280, 720};
    EXPECT_FLOAT_EQ(canvas->pixel_scale(), 720 / 1080.0f);
}

TEST(UiCanvas, CanvasBuiltBeforeTheCameraIsInPlaceWhenComponentsStart) {
    World world{World::Options{.seed = 1, .data_dir = "", .echo_log = false}};
    GameObject* takings = nullptr;
    {
        World::ConstructionScope scene(world);
        GameObject& canvas = world.create_object("Canvas");
        canvas.add_component<ui::Canvas>();
        takings = &world.create_object("takings", &canvas);
        takings->set_local_position({960 + 216, 540, 0});
        world.create_object("Main Camera").add_component<Camera>();
    }
    world.start_pending();  // what loading a scene does before its first frame
    EXPECT_NEAR(takings->position().x, 2, 1e-5);
}

TEST_F(UiTest, WorldCanvasMapsItsPixelsThroughItsOwnTransform) {
    GameObject& bubble = world.create_object("bubble");
    bubble.set_position({2, 3, 0});
    bubble.set_local_scale(1 / 108.0f);
    auto& world_canvas = add_world_canvas(bubble);
    GameObject& bar = world.create_object("bar", &bubble);
    bar.set_local_position({54, 108, 0});
    world.step(1 / 90.0f);
    EXPECT_NEAR(bar.position().x, 2.5f, 1e-5);
    EXPECT_NEAR(bar.position().y, 4, 1e-5);
    EXPECT_FLOAT_EQ(world_canvas.pixel_scale(), 1);  // 108 screen pixels a world unit
}

// ---- the pointer ----

TEST_F(UiTest, ButtonClicksOnlyOnAReleaseOverTheButtonThatWasPressed) {
    // The button covers x 860..1060; its label (a raycast target too) covers x 980..1040.
    auto& background = add<ui::Image>("button", {960, 540}, {200, 100});
    auto& button = background.game_object().add_component<ui::Button>();
    add<ui::Image>("label", {50, 0}, {60, 40}, &background.game_object());
    auto& other = add<ui::Image>("other", {1400, 540}, {200, 100}).game_object().add_component<ui::Button>();
    int clicks = 0, other_clicks = 0;
    button.on_click.add_listener([&] { ++clicks; });
    other.on_click.add_listener([&] { ++other_clicks; });

    const Vec2 on{900, 540}, label{1010, 540}, off{300, 300}, on_other{1400, 540};
    struct Case {
        const char* name;
        std::vector<Vec2> path;  // down at the first point, held through the middle, up at the last
        int clicks;
    };
    const Case cases[] = {
        {"release over it", {on, on}, 1},
        {"tap within one frame", {on}, 1},
        {"press on its label", {label, on}, 1},
        {"slide off and release", {on, off}, 0},
        {"slide off and back", {on, off, on}, 1},
        {"press elsewhere, release over it", {off, on}, 0},
        {"release over another button", {on, on_other}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        frame(off, false);
        clicks = other_clicks = 0;
        if (c.path.size() == 1) {
            world.pointer().move_to({c.path[0].x, 1080 - c.path[0].y});
            world.pointer().press();
            world.pointer().release();
            world.step(1 / 90.0f);
        } else {
            for (std::size_t i = 0; i + 1 < c.path.size(); ++i) frame(c.path[i], true);
            frame(c.path.back(), false);
        }
        EXPECT_EQ(clicks, c.clicks);
        EXPECT_EQ(other_clicks, 0);
    }
}

// A panel popping in over a stopped game takes no press until it has grown in: a tap meant for
// what stood there before lands on nothing.
TEST_F(UiTest, APanelPoppingInTakesNoPressesUntilItHasOpened) {
    GameObject& panel = world.create_object("panel", &canvas->game_object());
    panel.set_active(false);
    auto& pop = panel.add_component<ui::PopIn>();
    pop.seconds = 0.5f;
    auto& ok = add<ui::Image>("ok", {960, 540}, {200, 100}, &panel).game_object().add_component<ui::Button>();
    auto& spent = add<ui::Image>("spent", {1400, 540}, {200, 100}, &panel).game_object().add_component<ui::Button>();
    spent.interactable = false;  // already used up: the opening must not bring it back
    spent.disabled_color = Color(0.5f, 0.5f, 0.5f, 1);
    int clicks = 0;
    ok.on_click.add_listener([&] { ++clicks; });
    auto tap = [&] {
        frame({900, 540}, true);
        frame({900, 540}, false);
    };

    world.time().set_time_scale(0);
    panel.set_active(true);
    EXPECT_TRUE(pop.opening());
    EXPECT_LT(panel.local_scale().x, 1);
    tap();
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(ok.usable());
    EXPECT_EQ(ok.state(), ui::SelectionState::Normal);      // held, not greyed out
    for (int i = 0; i < 50; ++i) frame({300, 300}, false);  // a little over half a second of real time
    EXPECT_FALSE(pop.opening());
    EXPECT_EQ(panel.local_scale(), (Vec3{1, 1, 1}));
    tap();
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(spent.usable());
    EXPECT_EQ(spent.target_graphic->tint(), Color(0.5f, 0.5f, 0.5f, 1));

    // Hidden in the middle of its opening, it gives its buttons back and opens anew next time.
    panel.set_active(false);
    panel.set_active(true);
    panel.set_active(false);
    EXPECT_FALSE(ok.blocked);
    EXPECT_EQ(panel.local_scale(), (Vec3{1, 1, 1}));
}

TEST_F(UiTest, ButtonTintsItsGraphicForEachState) {
    GameObject& panel = world.create_object("panel", &canvas->game_object());
    auto& image = add<ui::Image>("button", {960, 540}, {200, 100}, &panel);
    image.color = Color(1, 0, 0);
    auto& button = image.game_object().add_component<ui::Button>();
    button.target_graphic = image;
    button.normal_color = Color(1, 1, 1);
    button.highlighted_color = Color(0.9f, 0.9f, 0.9f);
    button.pressed_color = Color(0.5f, 0.5f, 0.5f);
    button.disabled_color = Color(0.2f, 0.2f, 0.2f, 0.5f);
    int clicks = 0;
    button.on_click.add_listener([&] {
        ++clicks;
        panel.set_active(false);  // a close button hiding its own panel
    });
    const Vec2 on{960, 540}, off{300, 300};

    frame(off, false);
    EXPECT_EQ(button.state(), ui::SelectionState::Normal);
    EXPECT_FALSE(world.ui().pointer_over_ui());
    frame(on, false);
    EXPECT_EQ(button.state(), ui::SelectionState::Highlighted);
    EXPECT_EQ(image.tint(), button.highlighted_color);
    EXPECT_TRUE(world.ui().pointer_over_ui());
    EXPECT_EQ(world.ui().hovered(), &image);
    frame(on, true);
    EXPECT_EQ(image.tint(), button.pressed_color);
    EXPECT_EQ(image.draw_color(), Color(0.5f, 0, 0));  // the tint multiplies, the colour stays
    EXPECT_EQ(image.color, Color(1, 0, 0));
    frame(off, true);
    EXPECT_EQ(image.tint(), button.normal_color);  // slid off: a release here would not click
    frame(on, true);
    EXPECT_EQ(image.tint(), button.pressed_color);

    button.interactable = false;
    frame(on, false);
    EXPECT_EQ(image.tint(), button.disabled_color);
    EXPECT_EQ(clicks, 0);

    button.interactable = true;
    frame(on, true);
    frame(on, false);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(panel.active_self());
    panel.set_active(true);  // shown again later: not stuck highlighted or pressed
    frame(off, false);
    EXPECT_EQ(button.state(), ui::SelectionState::Normal);
    EXPECT_EQ(image.tint(), button.normal_color);

    // A sprite swap shows the state's sprite over the image's own, and gives it back.
    button.transition = ui::Transition::SpriteSwap;
    image.sprite.image = "button_up";
    button.pressed_sprite.image = "button_down";
    frame(on, true);
    EXPECT_EQ(image.active_sprite().image, "button_down");
    frame(off, false);
    EXPECT_EQ(image.active_sprite().image, "button_up");
}

// Any component can hear the pointer; a panel hears it over any of its widgets.
class PointerProbe : public Component, public ui::PointerHandler {
    ENGINE_COMPONENT(PointerProbe, Component)
    std::vector<std::string> events;
    void on_pointer_enter(const ui::PointerEvent&) override { events.push_back("enter"); }
    void on_pointer_exit(const ui::PointerEvent&) override { events.push_back("exit"); }
    void on_pointer_down(const ui::PointerEvent&) override { events.push_back("down"); }
    void on_drag(const ui::PointerEvent&) override { events.push_back("drag"); }
    void on_pointer_up(const ui::PointerEvent&) override { events.push_back("up"); }
    void on_pointer_click(const ui::PointerEvent&) override { events.push_back("click"); }
};

TEST_F(UiTest, PointerEventsReachHandlersAboveTheWidgetHit) {
    GameObject& panel = world.create_object("panel", &canvas->game_object());
    auto& probe = panel.add_component<PointerProbe>();
    add<ui::Image>("left", {860, 540}, {100, 100}, &panel);
    add<ui::Image>("right", {960, 540}, {100, 100}, &panel);
    using Events = std::vector<std::string>;
    auto step = [&](Vec2 at, bool held) {
        probe.events.clear();
        frame(at, held);
        return probe.events;
    };
    EXPECT_EQ(step({300, 300}, false), Events{});
    EXPECT_EQ(step({860, 540}, false), Events{"enter"});
    EXPECT_EQ(step({960, 540}, false), Events{});  // onto a sibling: still over the panel
    EXPECT_EQ(step({960, 540}, true), Events{"down"});
    EXPECT_EQ(step({970, 540}, true), Events{"drag"});
    EXPECT_EQ(step({970, 540}, true), Events{});                  // held still: no drag
    EXPECT_EQ(step({300, 300}, true), (Events{"exit", "drag"}));  // the drag follows off the panel
    EXPECT_EQ(step({300, 300}, false), Events{"up"});
}

TEST_F(UiTest, TopmostRaycastTargetCatchesThePointer) {
    auto& below = add<ui::Image>("below", {960, 540}, {200, 200});
    auto& above = add<ui::Image>("above", {1000, 540}, {200, 200});
    auto& child = add<ui::Image>("child", {-80, 0}, {50, 50}, &below.game_object());
    GameObject& bubble = world.create_object("bubble");
    bubble.set_local_scale(1 / 108.0f);
    add_world_canvas(bubble).sorting_order = 100;
    auto& in_world = add<ui::Image>("in_world", {0, 0}, {400, 400}, &bubble);

    auto hit_at = [&](Vec2 reference) {
        frame(reference, false);
        return world.ui().hovered();
    };
    EXPECT_EQ(hit_at({1000, 540}), &above);  // the later sibling, over a world canvas of any order
    EXPECT_EQ(hit_at({870, 540}), &child);   // a child over its parent
    above.raycast_target = false;
    EXPECT_EQ(hit_at({1000, 540}), &below);
    below.game_object().set_active(false);
    EXPECT_EQ(hit_at({1000, 540}), &in_world);
    EXPECT_EQ(hit_at({100, 100}), nullptr);
    // A pop-up scaled to nothing while hidden lies over everything and covers no point.
    auto& popup = add<ui::Image>("popup", {960, 540}, {1920, 1080});
    popup.game_object().set_local_scale(0);
    EXPECT_EQ(hit_at({1000, 540}), &in_world);
    EXPECT_EQ(hit_at({960, 540}), &in_world);
}

TEST_F(UiTest, UiDrawsOverTheWorldInHierarchyOrder) {
    world.screen() = {192, 108};  // a tenth of the reference: one screen pixel is ten reference pixels
    world.render().add_image("white", 1, 1, {255, 255, 255, 255});
    GameObject& floor = world.create_object("floor");
    auto& sprite = floor.add_component<SpriteRenderer>();
    sprite.sprite.image = "white";
    sprite.sprite.size = {8, 8};
    sprite.color = Color(0, 1, 0);
    add<ui::Image>("red", {960, 540}, {400, 400}).color = Color(1, 0, 0);
    add<ui::Image>("blue", {1160, 540}, {400, 400}).color = Color(0, 0, 1);
    world.step(1 / 90.0f);

    SoftwareBackend backend;
    world.render().render(backend);
    auto rgb = [&](int x, int y) {
        Pixel p = backend.pixel(x, y);
        return std::vector<int>{p.r, p.g, p.b};
    };
    EXPECT_EQ(rgb(86, 54), (std::vector<int>{255, 0, 0}));
    EXPECT_EQ(rgb(110, 54), (std::vector<int>{0, 0, 255}));  // the later sibling on top
    EXPECT_EQ(rgb(96, 20), (std::vector<int>{0, 255, 0}));   // the sprite around them
}

TEST_F(UiTest, SliderDragSetsTheValueAndReportsEachChangeOnce) {
    // The track covers x 760..1160; left is 0, right 10.
    auto& track = add<ui::Image>("slider", {960, 300}, {400, 40});
    auto& slider = track.game_object().add_component<ui::Slider>();
    slider.size = {400, 40};
    slider.max_value = 10;
    auto& fill = add<ui::Image>("fill", {0, 0}, {400, 40}, &track.game_object());
    fill.type = ui::ImageType::Filled;
    fill.raycast_target = false;
    GameObject& handle = world.create_object("handle", &track.game_object());
    handle.set_local_position({0, 5, 0});
    slider.fill = fill;
    slider.handle = handle;
    std::vector<float> changes;
    slider.on_value_changed.add_listener([&](float v) { changes.push_back(v); });

    frame({860, 300}, true);
    EXPECT_FLOAT_EQ(slider.value(), 2.5f);
    frame({860, 300}, true);
    frame({1060, 300}, true);
    EXPECT_FLOAT_EQ(slider.value(), 7.5f);
    EXPECT_FLOAT_EQ(fill.fill_amount, 0.75f);
    EXPECT_NEAR(handle.local_position().x, 100, 1e-3);
    EXPECT_NEAR(handle.local_position().y, 5, 1e-3);
    frame({1900, 300}, true);  // dragged past the end: clamped
    frame({1900, 300}, false);
    EXPECT_THAT(changes, testing::Pointwise(testing::FloatNear(1e-4f), {2.5f, 7.5f, 10.0f}));

    changes.clear();
    slider.set_value_without_notify(3);
    EXPECT_FLOAT_EQ(fill.fill_amount, 0.3f);
    slider.whole_numbers = true;
    slider.set_value(3.4f);  // rounds to what it already is
    slider.set_value(3.6f);
    EXPECT_FLOAT_EQ(slider.value(), 4);
    frame({964, 300}, true);  // 5.1 -> 5
    frame({968, 300}, true);  // 5.2 -> still 5
    frame({968, 300}, false);
    EXPECT_EQ(changes, (std::vector<float>{4, 5}));  // whole numbers compare exactly
}

TEST_F(UiTest, ClonedWidgetsPointIntoTheirOwnCopy) {
    GameObject& card = world.create_template("card");
    auto& image = card.add_component<ui::Image>();
    image.size = {200, 100};
    auto& button = card.add_component<ui::Button>();
    button.target_graphic = image;
    GameObject& label = world.create_object("label", &card);
    label.add_component<ui::Text>().text = "Buy";

    ui::Button& copy = world.instantiate(button, &canvas->game_object());
    copy.game_object().set_local_position({960, 540, 0});
    ASSERT_NE(copy.target_graphic.get(), &image);
    EXPECT_EQ(copy.target_graphic.get(), copy.game_object().get_component<ui::Image>());
    frame({960, 540}, false);
    EXPECT_EQ(copy.target_graphic->tint(), copy.highlighted_color);
    EXPECT_EQ(image.tint(), Color());

    // What a scenario prints: fields by name, enumerations by member name.
    auto field = [](Component& c, const char* name) {
        Fields f = Fields::finder(name);
        c.fields(f);
        return json::write(f.value());
    };
    auto& text = *copy.game_object().get_component_in_children<ui::Text>();
    EXPECT_EQ(field(text, "text"), "\"Buy\"");
    EXPECT_EQ(field(text, "horizontal_align"), "\"Center\"");
    EXPECT_EQ(field(copy, "interactable"), "true");
    EXPECT_EQ(field(*copy.target_graphic, "fill_amount"), "1.0");
}

// ---- drawing ----

class UiFillTest : public UiTest {
protected:
    UiFillTest() {
        // A world canvas at the origin at unit scale: the image's local units are world units.
        GameObject& root = world.create_object("world_ui");
        add_world_canvas(root);
        world.render().add_image("tile", 2, 2, std::vector<std::uint8_t>(16, 255));
        GameObject& o = world.create_object("fill", &root);
        image = &o.add_component<ui::Image>();
        image->size = {4, 2};
        image->pivot = {0, 0};
        image->sprite.image = "tile";
        image->type = ui::ImageType::Filled;
    }

    std::vector<Quad> quads() const {
        DrawList out;
        image->draw(out);
        return out.quads();
    }

    static float area(const Quad& q) {
        float twice = 0;
        for (int i = 0; i < 4; ++i) {
            const Vec2 a = q.corners[i], b = q.corners[(i + 1) % 4];
            twice += a.x * b.y - b.x * a.y;
        }
        return std::fabs(twice) / 2;
    }

    // The image region every point of the 4 x 2 rectangle should show.
    static float u_at(Vec2 p) { return p.x / 4; }
    static float v_at(Vec2 p) { return 1 - p.y / 2; }

    static void expect_cut_not_squeezed(const Quad& q) {
        EXPECT_NEAR(q.u0, u_at(q.corners[0]), 1e-4);
        EXPECT_NEAR(q.v1, v_at(q.corners[0]), 1e-4);
        EXPECT_NEAR(q.u1, u_at(q.corners[2]), 1e-4);
        EXPECT_NEAR(q.v0, v_at(q.corners[2]), 1e-4);
    }

    static bool covers(const std::vector<Quad>& qs, Vec2 p) {
        return std::any_of(qs.begin(), qs.end(), [&](const Quad& q) {
            return p.x >= q.corners[0].x && p.x <= q.corners[2].x && p.y >= q.corners[0].y && p.y <= q.corners[2].y;
        });
    }

    ui::Image* image = nullptr;
};

TEST_F(UiFillTest, BarFillsCropTheQuadAndItsImageRegion) {
    struct Case {
        ui::FillMethod method;
        ui::FillOrigin origin;
        float amount;
        Rect shown;  // world rectangle; empty when nothing is drawn
    };
    using M = ui::FillMethod;
    using O = ui::FillOrigin;
    const Case cases[] = {
        {M::Horizontal, O::Left, 0.25f, {0, 0, 1, 2}}, {M::Horizontal, O::Right, 0.25f, {3, 0, 1, 2}},
        {M::Vertical, O::Bottom, 0.5f, {0, 0, 4, 1}},  {M::Vertical, O::Top, 0.5f, {0, 1, 4, 1}},
        {M::Horizontal, O::Left, 1.5f, {0, 0, 4, 2}},  {M::Horizontal, O::Left, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.method) << "/" << static_cast<int>(c.origin) << " " << c.amount);
        image->fill_method = c.method;
        image->fill_origin = c.origin;
        image->fill_amount = c.amount;
        auto qs = quads();
        if (c.shown.w == 0) {
            EXPECT_TRUE(qs.empty());
            continue;
        }
        ASSERT_EQ(qs.size(), 1u);
        EXPECT_NEAR(qs[0].corners[0].x, c.shown.x, 1e-5);
        EXPECT_NEAR(qs[0].corners[0].y, c.shown.y, 1e-5);
        EXPECT_NEAR(qs[0].corners[2].x, c.shown.x + c.shown.w, 1e-5);
        EXPECT_NEAR(qs[0].corners[2].y, c.shown.y + c.shown.h, 1e-5);
        expect_cut_not_squeezed(qs[0]);
    }
    image->type = ui::ImageType::Simple;  // a simple image ignores its fill
    image->fill_amount = 0;
    ASSERT_EQ(quads().size(), 1u);
}

TEST_F(UiFillTest, RadialFillSweepsItsAngleFromTheTop) {
    image->fill_method = ui::FillMethod::Radial360;
    image->fill_origin = ui::FillOrigin::Top;
    // The sweep is an angle, so the area grows with its tangent: each quadrant of the 4 x 2
    // rectangle (area 2) fills up to the ray from the centre.
    auto swept_area = [](float amount) {
        const float degrees = 360 * amount;
        const int quadrants = static_cast<int>(degrees / 90);
        const float rest = (degrees - 90 * quadrants) * kDegToRad;
        const float part = rest <= kPi / 4 ? std::tan(rest) / 2 : 1 - std::tan(kPi / 2 - rest) / 2;
        return 2 * (quadrants + part);
    };
    for (bool clockwise : {true, false}) {
        for (float amount : {0.1f, 0.125f, 0.25f, 0.4f, 0.5f, 0.8f, 1.0f}) {
            SCOPED_TRACE(testing::Message() << (clockwise ? "clockwise " : "anticlockwise ") << amount);
            image->fill_clockwise = clockwise;
            image->fill_amount = amount;
            float total = 0;
            for (const Quad& q : quads()) {
                total += area(q);
                expect_cut_not_squeezed(q);
                EXPECT_GE(q.corners[0].x, -1e-5);
                EXPECT_LE(q.corners[2].x, 4 + 1e-5);
            }
            EXPECT_NEAR(total, swept_area(amount), 1e-3);
        }
    }
    // An eighth clockwise: from twelve o'clock to the top-right corner.
    image->fill_clockwise = true;
    image->fill_amount = 0.125f;
    auto eighth = quads();
    EXPECT_TRUE(covers(eighth, {2.2f, 1.9f}));
    EXPECT_TRUE(covers(eighth, {3.6f, 1.95f}));
    EXPECT_FALSE(covers(eighth, {3.8f, 1.2f}));
    EXPECT_FALSE(covers(eighth, {1.8f, 1.9f}));
    // On screen (x 1176..1392, y 324..432) each row of the staircase is whole: no seam rows.
    image->color = Color(1, 0, 0);
    world.step(1 / 90.0f);
    SoftwareBackend backend;
    world.render().render(backend);
    for (int y = 325; y < 420; ++y) ASSERT_EQ(backend.pixel(1177, y), (Pixel{255, 0, 0, 255})) << "row " << y;
    EXPECT_EQ(backend.pixel(1175, 400), (Pixel{0, 0, 0, 255}));
    // A quarter anticlockwise is the top-left quadrant.
    image->fill_clockwise = false;
    image->fill_amount = 0.25f;
    auto quarter = quads();
    ASSERT_EQ(quarter.size(), 1u);
    EXPECT_NEAR(quarter[0].corners[0].x, 0, 1e-5);
    EXPECT_NEAR(quarter[0].corners[0].y, 1, 1e-5);
    EXPECT_NEAR(quarter[0].corners[2].x, 2, 1e-5);
    EXPECT_NEAR(quarter[0].corners[2].y, 2, 1e-5);
}

TEST_F(UiFillTest, SlicedImageKeepsItsBordersAndShrinksThemOnlyWhenTheyDoNotFit) {
    // An 8 x 8 picture at 2 pixels a unit: a border of 1 unit takes 2 pixels, a quarter of it.
    world.render().add_image("frame", 8, 8, std::vector<std::uint8_t>(8 * 8 * 4, 255));
    image->sprite.image = "frame";
    image->type = ui::ImageType::Sliced;
    image->slice_pixels_per_unit = 2;
    struct Case {
        const char* name;
        Vec2 size;
        ui::SliceBorder border;
        std::size_t quads;
        Rect bottom_left;  // the corner's rectangle, in world units
        ui::UvRect corner_uv;
    };
    const Case cases[] = {
        {"stretched", {4, 2}, {1, 1, 0.5f, 0.5f}, 9, {0, 0, 1, 0.5f}, {0, 0.875f, 0.25f, 1}},
        // Too narrow for both side borders: they shrink alike and the middle column goes.
        {"narrow", {1.5f, 2}, {1, 1, 0.5f, 0.5f}, 6, {0, 0, 0.75f, 0.5f}, {0, 0.875f, 0.25f, 1}},
        {"no borders", {4, 2}, {}, 1, {0, 0, 4, 2}, {0, 0, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        image->size = c.size;
        image->slice_border = c.border;
        auto qs = quads();
        ASSERT_EQ(qs.size(), c.quads);
        float total = 0;
        for (const Quad& q : qs) total += area(q);
        EXPECT_NEAR(total, c.size.x * c.size.y, 1e-4);  // the parts tile the rectangle
        const Quad& corner = qs.front();
        EXPECT_NEAR(corner.corners[0].x, c.bottom_left.x, 1e-5);
        EXPECT_NEAR(corner.corners[0].y, c.bottom_left.y, 1e-5);
        EXPECT_NEAR(corner.corners[2].x, c.bottom_left.x + c.bottom_left.w, 1e-5);
        EXPECT_NEAR(corner.corners[2].y, c.bottom_left.y + c.bottom_left.h, 1e-5);
        EXPECT_NEAR(corner.u0, c.corner_uv.u0, 1e-5);
        EXPECT_NEAR(corner.v0, c.corner_uv.v0, 1e-5);
        EXPECT_NEAR(corner.u1, c.corner_uv.u1, 1e-5);
        EXPECT_NEAR(corner.v1, c.corner_uv.v1, 1e-5);
    }
    // The top-right corner takes the picture's top-right quarter by quarter, whatever the size.
    image->size = {4, 2};
    image->slice_border = {1, 1, 0.5f, 0.5f};
    const Quad top_right = quads().back();
    EXPECT_NEAR(top_right.corners[0].x, 3, 1e-5);
    EXPECT_NEAR(top_right.corners[0].y, 1.5f, 1e-5);
    EXPECT_NEAR(top_right.u0, 0.75f, 1e-5);
    EXPECT_NEAR(top_right.v0, 0, 1e-5);
    EXPECT_NEAR(top_right.v1, 0.125f, 1e-5);
}

class UiTextTest : public UiTest {
protected:
    UiTextTest() { world.ui().fonts().set_path(kFont); }

    std::vector<Quad> draw(const ui::Text& t) {
        DrawList out;
        t.draw(out);
        return out.quads();
    }
};

TEST_F(UiTextTest, TextRasterisesOnceUntilItsStringOrScaleChanges) {
    auto& text = add<ui::Text>("coins", {960, 540}, {400, 100});
    text.text = "Coins 250$";
    EXPECT_EQ(draw(text).size(), 1u);
    world.step(1 / 90.0f);
    draw(text);
    EXPECT_EQ(text.rasterisations(), 1u);

    text.color = Color(1, 0, 0, 0.5f);  // colours tint the same pixels
    text.effect = ui::TextEffect::Outline;
    auto outlined = draw(text);
    EXPECT_EQ(outlined.size(), 5u);
    EXPECT_EQ(outlined.back().color, text.color);
    EXPECT_EQ(text.rasterisations(), 1u);

    text.text = "Coins 260$";
    draw(text);
    EXPECT_EQ(text.rasterisations(), 2u);
    const float height_at_1080 = text.rendered_size().y;
    const int pixels_at_1080 = text.rendered()->height;
    world.screen() = {1280, 720};
    draw(text);
    EXPECT_EQ(text.rasterisations(), 3u);
    EXPECT_NEAR(text.rendered_size().y, height_at_1080, height_at_1080 * 0.1f);  // same size, fewer pixels
    EXPECT_LT(text.rendered()->height, pixels_at_1080);

    text.text = "豌豆卷饼";  // the font covers CJK
    const engine::Image* cjk = text.rendered();
    ASSERT_NE(cjk, nullptr);
    EXPECT_TRUE(std::any_of(cjk->pixels.begin(), cjk->pixels.end(), [](std::uint8_t b) { return b != 0; }));
}

TEST_F(UiTextTest, AlignmentPlacesTheTextInItsRectangle) {
    auto& text = add<ui::Text>("label", {960, 540}, {400, 100});
    text.text = "Day 3";
    const float left = (760 - 960) / 108.0f, right = (1160 - 960) / 108.0f;
    const float bottom = (490 - 540) / 108.0f, top = (590 - 540) / 108.0f;
    text.horizontal_align = ui::HorizontalAlign::Left;
    text.vertical_align = ui::VerticalAlign::Top;
    auto q = draw(text).at(0);
    EXPECT_NEAR(q.corners[0].x, left, 1e-4);
    EXPECT_NEAR(q.corners[3].y, top, 1e-4);
    text.horizontal_align = ui::HorizontalAlign::Right;
    text.vertical_align = ui::VerticalAlign::Bottom;
    q = draw(text).at(0);
    EXPECT_NEAR(q.corners[1].x, right, 1e-4);
    EXPECT_NEAR(q.corners[1].y, bottom, 1e-4);
    text.horizontal_align = ui::HorizontalAlign::Center;
    text.vertical_align = ui::VerticalAlign::Middle;
    q = draw(text).at(0);
    EXPECT_NEAR(q.corners[0].x + q.corners[2].x, 0, 1e-4);
    EXPECT_NEAR(q.corners[0].y + q.corners[2].y, 0, 1e-4);
    EXPECT_EQ(text.rasterisations(), 1u);
}

TEST_F(UiTextTest, WrappedTextBreaksWithinItsWidth) {
    auto& text = add<ui::Text>("story", {960, 540}, {200, 400});
    text.text = "a day of wraps for the hungry undead";
    const Vec2 one_line = text.rendered_size();
    text.wrap = true;
    const Vec2 wrapped = text.rendered_size();
    EXPECT_GT(one_line.x, 200);
    EXPECT_LE(wrapped.x, 200 + 1);
    EXPECT_GT(wrapped.y, one_line.y * 2);
}

// A wrapped text is set on as few lines as fit, of about even width: no lone last word, and two
// lines split where a phrase ends rather than where the width runs out.
TEST_F(UiTextTest, WrappedLinesAreEvenAndSplitWhereAPhraseEnds) {
    struct Case {
        const char* text;
        float box_share;   // of the one-line width
        float most_share;  // the widest wrapped line may take at most this share of it
    };
    const Case cases[] = {
        {"a day of wraps for the hungry undead", 0.8f, 0.62f},             // greedy would leave "undead" alone
        {"馅料槽还空着。点豌豆卡，种下豌豆射手", 0.8f, 0.65f},             // splits after 。 (11 of 18 glyphs)
        {"一二三四五六七八九十一二三四五六七八九十一二三四", 0.4f, 0.4f},  // three even lines
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto& text = add<ui::Text>("line", {960, 540}, {2000, 400});
        text.font_size = 38;
        text.text = c.text;
        const Vec2 one_line = text.rendered_size();
        text.size.x = one_line.x * c.box_share;
        text.wrap = true;
        const Vec2 wrapped = text.rendered_size();
        EXPECT_LE(wrapped.x, one_line.x * c.most_share);
        EXPECT_LT(wrapped.y, one_line.y * (1 / c.box_share + 0.9f));  // no extra line
    }
}

// A text set by its id follows the world's language at once, active or not, and a string
// written over it afterwards is kept.
TEST_F(UiTextTest, ATextShownByItsIdFollowsTheLanguage) {
    world.texts().add_language("zh", {{tr("menu", "新游戏"), "新游戏"}, {tr("store", "剩{days}天"), "剩{days}天"}});
    world.texts().add_language("en", {{tr("menu", "新游戏"), "New game"}, {tr("store", "剩{days}天"), "{days} days left"}});
    auto& title = add<ui::Text>("title", {960, 540}, {400, 100});
    auto& hidden = add<ui::Text>("hidden", {960, 340}, {400, 100});
    auto& written = add<ui::Text>("written", {960, 140}, {400, 100});
    title.show(tr("menu", "新游戏"));
    hidden.show(tr("store", "剩{days}天"), {{"days", "3"}});
    hidden.game_object().set_active(false);
    written.show(tr("menu", "新游戏"));
    EXPECT_EQ(title.text, "新游戏");
    EXPECT_EQ(hidden.text, "剩3天");
    written.text = "250";  // a number written where the text stood

    ASSERT_TRUE(world.set_language("en"));
    EXPECT_EQ(title.text, "New game");
    EXPECT_EQ(hidden.text, "3 days left");
    EXPECT_EQ(written.text, "250");
    EXPECT_FALSE(written.id.translatable());
    EXPECT_FALSE(world.set_language("fr"));
    EXPECT_EQ(world.texts().language(), "en");

    // A literal stays as it stands; an id the language lacks shows its source.
    title.show("01:30");
    EXPECT_EQ(title.text, "01:30");
    title.show(tr("menu", "继续"));
    EXPECT_EQ(title.text, "继续");
    world.set_language("zh");
    EXPECT_EQ(hidden.text, "剩3天");
}

// Too long for its rectangle, a text that shrinks to fit is set smaller until it fits without
// breaking a word; at its least size it may still overflow, and says so.
TEST_F(UiTextTest, ATextThatShrinksToFitStaysInItsRectangle) {
    auto& label = add<ui::Text>("label", {960, 540}, {300, 70});
    label.font_size = 50;
    label.shrink_to_fit = true;
    label.min_font_size = 20;
    label.text = "Play";
    EXPECT_EQ(label.shown_font_size(), 50);
    label.text = "Continue the day";
    EXPECT_LT(label.shown_font_size(), 50);
    EXPECT_GE(label.shown_font_size(), 20);
    EXPECT_FALSE(label.overflows());
    EXPECT_LE(label.rendered_size().x, 300 + 1);

    auto& message = add<ui::Text>("message", {960, 340}, {400, 110});
    message.font_size = 40;
    message.wrap = true;
    message.shrink_to_fit = true;
    message.text = "Everything you have earned and built will be gone. Clear it all?";
    EXPECT_FALSE(message.overflows());
    EXPECT_LE(message.rendered_size().y, 110 + 1);

    label.min_font_size = 45;
    EXPECT_TRUE(label.overflows());
    label.shrink_to_fit = false;
    EXPECT_EQ(label.shown_font_size(), 50);
    EXPECT_TRUE(label.overflows());
}

// Lines break between words of a spaced script, and inside a word only when the word alone is
// wider than the line; ideographs break anywhere. What the font measures is what it draws.
TEST_F(UiTextTest, LinesBreakBetweenWordsAndTheMeasureIsWhatIsDrawn) {
    ui::FontLibrary& fonts = world.ui().fonts();
    struct Case {
        const char* text;
        int wrap_width;
        bool word_broken;
    };
    const Case cases[] = {
        {"Tap the helper cook to open the planting menu", 420, false},
        {"Vaskor正在来的路上，准备好完成订单，狠赚一笔吧！", 300, false},
        {"Extraordinarily", 120, true},
        {"Closed for today!", 0, false},
        {"两行\n文字", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const ui::TextExtent e = fonts.measure(c.text, 38, c.wrap_width);
        EXPECT_EQ(e.word_broken, c.word_broken);
        if (c.wrap_width > 0 && !c.word_broken) {
            EXPECT_LE(e.width, c.wrap_width);
        }
        Image drawn;
        ASSERT_TRUE(fonts.rasterise(c.text, 38, c.wrap_width, ui::HorizontalAlign::Left, drawn));
        EXPECT_NEAR(drawn.width, e.width, 2);
        EXPECT_EQ(drawn.height, e.height);
    }
    // No line of the sentence ends inside a word: every line break falls at a space.
    const ui::TextExtent sentence = fonts.measure("Tap the helper cook to open the planting menu", 38, 420);
    EXPECT_GE(sentence.lines, 2);
}

TEST_F(UiTextTest, EmptyTextOrMissingFontDrawsNothing) {
    auto& text = add<ui::Text>("empty", {960, 540}, {400, 100});
    EXPECT_TRUE(draw(text).empty());
    EXPECT_EQ(text.rasterisations(), 0u);
    world.ui().fonts().set_path("/nonexistent/font.ttc");
    text.text = "no font";
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(draw(text).empty());
        world.step(1 / 90.0f);
    }
    const auto& lines = world.log().lines();
    auto about_the_font = [](const Log::Line& l) { return l.text.find("font") != std::string::npos; };
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(), about_the_font), 1);
}

std::size_t be32_at(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    return std::size_t{bytes[at]} << 24 | std::size_t{bytes[at + 1]} << 16 | std::size_t{bytes[at + 2]} << 8 | bytes[at + 3];
}

/// Where the tables of a TrueType font end, as its table directory says.
std::size_t tables_end(const std::vector<std::uint8_t>& font) {
    std::size_t end = 0;
    for (std::size_t t = 0; t < static_cast<std::size_t>(font[4] << 8 | font[5]); ++t)
        end = std::max(end, be32_at(font, 12 + 16 * t + 8) + be32_at(font, 12 + 16 * t + 12));
    return end;
}

/// The table directory's record of `tag`.
std::size_t record_of(const std::vector<std::uint8_t>& font, std::string_view tag) {
    for (std::size_t t = 0; t < static_cast<std::size_t>(font[4] << 8 | font[5]); ++t)
        if (std::string_view(reinterpret_cast<const char*>(font.data()) + 12 + 16 * t, 4) == tag) return 12 + 16 * t;
    ADD_FAILURE() << "no " << tag << " table";
    return 0;
}

// A font cut short, or damaged after its header, opens as if whole and draws every text blank:
// the file is checked first, told of in one line, and a fallback draws instead when there is one.
TEST(FontFile, AFontCutShortOrDamagedIsToldFromOneThatIsWhole) {
    const std::vector<std::uint8_t> font = read_bytes(kBuiltFont.c_str());
    ASSERT_GT(font.size(), 1000u);
    auto changed = [&](auto change) {
        std::vector<std::uint8_t> bytes = font;
        change(bytes);
        return bytes;
    };
    const std::size_t tables = static_cast<std::size_t>(font[4] << 8 | font[5]);
    const std::size_t header = 12 + 16 * tables;
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        int face;
        std::string fault;
    };
    const Case cases[] = {
        {"whole", font, 0, ""},
        {"a stale checksum of the head, as fonts in the wild have",
         changed([&](auto& b) { b[record_of(font, "head") + 4] ^= 1; }), 0, ""},
        {"a checksum that does not match", changed([&](auto& b) { b[record_of(font, "cmap") + 4] ^= 1; }), 0,
         "damaged (its cmap table fails its checksum)"},
        {"cut short", changed([](auto& b) { b.resize(40000); }), 0,
         "cut short (40000 bytes, where its tables need " + std::to_string(tables_end(font)) + ")"},
        {"cut in its table directory", changed([](auto& b) { b.resize(100); }), 0,
         "cut short (100 bytes, where its tables need " + std::to_string(header) + ")"},
        {"garbage after its header", changed([&](auto& b) { std::fill(b.begin() + static_cast<long>(header), b.end(), 0x5a); }),
         0, ""},
        {"not a font", changed([](auto& b) {
             b.assign({'<', 'h', 't', 'm', 'l', '>', ' ', 'n', 'o', 't', ' ', 'a', ' ', 'f', 'o', 'n', 't'});
         }),
         0, "not a font file"},
        {"empty", {}, 0, "empty"},
        {"a face it does not have", font, 2, "not a font file with a face 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string fault = ui::font_file_fault(c.bytes, c.face);
        if (std::string_view(c.what) == "garbage after its header") {
            EXPECT_TRUE(fault.starts_with("damaged (its ")) << fault;
            EXPECT_TRUE(fault.ends_with(" table fails its checksum)")) << fault;
        } else {
            EXPECT_EQ(fault, c.fault);
        }
    }
    // However short the cut, and wherever a byte is changed, it is told (and read within bounds).
    for (std::size_t length = 0; length < font.size(); length += 331)
        EXPECT_NE(ui::font_file_fault(std::span(font).first(length)), "") << "cut to " << length << " bytes";
    const std::size_t head = record_of(font, "head");
    for (std::size_t at = header; at < font.size(); at += 331) {
        // The head's checksum is not held against it, and the padding between tables has none.
        bool checked = false;
        for (std::size_t record = 12; record < header; record += 16)
            checked |=
                record != head && at >= be32_at(font, record + 8) && at < be32_at(font, record + 8) + be32_at(font, record + 12);
        if (!checked) continue;
        std::vector<std::uint8_t> bytes = font;
        bytes[at] ^= 0x41;
        EXPECT_NE(ui::font_file_fault(bytes), "") << "byte " << at << " changed";
    }
}

TEST_F(UiTextTest, AFontMissingOrDamagedIsOneLineAndAFallbackDrawsInItsPlace) {
    const std::vector<std::uint8_t> font = read_bytes(kBuiltFont.c_str());
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;  // empty: no file
        bool fallback;
        std::string line;  // after "ui: font <file> is "
    };
    const std::vector<std::uint8_t> cut(font.begin(), font.begin() + 40000);
    std::vector<std::uint8_t> garbage = font;
    std::fill(garbage.begin() + 600, garbage.end(), 0x5a);
    const std::string fallback = std::string("; texts use ") + kFont + " instead";
    const Case cases[] = {
        {"whole", font, true, ""},
        {"missing", {}, true, "missing" + fallback},
        {"cut short", cut, true, ui::font_file_fault(cut) + fallback},
        {"garbage", garbage, true, ui::font_file_fault(garbage) + fallback},
        {"missing, with nothing to fall back on", {}, false, "missing, and no other font can stand in: texts cannot be drawn"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder("font");
        const std::string file = (folder.path() / "face.ttf").string();
        if (!c.bytes.empty())
            std::ofstream(file, std::ios::binary)
                .write(reinterpret_cast<const char*>(c.bytes.data()), static_cast<std::streamsize>(c.bytes.size()));
        World fresh(World::Options{.seed = 1, .data_dir = "", .echo_log = false});
        fresh.screen() = {1920, 1080};
        int asked = 0;
        ui::FontLibrary& fonts = fresh.ui().fonts();
        fonts.set_path(file);
        // Offered best first: one that is not there, then a whole one; or, to fall back on, only
        // fonts that cannot serve.
        const std::vector<ui::FontFace> others = c.fallback ? std::vector<ui::FontFace>{{"/no/such/font.ttf", 0}, {kFont, 0}}
                                                            : std::vector<ui::FontFace>{{"/no/such/font.ttf", 0}, {file, 0}};
        fonts.set_fallback([&asked, others] { return ++asked, others; });
        EXPECT_EQ(fonts.usable(), c.fallback);
        EXPECT_EQ(asked, c.line.empty() ? 0 : 1) << "a whole font never looks for another";
        Image drawn;
        EXPECT_EQ(fonts.rasterise("豌豆 250", 40, 0, ui::HorizontalAlign::Left, drawn), c.fallback);
        EXPECT_EQ(fonts.usable(), c.fallback) << "checked once";
        std::vector<std::string> lines;
        for (const Log::Line& l : fresh.log().lines()) lines.push_back(l.text);
        if (c.line.empty()) {
            EXPECT_TRUE(lines.empty());
        } else {
            ASSERT_EQ(lines.size(), 1u);
            EXPECT_EQ(lines[0], "ui: font " + file + " is " + c.line);
        }
    }
}

}  // namespace
