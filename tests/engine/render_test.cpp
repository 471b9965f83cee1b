// Drawing, checked pixel by pixel on a small screen. Every picture test runs on both real
// backends: our software rasteriser, and the SDL renderer backend (the window's) driving SDL's
// own software renderer on a surface, so the window and the screenshots agree.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/platform/window.h"
#include "engine/render/backend.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/render/sdl_backend.h"
#include "engine/render/software_backend.h"
#include "engine/render/sprite_mask.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/world/world.h"
#include "support/test_paths.h"

using namespace engine;

namespace {

// Opaque like what the targets give back, so that tests comparing with == and not within rounding
// can match on alpha too.
constexpr Pixel kBlack{0, 0, 0, 255};
constexpr Pixel kRed{255, 0, 0, 255};
constexpr Pixel kBlue{0, 0, 255, 255};
constexpr Pixel kWhite{255, 255, 255, 255};
constexpr Pixel kMagenta{255, 0, 255, 255};

// Within rounding: the two backends blend with slightly different arithmetic.
bool near(Pixel a, Pixel b) {
    // Channels are widened to int before the subtraction, so a darker minus a brighter one does
    // not wrap. Alpha is left out. Half of 255 may come out as 127 or 128, which this lets pass; a
    // wrong colour in these tests is off by far more.
    constexpr int tolerance = 3;
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

// std::to_string takes the channels as integers; streamed directly, 8-bit values would print as
// characters.
std::string show(Pixel p) { return "(" + std::to_string(p.r) + ", " + std::to_string(p.g) + ", " + std::to_string(p.b) + ")"; }

// The arguments are evaluated again for the message when the check fails, so they should have no
// side effects. A Pixel written with braces needs parentheses around it, or the preprocessor
// splits it at its commas.
#define EXPECT_PIXEL(actual, expected) EXPECT_PRED2(near, actual, expected) << show(actual) << " vs " << show(expected)

// A backend the test can read back.
class Target {
public:
    // Tests hold a target through a pointer to this base, and SdlTarget has SDL objects to free
    // when it goes.
    virtual ~Target() = default;
    virtual RenderBackend& backend() = 0;
    virtual Pixel pixel(int x, int y) const = 0;
};

class SoftwareTarget final : public Target {
public:
    RenderBackend& backend() override { return backend_; }
    Pixel pixel(int x, int y) const override { return backend_.pixel(x, y); }

private:
    SoftwareBackend backend_;
};

// Owns a surface, SDL's software renderer drawing on it, and the backend that drives this
// renderer. The picture lands in plain memory, so a pixel can be read without asking the renderer
// for it.
class SdlTarget final : public Target {
public:
    SdlTarget(int width, int height)
        : surface_(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888)),
          renderer_(SDL_CreateSoftwareRenderer(surface_)),
          backend_(std::make_unique<SdlRendererBackend>(renderer_)) {}
    // Backwards through what depends on what: the backend goes while its renderer still exists,
    // and the renderer goes before the surface it draws on. Left to the member's own destructor,
    // the backend would outlive both.
    ~SdlTarget() override {
        backend_.reset();
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(surface_);
    }
    RenderBackend& backend() override { return *backend_; }
    Pixel pixel(int x, int y) const override {
        // The pitch is a row's length in bytes, so it is divided by 4 to step in 32-bit pixels; a
        // row may be longer than the width. In ARGB8888 red sits in bits 16 to 23, green in 8 to
        // 15 and blue in the lowest 8.
        std::uint32_t c = static_cast<const std::uint32_t*>(surface_->pixels)[y * surface_->pitch / 4 + x];
        return {static_cast<std::uint8_t>(c >> 16), static_cast<std::uint8_t>(c >> 8), static_cast<std::uint8_t>(c), 255};
    }

private:
    // Members are initialised in this order, and each constructor argument uses the one before it:
    // the renderer needs the surface and the backend needs the renderer. Reordering them would
    // hand over uninitialised pointers.
    SDL_Surface* surface_;
    SDL_Renderer* renderer_;
    std::unique_ptr<SdlRendererBackend> backend_;
};

enum class Kind { Software, Sdl };

// 18 pixels a world unit: the camera's 17.78 x 10 units fill 320 x 180.
class RenderTest : public ::testing::TestWithParam<Kind> {
protected:
    void SetUp() override { use_screen(320, 180); }

    // Sets the world's screen and makes a target to match. The two have to agree, because the SDL
    // surface has a fixed size while positions are computed from the world's screen. A test may
    // call it again for another size; the earlier target is then dropped with whatever it held.
    void use_screen(int width, int height) {
        world.screen() = {width, height};
        if (GetParam() == Kind::Software)
            target = std::make_unique<SoftwareTarget>();
        else
            target = std::make_unique<SdlTarget>(width, height);
    }

    /// An image of bands in the given colours, left to right, each 4 x 8 pixels (SDL's software
    /// renderer mis-samples pictures only a pixel or two across; real art never is).
    std::string strip(const std::string& name, std::vector<Pixel> bands) {
        // Pixels go in row by row, four of a band before the next band starts. Two bands give 8
        // pixels across, so the picture's colour changes exactly at its middle.
        std::vector<std::uint8_t> rgba;
        for (int y = 0; y < 8; ++y)
            for (Pixel p : bands)
                for (int x = 0; x < 4; ++x) rgba.insert(rgba.end(), {p.r, p.g, p.b, p.a});
        // Adding under a name already in use replaces the pixels, which the test for changed
        // images relies on.
        world.render().add_image(name, static_cast<int>(bands.size()) * 4, 8, std::move(rgba));
        return name;
    }

    // The object takes the image's name and the size is in world units, so the few pixels of a
    // strip are stretched to it. The world owns the sprite; a test that draws several cases has to
    // destroy it again.
    SpriteRenderer& sprite(const std::string& image, Vec3 position, Vec2 size) {
        GameObject& o = world.create_object(image);
        o.set_position(position);
        auto& r = o.add_component<SpriteRenderer>();
        r.sprite.image = image;
        r.sprite.size = size;
        return r;
    }

    void render() { world.render().render(target->backend()); }

    // Turns a world point into the pixel covering it, by way of the camera's current viewport and
    // the world's screen. At 320 x 180 the origin is pixel (160, 90), and a point 2 units to the
    // right is 36 pixels further on. There is no bounds check, so the point must lie on the
    // screen.
    Pixel at(Vec2 world_point) const {
        Vec2 s = camera->world_to_screen(Vec3(world_point));
        return target->pixel(static_cast<int>(s.x), static_cast<int>(s.y));
    }

    // Declared before the camera, whose initialiser creates an object in it, and before the
    // target, which is therefore destroyed first, while the images it drew still exist.
    World world{World::Options{.seed = 1, .data_dir = "", .echo_log = false}};
    Camera* camera = [this] {
        GameObject& o = world.create_object("Main Camera");
        o.set_tag("MainCamera");
        return &o.add_component<Camera>();
    }();
    std::unique_ptr<Target> target;
};

// Runs each TEST_P once per backend and names the runs after it, so a failure tells at once which
// of the two went wrong.
INSTANTIATE_TEST_SUITE_P(Backends, RenderTest, ::testing::Values(Kind::Software, Kind::Sdl),
                         [](const auto& param_info) { return param_info.param == Kind::Software ? "Software" : "Sdl"; });

TEST_P(RenderTest, SortingOrderBeatsDepthAndTheFartherDrawsFirst) {
    struct Case {
        int red_order;
        float red_z;
        int blue_order;
        float blue_z;
        Pixel on_top;
    };
    // The sprites share one place, so the centre pixel shows whichever was drawn last. In the
    // first row red is farther, at 5 against -5, and still wins by its order of 1; in the last row
    // nothing differs but the order of creation.
    const Case cases[] = {
        {1, 5, 0, -5, kRed},   // a higher order wins although it is farther
        {0, 5, 0, -5, kBlue},  // same order: the nearer covers the farther
        {0, -5, 0, 5, kRed},
        {0, 0, 0, 0, kBlue},  // a tie: the later one on top
    };
    strip("red", {kRed});
    strip("blue", {kBlue});
    for (const Case& c : cases) {
        auto& red = sprite("red", {0, 0, c.red_z}, {2, 2});
        auto& blue = sprite("blue", {0, 0, c.blue_z}, {2, 2});
        red.sorting_order = c.red_order;
        blue.sorting_order = c.blue_order;
        render();
        EXPECT_PIXEL(at({0, 0}), c.on_top);
        world.destroy(red.game_object());
        world.destroy(blue.game_object());
        // Destroyed objects stay until a step ends, so this empty step removes them. Without it
        // the last case's sprites would be drawn along with the next pair and could cover it.
        world.step(0);
    }
}

TEST_P(RenderTest, TransformsPlaceTheRightEdge) {
    struct Case {
        const char* name;
        bool flip_x;
        float rotation;
        Vec2 pivot;
        Vec2 probe;  // a point that shows the blue (right-hand) half of the picture
        Vec2 empty;  // a point the sprite leaves black
        // SDL 2.26's software renderer blits an axis-aligned rectangle unturned, losing a quarter
        // turn; GPU renderers draw it right, and a window without a GPU uses our rasteriser.
        bool sdl_software_draws_it = true;
    };
    // The sprite is 2 x 1 with blue on its right half, so plain it shows blue at x = 0.5. With the
    // pivot on its left side it hangs from 0 to 2; flipped about that pivot it covers -2 to 0 with
    // blue outermost, hence the probe at -1.5 and black at 1. A quarter turn takes the blue half
    // to the top, which also fixes the direction: positive angles turn counterclockwise.
    const Case cases[] = {
        {"plain", false, 0, {0.5f, 0.5f}, {0.5f, 0}, {-3, 0}},
        {"flipped", true, 0, {0.5f, 0.5f}, {-0.5f, 0}, {3, 0}},
        // Mirrored about the pivot: a sprite hanging right of its position flips to the left.
        {"flipped about a side pivot", true, 0, {0, 0.5f}, {-1.5f, 0}, {1, 0}},
        {"turned a quarter", false, 90, {0.5f, 0.5f}, {0, 0.5f}, {3, 0}, false},
        {"turned", false, 30, {0.5f, 0.5f}, {0.6f, 0.35f}, {3, 0}},
    };
    strip("halves", {kRed, kBlue});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (GetParam() == Kind::Sdl && !c.sdl_software_draws_it) continue;
        auto& s = sprite("halves", {0, 0, 0}, {2, 1});
        s.flip_x = c.flip_x;
        s.sprite.pivot = c.pivot;
        s.game_object().set_local_euler_angles({0, 0, c.rotation});
        render();
        EXPECT_PIXEL(at(c.probe), kBlue);
        EXPECT_PIXEL(at(c.empty), kBlack);
        world.destroy(s.game_object());
        world.step(0);
    }
}

TEST_P(RenderTest, ColorTintsAndFades) {
    strip("white", {kWhite});
    strip("blue", {kBlue});
    sprite("blue", {2, 0, 1}, {2, 2});
    // Six units wide, it covers both probes: one over bare background, the other over the blue
    // sprite, which is farther away and so drawn first.
    auto& s = sprite("white", {0, 0, 0}, {6, 2});
    s.color = Color(1, 0, 0, 0.5f);
    render();
    // Tint and alpha work together: white times red is 255, half of that is 128, and the other
    // half comes from what lies beneath, nothing here and 128 of blue at the next probe.
    EXPECT_PIXEL(at({-2, 0}), (Pixel{128, 0, 0, 255}));   // half red over black
    EXPECT_PIXEL(at({2, 0}), (Pixel{128, 0, 128, 255}));  // half red over blue
    // With alpha 0 the sprite leaves what is beneath untouched, even though its colour is now full
    // white.
    s.color = Color(1, 1, 1, 0);
    render();
    EXPECT_PIXEL(at({-2, 0}), kBlack);
}

// A picture of one colour is drawn as a flat colour (a dim over the screen): each pixel must be
// what the picture's own texels would have made of it, however it is shaded.
TEST_P(RenderTest, APictureOfOneColourDrawsAsAPictureOfManyDoesWhereTheyAgree) {
    const Pixel dim{30, 18, 10, 160};
    strip("one_colour", {dim});
    // The single red band is enough to keep this picture from being one flat colour, so its pixels
    // come from real texels, while the first band holds the same colour as the other strip.
    strip("many_colours", {dim, dim, dim, kRed});
    strip("blue", {kBlue});
    // Lies behind both probes, so the half-transparent pictures blend over the same blue and a
    // difference can come only from how they were drawn.
    sprite("blue", {0, 0, 2}, {16, 8});
    auto& one = sprite("one_colour", {-3, 0, 0}, {2, 2});
    auto& many = sprite("many_colours", {3, 0, 0}, {8, 2});  // its first quarter is where it agrees
    // The wide picture spans x from -1 to 7 in four bands of 2 units, so 0.5 is well inside its
    // first band, away from the seams.
    const Vec2 on_one{-3, 0}, on_many{0.5f, 0};

    struct Case {
        const char* what;
        Color color;
        Shading shading;
    };
    for (const Case& c :
         {Case{"as it is", Color(1, 1, 1, 1), Shading::Normal}, Case{"faded", Color(1, 1, 1, 0.5f), Shading::Normal},
          Case{"tinted", Color(0.2f, 0.9f, 0.6f, 0.8f), Shading::Normal}, Case{"frozen", Color(1, 1, 1, 1), Shading::Frozen}}) {
        SCOPED_TRACE(c.what);
        one.color = many.color = c.color;
        Material& look = world.render().create_material(c.what, c.shading);
        one.material = many.material = look;
        render();
        // Compared exactly, not within rounding: both sprites are drawn by the same backend, and a
        // switch between the flat and the textured way must not show at all.
        EXPECT_EQ(at(on_one), at(on_many)) << show(at(on_one)) << " against " << show(at(on_many));
    }
}

TEST_P(RenderTest, FrozenReadsAsIce) {
    const Pixel brown{140, 90, 50, 255};
    strip("crate", {brown});
    auto& s = sprite("crate", {0, 0, 0}, {4, 4});
    render();
    const Pixel normal = at({0, 0});
    // The crate reaches to x = 2, and 0.1 unit is just under 2 pixels, so this probe sits right
    // outside the edge. It has to be black with the normal look, or the later rim check would
    // prove nothing.
    const Pixel beside_normal = at({2.1f, 0});
    EXPECT_PIXEL(normal, brown);
    EXPECT_PIXEL(beside_normal, kBlack);

    s.material = world.render().create_material("Frost", Shading::Frozen);
    render();
    const Pixel frozen = at({0, 0});
    const Pixel rim = at({2.1f, 0});
    SCOPED_TRACE("frozen " + show(frozen) + ", rim " + show(rim));
    // The brown has 90 more red than blue; the frozen look must turn that round by more than 40.
    // The checks are loose bounds and not exact colours, so the shade can be tuned without
    // breaking them.
    EXPECT_GT(frozen.b, frozen.r + 40);                                         // icy blue, not brown
    EXPECT_GT(frozen.r + frozen.g + frozen.b, normal.r + normal.g + normal.b);  // brighter
    EXPECT_GT(rim.r, 150);                                                      // a pale frost edge just outside the shape
    EXPECT_GT(rim.b, 180);
}

TEST_P(RenderTest, RevealUncoversTheOverlayFromTheBottom) {
    struct Case {
        float amount;
        Pixel low, high;  // a quarter and three quarters up the sprite
    };
    // The sprite spans y from -2 to 2, so the probes at -1 and 1 lie a quarter and three quarters
    // up. At 0.5 the overlay reaches the middle and covers only the lower probe.
    const Case cases[] = {{0, kRed, kRed}, {0.5f, kBlue, kRed}, {1, kBlue, kBlue}};
    strip("red", {kRed});
    strip("blue", {kBlue});
    auto& s = sprite("red", {0, 0, 0}, {4, 4});
    Material& reveal = world.render().create_material("Reveal", Shading::Reveal);
    // Set before the loop first asks for the sprite's own material, so the copy made there starts
    // out with the overlay.
    reveal.overlay.image = "blue";
    s.material = reveal;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        // The first call gives the sprite a material of its own and later ones return the same, so
        // the amount is changed there and not in the one shared by name. The last check of this
        // test depends on it.
        s.instance_material().set_float("_RevealAmount", c.amount);
        render();
        EXPECT_PIXEL(at({0, -1}), c.low);
        EXPECT_PIXEL(at({0, 1}), c.high);
    }
    EXPECT_EQ(reveal.get_float("_RevealAmount"), 0) << "the shared material stays untouched";
}

TEST_P(RenderTest, AMaskShowsOnlyWhatLiesInsideIt) {
    strip("red", {kRed});
    auto& s = sprite("red", {0, 0, 0}, {4, 4});
    GameObject& o = world.create_object("mask");
    auto& mask = o.add_component<SpriteMask>();
    mask.size = {4, 2};
    s.mask = Ref<SpriteMask>(mask);
    // The mask rises from below the sprite to cover it: the sprite shows from the bottom up.
    const struct {
        // The mask is 2 units high around this point. At -3 it covers -4 to -2 and ends where the
        // sprite begins; at -1 it covers the lower half, -2 to 0; at 1 the upper half.
        float mask_y;
        bool low, high;  // a quarter and three quarters up the sprite
    } cases[] = {{-3, false, false}, {-1, true, false}, {1, false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mask_y);
        o.set_position({0, c.mask_y, 0});
        render();
        // Compared exactly and as a yes or no, so a pixel that is partly masked counts as hidden.
        EXPECT_EQ(at({0, -1}) == kRed, c.low);
        EXPECT_EQ(at({0, 1}) == kRed, c.high);
    }
    o.set_active(false);  // an inactive mask hides nothing
    render();
    EXPECT_PIXEL(at({0, 1}), kRed);
}

// A frame picture of 3 x 3 blocks of 4 pixels: red corners, green edges, a blue middle. Sliced
// along its blocks and stretched to 8 x 4 units, the corners stay one unit square.
TEST_P(RenderTest, SlicedImageStretchesItsMiddleAndKeepsItsCorners) {
    const Pixel green{0, 255, 0, 255};
    std::vector<std::uint8_t> rgba;
    for (int y = 0; y < 12; ++y) {
        for (int x = 0; x < 12; ++x) {
            // A block is a corner when it is on the edge both ways, an edge when only one way, and
            // the middle otherwise. Three clearly different colours tell which part of the picture
            // landed on a probe.
            const bool edge_x = x < 4 || x >= 8, edge_y = y < 4 || y >= 8;
            const Pixel p = edge_x && edge_y ? kRed : (edge_x || edge_y ? green : kBlue);
            rgba.insert(rgba.end(), {p.r, p.g, p.b, p.a});
        }
    }
    world.render().add_image("frame", 12, 12, std::move(rgba));
    GameObject& root = world.create_object("world_ui");
    {
        World::ConstructionScope scope(world);
        root.add_component<ui::Canvas>().render_mode = ui::RenderMode::WorldSpace;
    }
    auto& image = world.create_object("panel", &root).add_component<ui::Image>();
    image.sprite.image = "frame";
    image.size = {8, 4};
    image.type = ui::ImageType::Sliced;
    image.slice_border = {1, 1, 1, 1};
    // At 4 picture pixels to a unit, the border of 1 unit on every side takes in exactly one block
    // of 4 pixels, so the cuts run along the colour changes.
    image.slice_pixels_per_unit = 4;
    world.step(0);
    render();
    // The panel spans x from -4 to 4 and y from -2 to 2, so its corners fill the outermost unit.
    // The green probe at x = -2.2 lies 0.8 past the corner, and the last one at 4.3 lies outside
    // the panel.
    EXPECT_PIXEL(at({-3.5f, 1.5f}), kRed);  // a corner, one unit square
    EXPECT_PIXEL(at({3.5f, -1.5f}), kRed);
    EXPECT_PIXEL(at({-2.2f, 1.5f}), green);  // past the corner: the top edge, stretched
    EXPECT_PIXEL(at({-3.5f, 0.3f}), green);  // the left edge
    EXPECT_PIXEL(at({2.5f, -0.5f}), kBlue);  // the middle reaches to one unit from every side
    EXPECT_PIXEL(at({4.3f, 0}), kBlack);
    // Stretched whole, a third of the picture's width would be corner.
    image.type = ui::ImageType::Simple;
    render();
    EXPECT_PIXEL(at({-2.2f, 1.5f}), kRed);
}

// A widget-like drawable: one quad cut to a world rectangle.
class ClippedQuad final : public Drawable {
public:
    // Keeps only a pointer to the image, which has to outlive the drawing.
    ClippedQuad(const Image* image, Rect clip) : image_(image), clip_(clip) {}
    SortKey sort_key() const override { return {1, 0, 0, 0}; }
    void draw(DrawList& out) const override {
        Quad q;
        q.image = image_;
        // The corners run counterclockwise from the lower left. The order carries the picture's
        // orientation, so starting elsewhere would turn or mirror it.
        q.corners[0] = {-2, -1}, q.corners[1] = {2, -1}, q.corners[2] = {2, 1}, q.corners[3] = {-2, 1};
        q.clip = true;
        q.clip_rect = clip_;
        out.add(q);
    }

private:
    const Image* image_;
    Rect clip_;
};

TEST_P(RenderTest, ClipCropsGeometryAndUv) {
    strip("halves", {kRed, kBlue});
    // The rectangle is x, y, width, height and so covers x from -1 to 3. The quad spans -2 to 2,
    // with red up to 0 and blue after it; its left quarter goes, which is half of the red.
    ClippedQuad q(world.render().image("halves"), Rect{-1, -3, 4, 6});  // keeps x from -1 on
    world.render().add(q);
    render();
    EXPECT_PIXEL(at({-1.5f, 0}), kBlack);  // cut away
    EXPECT_PIXEL(at({-0.5f, 0}), kRed);    // the picture stays where it was, only cut
    EXPECT_PIXEL(at({1, 0}), kBlue);
    // The drawable lives on the test's stack while the render system belongs to the fixture. It
    // has to be taken out before it goes, or the system would be left with a dangling pointer.
    world.render().remove(q);
}

TEST_P(RenderTest, AChangedImageIsDrawnAnew) {
    strip("sign", {kRed});
    sprite("sign", {0, 0, 0}, {2, 2});
    render();
    EXPECT_PIXEL(at({0, 0}), kRed);
    // The first render may have left the backend with a copy of the red pixels. The name is the
    // same, so a backend that looked no further would go on drawing red.
    strip("sign", {kBlue});  // same image, new pixels, as a text that changed
    render();
    EXPECT_PIXEL(at({0, 0}), kBlue);
}

TEST_P(RenderTest, InactiveAndDisabledSpritesAreNotDrawn) {
    strip("red", {kRed});
    auto& s = sprite("red", {0, 0, 0}, {2, 2});
    EXPECT_EQ(world.render().drawable_count(), 1u);
    s.game_object().set_active(false);
    // Deactivating takes the sprite out of the render system at once, with no step in between. The
    // object is then reactivated but its component disabled, so that each switch is tested by
    // itself.
    EXPECT_EQ(world.render().drawable_count(), 0u);
    render();
    EXPECT_PIXEL(at({0, 0}), kBlack);
    s.game_object().set_active(true);
    s.set_enabled(false);
    render();
    EXPECT_PIXEL(at({0, 0}), kBlack);
    s.set_enabled(true);
    render();
    EXPECT_PIXEL(at({0, 0}), kRed);
}

// The viewport as the 16:9 fitting sets it: bars above and below on a narrower screen, left and
// right on a wider one. A sprite reaching past the visible world runs under the bars.
TEST_P(RenderTest, BarsAreBlackOutsideTheViewport) {
    struct Case {
        int width, height;
        // Crossing the whole screen, it puts white where the bars must be black, so the test fails
        // if the bars are merely areas that nothing was drawn on.
        Vec2 stray_size;           // a sprite at the centre, far longer than the world across the bars
        Vec2 bars[2], picture[2];  // screen pixels: in the bars (over the sprite), in the picture (beside it)
    };
    // At 1024 x 768 a 16:9 picture is 576 rows high and leaves 192, 96 above and 96 below. At 2520
    // x 1080 it is 1920 columns wide and leaves 600, 300 on either side. The probes keep clear of
    // those borders.
    const Case cases[] = {
        {1024, 768, {2, 40}, {{512, 40}, {512, 730}}, {{200, 110}, {200, 660}}},      // rows 96..672
        {2520, 1080, {40, 2}, {{150, 540}, {2400, 540}}, {{320, 300}, {2200, 800}}},  // columns 300..2220
    };
    // The background is not black, so a bar can be told from an empty part of the picture.
    const Pixel green{0, 200, 0, 255};
    strip("white", {kWhite});
    camera->background = Color(0, 200 / 255.0f, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        use_screen(c.width, c.height);
        const float aspect = static_cast<float>(c.width) / c.height, design = 16.0f / 9.0f;
        // The viewport is given in fractions of the screen. For 1024 x 768, aspect / design is
        // 1.333 / 1.778 = 0.75, so the height is 0.75 and it starts at 0.125, which is row 96. The
        // wider screen does the same with the width.
        if (aspect < design)
            camera->viewport = {0, (1 - aspect / design) / 2, 1, aspect / design};
        else
            camera->viewport = {(1 - design / aspect) / 2, 0, design / aspect, 1};
        auto& stray = sprite("white", {0, 0, 0}, c.stray_size);
        render();
        for (Vec2 p : c.bars) EXPECT_PIXEL(target->pixel(static_cast<int>(p.x), static_cast<int>(p.y)), kBlack);
        for (Vec2 p : c.picture) EXPECT_PIXEL(target->pixel(static_cast<int>(p.x), static_cast<int>(p.y)), green);
        EXPECT_PIXEL(at({0, 0}), kWhite);
        world.destroy(stray.game_object());
        world.step(0);
    }
}

}  // namespace

// ---- images and materials, no pixels needed ----

namespace {

class RenderSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's
        // folders, one of which TearDown() would otherwise delete under the other.
        dir = std::filesystem::temp_directory_path() / ("render_test_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir / "art");
        world.set_asset_dir(dir.string());
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    void write_png(const std::string& name, int width, int height) {
        // RGBA32 means the bytes lie in memory as red, green, blue and alpha on whatever machine
        // runs the test. Every picture written here has the one colour (10, 20, 30), which later
        // checks look for.
        SDL_Surface* png = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(png, nullptr, SDL_MapRGBA(png->format, 10, 20, 30, 255));
        // A failed assertion returns from this helper only; the test that called it goes on and
        // fails later for want of the file.
        ASSERT_EQ(IMG_SavePNG(png, (dir / "art" / (name + ".png")).c_str()), 0);
        SDL_FreeSurface(png);
    }
    static void write_text(const std::filesystem::path& path, const std::string& text) { std::ofstream(path) << text; }

    World world{World::Options{.seed = 1, .data_dir = "", .echo_log = false}};
    std::filesystem::path dir;
};

TEST_F(RenderSystemTest, LoadsArtOnceAndSizesItByTheDensityTheManifestGives) {
    write_png("plank", 432, 108);
    write_png("beam", 432, 108);
    write_text(dir / "manifest.txt", "# kind name file\nart plank art/plank.png 2\nart beam art/beam.png\n# end: 2 assets\n");
    // SetUp() already named this folder, but before the manifest was there. Naming it again comes
    // after the file has been written.
    world.set_asset_dir(dir.string());

    const Image* image = world.render().image("plank");
    ASSERT_NE(image, nullptr);
    EXPECT_FALSE(image->placeholder);
    EXPECT_EQ(image->width, 432);
    std::vector<std::uint8_t> scratch;
    // The first byte is the red channel of the first pixel, 10 as written. The scratch buffer has
    // to stay alive while the returned pixels are read, as they may lie in it.
    EXPECT_EQ(pixels_of(*image, scratch)[0], 10);
    EXPECT_EQ(world.render().image("plank"), image) << "loaded once";

    struct Case {
        const char* image;
        Rect bounds;
    };
    // 108 reference pixels a unit: twice as many pixels make a picture of half the size.
    for (const Case& c : {Case{"plank", {0, 0, 2, 0.5f}}, Case{"beam", {0, 0, 4, 1}}}) {
        auto& r = world.create_object(c.image).add_component<SpriteRenderer>();
        r.sprite.image = c.image;
        r.sprite.pivot = {0, 0};
        EXPECT_EQ(r.local_bounds(), c.bounds) << c.image;
    }
}

TEST_F(RenderSystemTest, ASceneKeepsTheArtItAsksForAndDropsTheRestBeforeItsOwnIsRead) {
    for (const char* name : {"menu_only", "shared", "kitchen_only", "panel"}) write_png(name, 4, 4);
    world.register_scene("menu", [](World& w) {
        w.create_object("a").add_component<SpriteRenderer>().sprite.image = "menu_only";
        w.create_object("b").add_component<SpriteRenderer>().sprite.image = "shared";
        w.create_object("c").add_component<SpriteRenderer>().sprite.image = "missing";
        w.create_object("p").add_component<SpriteRenderer>().sprite.image = "panel";
        w.create_object("cam").add_component<Camera>();
    });
    world.register_scene("kitchen", [](World& w) {
        w.create_object("b").add_component<SpriteRenderer>().sprite.image = "shared";
        w.create_object("d").add_component<SpriteRenderer>().sprite.image = "kitchen_only";
        w.create_object("cam").add_component<Camera>();
        w.render().image("panel");  // sized for a panel that shows later, not drawn yet
    });
    // No file stands behind this one, so dropping it with a scene would lose it for good. It has
    // to survive each change of scene.
    world.render().add_image("made_in_memory", 1, 1, {1, 2, 3, 4});
    SoftwareBackend backend;
    // Steps the world and draws only when asked, so the same lambda plays both the windowed and
    // the headless case. The step comes first, because that is where a requested scene is put in
    // place.
    auto frame = [&](bool drawn) {
        world.step(1.0f / 90);
        if (drawn) world.render().render(backend);
    };
    world.load_scene_now("menu");
    frame(true);
    // An id belongs to one reading of a picture, so comparing ids later tells whether a picture
    // was kept or read afresh; a name or a pixel could not.
    const std::uint64_t menu_only = world.render().image("menu_only")->id, shared = world.render().image("shared")->id;
    EXPECT_EQ(backend.texture_count(), 4u) << "its three pictures and the stand-in";

    world.load_scene("kitchen");
    frame(true);  // the scene is replaced at the end of this step and drawn
    // Left: the shared picture, the kitchen's own, the panel it keeps for later, the one made in
    // memory and the stand-in; and the copy of the menu's own picture went before the kitchen's
    // was made.
    EXPECT_EQ(world.render().images().size(), 5u) << "the first frame drawn lets the old scene's art go";
    EXPECT_EQ(backend.texture_count(), 2u) << "copies of the kitchen's two pictures only: not of the panel until it shows";
    EXPECT_EQ(world.render().image("shared")->id, shared) << "kept, not read again";
    // Asking here reads the picture in again, so from this line on the image store holds one more
    // than the five just counted.
    EXPECT_NE(world.render().image("menu_only")->id, menu_only) << "read again when asked for after it went";
    EXPECT_EQ(world.render().image("made_in_memory")->pixels[0], 1);
    int lines = 0;
    for (const auto& line : world.log().lines()) lines += line.text == "missing image: missing";
    EXPECT_EQ(lines, 1) << "a stand-in is kept, so its file is reported once";

    // Where nothing is drawn (headless), the old scene's art goes a couple of frames in.
    world.load_scene("menu");
    // Taken after the load was requested but before the step that carries it out, so the count is
    // that of the kitchen scene still in place.
    const std::size_t held = world.render().images().size();
    frame(false);
    EXPECT_EQ(world.render().images().size(), held) << "nothing goes in the frame the scene is replaced";
    frame(false);
    // Two more frames after the one that replaced the scene. The shared picture is in both scenes,
    // yet with nothing drawn the menu never asked for it, so it is dropped as well.
    frame(false);
    EXPECT_FALSE(world.render().images().size() == held) << "what the menu has not asked for went";
    EXPECT_NE(world.render().image("shared")->id, shared) << "not asked for in time: read again when asked";
}

TEST_F(RenderSystemTest, APictureDrawnIsInMemoryOnceWhereItIsDrawnFromAndIsReadAgainWhenNeeded) {
    write_png("crate", 64, 64);
    auto& crate = world.create_object("crate").add_component<SpriteRenderer>();
    crate.sprite.image = "crate";
    world.create_object("cam").add_component<Camera>();
    // Draws one frame and reads the centre of the 1280 x 720 screen. The crate stands at the
    // origin with no size set, so its 64 pixels make about 0.6 of a unit, enough to cover that
    // point.
    auto drawn_at_centre = [&](SoftwareBackend& backend) {
        world.render().render(backend);
        return backend.pixel(640, 360);
    };
    const Pixel crate_colour{10, 20, 30, 255};

    SoftwareBackend window;
    EXPECT_EQ(drawn_at_centre(window), crate_colour);
    // After drawing, the pixels exist only in the backend's copy. The image keeps its name and
    // size, and the file is the way back to the pixels for whoever needs them next.
    EXPECT_EQ(world.render().images().pixel_bytes(), 0u) << "the backend took the pixels for its own copy";
    // Long enough for a copy that goes unused to be given up; drawing it in each frame is what
    // keeps it.
    for (int frame = 0; frame < 700; ++frame) world.render().render(window);
    EXPECT_EQ(window.texture_count(), 1u) << "a picture that lives keeps its copy beyond the usual age";

    SoftwareBackend screenshot;  // a second backend reads the file again
    EXPECT_EQ(drawn_at_centre(screenshot), crate_colour);

    // The pixels are now neither in the image nor on disk. A new backend has nothing to read,
    // while those that already hold a copy can go on with it.
    std::filesystem::remove(dir / "art" / "crate.png");
    SoftwareBackend after_the_file_went;
    EXPECT_EQ(drawn_at_centre(after_the_file_went), kMagenta) << "the stand-in, not a crash";
    int lines = 0;
    for (const auto& line : world.log().lines()) lines += line.text == "missing image: crate";
    EXPECT_EQ(lines, 1);
    EXPECT_EQ(drawn_at_centre(window), crate_colour) << "the first copy is untouched";
}

TEST(SoftwareBandsTest, AFrameSharedAmongThreadsIsThePictureDrawnOnOne) {
    Image picture;
    picture.width = picture.height = 64;
    // Four channels that change at different rates from pixel to pixel, alpha included, so a quad
    // that was shifted, skipped or blended twice would show up as different values.
    for (int i = 0; i < 64 * 64; ++i)
        for (std::uint8_t channel : {static_cast<std::uint8_t>(i * 7), static_cast<std::uint8_t>(i / 3),
                                     static_cast<std::uint8_t>(255 - i % 200), static_cast<std::uint8_t>(i % 256)})
            picture.pixels.push_back(channel);
    // A picture made by hand needs a number of its own here, since the render system is not there
    // to give it one.
    picture.id = Image::next_id();
    // Overlapping, turned and tinted quads over most of the frame: together far more than one
    // thread draws, each alone little enough for one.
    std::vector<Quad> quads;
    for (int i = 0; i < 24; ++i) {
        Quad q;
        // Every third quad has no picture and is a plain colour, so both ways of filling take part
        // in the same frame.
        q.image = i % 3 ? &picture : nullptr;
        // The right edge is raised by 0 to 120 pixels, so the sides slant by different amounts and
        // edges cross rows at uneven places. The later quads also run past the right and lower
        // borders of the frame.
        const float x = 40.0f * i, y = 20.0f * i, lean = 30.0f * (i % 5);
        q.corners[0] = {x, y + 700}, q.corners[1] = {x + 1200, y + 700 - lean}, q.corners[2] = {x + 1200, y - lean};
        q.corners[3] = {x, y};
        // The ranges stay below 1: at i = 23 the green is 0.945 and the alpha 0.96. Being
        // see-through, the quads give a different result if they are blended in another order, so
        // sharing the work must keep their order at each pixel.
        q.color = Color(1, 0.6f + 0.015f * i, 0.9f, 0.5f + 0.02f * i);
        quads.push_back(q);
    }
    // Draws the same quads in the same order either as one batch, large enough to be shared out,
    // or one per call, so that each stays on a single thread.
    auto draw = [&](SoftwareBackend& backend, bool one_call) {
        backend.begin_frame(1920, 1080, Color::hex(0x203040));
        if (one_call)
            backend.draw(quads);
        else
            for (const Quad& q : quads) backend.draw(std::span<const Quad>(&q, 1));
        backend.end_frame();
    };
    SoftwareBackend shared(1920, 1080), alone(1920, 1080);
    draw(shared, true);
    draw(alone, false);
    int differing = 0;
    for (int y = 0; y < 1080; y += 3)
        for (int x = 0; x < 1920; ++x) differing += shared.pixel(x, y) != alone.pixel(x, y);
    // No tolerance: the number of threads must not change a pixel, or a picture would depend on
    // the machine it was drawn on.
    EXPECT_EQ(differing, 0);
}

TEST(KeptCopyTest, ACopyOfAnImageMadeInMemoryGoesWithTheImageAtTheNextFrame) {
    SoftwareBackend backend(64, 64);
    // One whole frame. With no image it draws nothing but still begins and ends, which gives the
    // backend its chance to let copies go.
    auto frame = [&](const Image* image) {
        backend.begin_frame(64, 64, Color::hex(0x000000));
        Quad q;
        q.image = image;
        q.corners[0] = {0, 64}, q.corners[1] = {64, 64}, q.corners[2] = {64, 0}, q.corners[3] = {0, 0};
        if (image) backend.draw(std::span<const Quad>(&q, 1));
        backend.end_frame();
    };
    {
        Image text;  // as a text's picture lives in its component
        text.width = text.height = 8;
        text.pixels.assign(8 * 8 * 4, 255);
        text.id = Image::next_id();
        frame(&text);
        EXPECT_EQ(backend.texture_count(), 1u);
        frame(nullptr);
        EXPECT_EQ(backend.texture_count(), 1u) << "unused for a frame, the image still there: kept";
    }
    frame(nullptr);
    EXPECT_EQ(backend.texture_count(), 0u) << "its image gone (the scene that held the text), the copy goes";
}

TEST_F(RenderSystemTest, AMissingImageIsAMagentaPlaceholderLoggedOnce) {
    auto& a = world.create_object("a").add_component<SpriteRenderer>();
    auto& b = world.create_object("b").add_component<SpriteRenderer>();
    // Two sprites ask for the same name and the frame is drawn twice, so four uses have to end in
    // a single line in the log.
    a.sprite.image = b.sprite.image = "no_such_art";
    world.create_object("cam").add_component<Camera>();
    SoftwareBackend backend;
    world.render().render(backend);
    world.render().render(backend);

    const Image* image = world.render().image("no_such_art");
    ASSERT_NE(image, nullptr);
    EXPECT_TRUE(image->placeholder);
    EXPECT_EQ(backend.pixel(640, 360), kMagenta);
    int lines = 0;
    for (const auto& line : world.log().lines()) lines += line.text == "missing image: no_such_art";
    EXPECT_EQ(lines, 1);
}

TEST_F(RenderSystemTest, InstanceMaterialsAreOwnedPerRendererAndCopiedWithClones) {
    Material& shared = world.render().create_material("Grill", Shading::Reveal);
    auto& a = world.create_object("a").add_component<SpriteRenderer>();
    auto& b = world.create_object("b").add_component<SpriteRenderer>();
    a.material = b.material = shared;

    // From here on the first sprite points to its own copy. The shared material and the second
    // sprite, which still uses it, must not notice the change of amount.
    Material& own = a.instance_material();
    own.set_float("_RevealAmount", 0.5f);
    EXPECT_NE(&own, &shared);
    EXPECT_EQ(&a.instance_material(), &own) << "made once";
    EXPECT_EQ(own.shading(), Shading::Reveal);
    EXPECT_EQ(b.material.get(), &shared);
    EXPECT_EQ(shared.get_float("_RevealAmount"), 0);

    // Cloning a component copies its object and returns the matching component. A renderer with a
    // material of its own passes on a separate copy with the same values; one that uses a shared
    // material goes on sharing it.
    auto& copy = world.instantiate(a);
    ASSERT_TRUE(copy.material);
    EXPECT_NE(copy.material.get(), &own) << "the clone's own material is its own";
    EXPECT_EQ(copy.material->get_float("_RevealAmount"), 0.5f);
    auto& shared_copy = world.instantiate(b);
    EXPECT_EQ(shared_copy.material.get(), &shared);

    world.destroy(a.game_object());
    // The destruction takes effect at the end of this step, and the references to the first sprite
    // and its material are dead afterwards. Only the clone's material may be read, which shows
    // that it does not lean on the original.
    world.step(0);
    EXPECT_EQ(copy.material->get_float("_RevealAmount"), 0.5f) << "outlives the original";
}

TEST_F(RenderSystemTest, WithoutACameraTheFrameIsBlack) {
    world.render().add_image("white", 1, 1, {255, 255, 255, 255});
    auto& r = world.create_object("a").add_component<SpriteRenderer>();
    r.sprite.image = "white";
    // Counts the quads it is given and draws nothing, which is enough here: the question is
    // whether anything is sent at all.
    NullBackend backend;
    world.render().render(backend);
    EXPECT_EQ(backend.quads(), 0u);
    world.create_object("cam").add_component<Camera>();
    world.render().render(backend);
    EXPECT_EQ(backend.quads(), 2u);  // the camera's background and the sprite
}

}  // namespace

// ---- the window, on SDL's dummy video driver (no display; no GPU, so it draws in software) ----

namespace {

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Set before the window opens, since SDL picks its video driver when video starts. The
        // override priority makes it win over an environment variable, so the tests open no real
        // window on a developer's desktop.
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
        window = Window::open({}, world.log());
        ASSERT_TRUE(window);
    }

    // SDL copies the event into its queue, so passing the address of the local parameter is fine.
    // Nothing happens until the next poll().
    void push(SDL_Event e) { SDL_PushEvent(&e); }
    void push_button(Uint32 type, Uint8 button, int x, int y) {
        SDL_Event e{};
        e.type = type;
        e.button.button = button;
        e.button.x = x, e.button.y = y;
        push(e);
    }
    // An event starts zeroed, so its repeat count is 0 and it stands for a fresh press.
    void push_key(SDL_Keycode key, SDL_Scancode code = SDL_SCANCODE_UNKNOWN) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = key;
        e.key.keysym.scancode = code;
        push(e);
    }

    World world{World::Options{.seed = 1, .data_dir = "", .echo_log = false}};
    // Declared after the world and so destroyed before it, while the log it was opened with still
    // exists.
    std::unique_ptr<Window> window;
};

TEST_F(WindowTest, TheLeftButtonAndMotionDriveThePointerAndFingersAreLeftToThem) {
    // A size no window here has, so the later check for 1280 x 720 passes only if poll() wrote it.
    world.screen() = {1, 1};
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 100, motion.motion.y = 50;
    push(motion);
    ASSERT_TRUE(window->poll(world));
    EXPECT_EQ(world.pointer().position(), (Vec2{100, 50}));
    EXPECT_EQ(world.screen().width, 1280) << "the window keeps the screen size current";
    EXPECT_EQ(world.screen().height, 720);

    // Neither this press nor the finger may count. Their places, (10, 10) and the middle of the
    // window, differ from the pointer's (100, 50), so a move taken from either would show as well
    // as a press.
    push_button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 10, 10);
    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;  // SDL raises the mouse events for it; the finger itself is ignored
    finger.tfinger.x = finger.tfinger.y = 0.5f;
    push(finger);
    window->poll(world);
    EXPECT_FALSE(world.pointer().held());
    EXPECT_EQ(world.pointer().position(), (Vec2{100, 50}));

    // No motion event goes before it, so the pointer must take its position from the press itself.
    push_button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 200, 100);
    window->poll(world);
    EXPECT_TRUE(world.pointer().held());
    EXPECT_TRUE(world.pointer().went_down());
    EXPECT_EQ(world.pointer().position(), (Vec2{200, 100}));
    // Ends the press's one-frame flag but not the hold; otherwise the last check of this test
    // would still see the button going down.
    world.pointer().end_frame();
    push_button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 210, 100);
    window->poll(world);
    EXPECT_FALSE(world.pointer().held());
    EXPECT_TRUE(world.pointer().went_up());
    EXPECT_FALSE(world.pointer().went_down());
}

// A frame's every move is kept, in order, from where the last frame left the pointer: a quick
// sweep between two frames is seen whole. A press starts the path afresh where it came down.
TEST_F(WindowTest, TheMovesOfAFrameAreThePointersTrail) {
    world.screen() = {1, 1};
    auto move = [&](int x, int y) {
        SDL_Event motion{};
        motion.type = SDL_MOUSEMOTION;
        motion.motion.x = x, motion.motion.y = y;
        push(motion);
    };
    move(100, 50);
    window->poll(world);
    world.pointer().end_frame();
    // Ending a frame cuts the trail to its last point. That point then starts the next frame's
    // trail, which is why the three moves below give four points.
    EXPECT_EQ(world.pointer().trail(), (std::vector<Vec2>{{100, 50}})) << "a frame without moves has the one point";

    move(300, 50);
    move(500, 60);
    move(700, 50);
    window->poll(world);
    EXPECT_EQ(world.pointer().trail(), (std::vector<Vec2>{{100, 50}, {300, 50}, {500, 60}, {700, 50}}));
    world.pointer().end_frame();

    // A move, a press, a drag and a release in one frame. The press at (900, 100) throws away both
    // the earlier point and the move to (800, 50), so the trail holds the three points from there
    // to the release.
    move(800, 50);
    push_button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 900, 100);
    move(950, 100);
    push_button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 1000, 100);
    window->poll(world);
    EXPECT_TRUE(world.pointer().went_down() && world.pointer().went_up());
    EXPECT_EQ(world.pointer().trail(), (std::vector<Vec2>{{900, 100}, {950, 100}, {1000, 100}}))
        << "a tap or flick within one frame keeps its own path, not the way to it";
    world.pointer().end_frame();
    EXPECT_EQ(world.pointer().trail(), (std::vector<Vec2>{{1000, 100}}));
}

// Closing the window asks to quit; Escape and the phone's back key are the back key, for the game
// to answer, and a key held down is one press.
TEST_F(WindowTest, CloseQuitsWhileEscapeAndBackPressBack) {
    struct Case {
        const char* name;
        std::function<void()> send;
        bool quits;
    };
    const Case cases[] = {
        {"close",
         [&] {
             SDL_Event e{};
             e.type = SDL_QUIT;
             push(e);
         },
         true},
        {"escape", [&] { push_key(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE); }, false},
        {"back", [&] { push_key(SDLK_AC_BACK, SDL_SCANCODE_AC_BACK); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new window for each case, so one that has been asked to close is not used again.
        // Resetting first makes sure the old one is gone before the next opens.
        window.reset();
        window = Window::open({}, world.log());
        ASSERT_TRUE(window);
        // Takes in whatever opening the window queued, so the next poll() answers for the sent
        // event alone.
        EXPECT_TRUE(window->poll(world));
        c.send();
        // poll() returns false to ask for the end of the program. Back keys leave it true and show
        // up in the world's keys, so exactly one of the two happens in each case.
        EXPECT_EQ(window->poll(world), !c.quits);
        EXPECT_EQ(world.keys().back_pressed(), !c.quits);
        world.keys().end_frame();
    }
    SDL_Event held{};
    held.type = SDL_KEYDOWN;
    held.key.keysym.sym = SDLK_ESCAPE;
    // Marks a repeat the system sends while a key stays down. The loop ended its last frame, so a
    // press seen now could come only from this event.
    held.key.repeat = 1;
    push(held);
    window->poll(world);
    EXPECT_FALSE(world.keys().back_pressed());
}

TEST_F(WindowTest, GoingToTheBackgroundOrLosingTheFocusIsToldAndComingBackRestartsTheClock) {
    int saves = 0, resumes = 0;
    window->on_enter_background([&] { ++saves; });
    window->on_enter_foreground([&] { ++resumes; });
    // The four events are queued before the single poll(), because poll() waits in the background
    // until the app is back. Without the two foreground events in the queue it would not return.
    // SDL sends a pair each way, yet each hook must run once.
    for (Uint32 type :
         {SDL_APP_WILLENTERBACKGROUND, SDL_APP_DIDENTERBACKGROUND, SDL_APP_WILLENTERFOREGROUND, SDL_APP_DIDENTERFOREGROUND}) {
        SDL_Event e{};
        e.type = type;
        push(e);
    }
    EXPECT_TRUE(window->poll(world));  // returns only once the app is back
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(resumes, 1);
    EXPECT_FALSE(window->in_background());
    // The frame after tells the game where the app has been.
    EXPECT_TRUE(world.app_events().went_to_background());
    // Clears the news of the background, so that the focus check below starts clean and can tell
    // that losing the focus alone is not taken for leaving.
    world.app_events().end_frame();

    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    // Window events carry the id of the window they concern, so this one is addressed to the
    // window under test.
    focus.window.windowID = SDL_GetWindowID(window->sdl_window());
    push(focus);
    window->poll(world);
    EXPECT_TRUE(world.app_events().lost_focus());
    EXPECT_FALSE(world.app_events().went_to_background());
}

TEST_F(WindowTest, WithoutAGpuTheWindowShowsTheSoftwareFrame) {
    // Brings the world's screen to the window's size before the frame is drawn, so that the pixel
    // read below is the centre.
    window->poll(world);
    world.create_object("cam").add_component<Camera>().background = Color(1, 0, 0);
    world.render().render(window->backend());
    SDL_Surface* shown = SDL_GetWindowSurface(window->sdl_window());
    ASSERT_NE(shown, nullptr);
    // The pitch is in bytes, so a quarter of it is the step from row to row; row 360 and column
    // 640 are the centre of 1280 x 720. The top byte is masked off on both sides, since it may
    // hold alpha or nothing.
    EXPECT_EQ(static_cast<const std::uint32_t*>(shown->pixels)[shown->pitch / 4 * 360 + 640] & 0x00ffffff,
              SDL_MapRGB(shown->format, 255, 0, 0) & 0x00ffffff);
}

TEST(SoftwareBackendTest, DrawsStraightIntoASurfaceLaidOutAsItsFrameAndRefusesOthers) {
    struct Case {
        Uint32 format;
        bool drawn_into;
    };
    // The first two formats keep red, green and blue in the same bits and differ only in the top
    // byte. ABGR8888 has red and blue swapped, and RGB565 has 16-bit pixels, so a frame cannot be
    // written straight into either.
    for (const Case& c : {Case{SDL_PIXELFORMAT_RGB888, true}, Case{SDL_PIXELFORMAT_ARGB8888, true},
                          Case{SDL_PIXELFORMAT_ABGR8888, false}, Case{SDL_PIXELFORMAT_RGB565, false}}) {
        SCOPED_TRACE(SDL_GetPixelFormatName(c.format));
        SDL_Surface* screen = SDL_CreateRGBSurfaceWithFormat(0, 64, 32, SDL_BITSPERPIXEL(c.format), c.format);
        ASSERT_NE(screen, nullptr);
        SDL_FillRect(screen, nullptr, 0);
        // Smaller than the 64 x 32 surface on purpose: the width reported afterwards shows which
        // of the two the frame was drawn in.
        SoftwareBackend backend(16, 16);
        EXPECT_EQ(backend.draw_into(screen), c.drawn_into);
        backend.begin_frame(16, 16, Color(0, 0, 1));
        backend.end_frame();
        Uint8 r = 0, g = 0, b = 0;
        // Reads the top left pixel. For the 16-bit format the upper half of the value belongs to
        // the neighbouring pixel and is masked away. The surface was filled with zeros, so blue
        // there can only have come from the frame.
        SDL_GetRGB(*static_cast<const Uint32*>(screen->pixels) & (c.format == SDL_PIXELFORMAT_RGB565 ? 0xffff : ~0u),
                   screen->format, &r, &g, &b);
        EXPECT_EQ(b, c.drawn_into ? 255 : 0) << "the frame lands in the surface only when it was taken";
        EXPECT_EQ(backend.width(), c.drawn_into ? 64 : 16) << "drawn at the surface's size";
        // Makes the backend let go of the surface before it is freed, since it would otherwise
        // hold a pointer to memory that is gone.
        backend.draw_into(nullptr);
        SDL_FreeSurface(screen);
    }
}

TEST_F(WindowTest, ItOpensWhereItWasLeftAndAPlaceOffEveryDisplayIsDropped) {
    // The dummy driver has one display of 1024 x 768.
    struct Case {
        const char* name;
        int x, y;
        int expected_x, expected_y;
    };
    // Centred on 1024 x 768, a window of 800 x 450 starts at (112, 159). The two bad places are
    // each off in one direction only, yet both coordinates are replaced, not just the one that is
    // out.
    const Case cases[] = {
        {"on the display", 40, 30, 40, 30},
        {"past its right edge: centred", 5000, 30, (1024 - 800) / 2, (768 - 450) / 2},
        {"above it: centred", 40, -2000, (1024 - 800) / 2, (768 - 450) / 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Window::Options options;
        options.width = 800, options.height = 450;
        options.x = c.x, options.y = c.y;
        // The fixture has already opened a window with default options; it goes before one with
        // these options is opened.
        window.reset();
        window = Window::open(options, world.log());
        ASSERT_TRUE(window);
        window->poll(world);
        const Window::Placement p = window->placement();
        EXPECT_EQ(p.x, c.expected_x);
        EXPECT_EQ(p.y, c.expected_y);
        EXPECT_EQ(p.width, 800);
        EXPECT_EQ(p.height, 450);
        EXPECT_FALSE(p.maximised);
        EXPECT_FALSE(p.fullscreen);
    }
}

TEST_F(WindowTest, F11TogglesFullscreenAndThePlaceToRememberStaysTheWindowedOne) {
    Window::Options options;
    options.width = 800, options.height = 450;
    options.x = 40, options.y = 30;
    window.reset();
    window = Window::open(options, world.log());
    ASSERT_TRUE(window);
    window->poll(world);
    push_key(SDLK_F11, SDL_SCANCODE_F11);
    window->poll(world);
    EXPECT_TRUE(window->fullscreen());
    // Asked for while the window fills the display, the placement must still give the 800 x 450 it
    // had before, together with the flag, so that a later run can restore both.
    Window::Placement p = window->placement();
    EXPECT_TRUE(p.fullscreen);
    EXPECT_EQ(p.width, 800);
    EXPECT_EQ(p.height, 450);

    push_key(SDLK_F11, SDL_SCANCODE_F11);
    window->poll(world);
    EXPECT_FALSE(window->fullscreen());
    // Fetched again, since a placement is a copy and the earlier one still describes the
    // fullscreen window.
    p = window->placement();
    EXPECT_FALSE(p.fullscreen);
    EXPECT_EQ(p.x, 40);
    EXPECT_EQ(p.y, 30);
    EXPECT_EQ(p.width, 800) << "not the display's size the fullscreen window had";
    EXPECT_EQ(p.height, 450);
}

TEST_F(WindowTest, TheIconIsTheGivenPictureAndAMissingOneIsALogLine) {
    struct Case {
        std::string icon;
        bool warned;
    };
    const Case cases[] = {
        {std::string(test_paths::assets) + "/art/menu/app_icon.png", false},
        {"/no/such/icon.png", true},
        {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.icon);
        // Drops the lines of the window SetUp() opened and of the case before, so a warning found
        // below belongs to this icon.
        world.log().clear();
        Window::Options options;
        options.icon = c.icon;
        window.reset();
        window = Window::open(options, world.log());
        ASSERT_TRUE(window) << "a window opens with or without its icon";
        const auto& lines = world.log().lines();
        const bool warned =
            std::any_of(lines.begin(), lines.end(), [](const Log::Line& l) { return l.text.find("window: no icon from") == 0; });
        EXPECT_EQ(warned, c.warned);
    }
}

TEST(Display, TheDummyDriverIsNoDisplay) {
    const char* before = std::getenv("SDL_VIDEODRIVER");
    // Copied before the variable is changed, because setenv() may invalidate the text getenv()
    // pointed to. After that the pointer serves only to tell a variable that was set from one that
    // was not, so that the right one of the two is restored.
    std::string saved = before ? before : "";
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    EXPECT_FALSE(display_available());
    if (before)
        setenv("SDL_VIDEODRIVER", saved.c_str(), 1);
    else
        unsetenv("SDL_VIDEODRIVER");
}

}  // namespace
