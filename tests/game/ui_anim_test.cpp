// The UI animation kit on a 1920 x 1080 screen canvas, where a reference pixel is 1/108 of a
// world unit: widgets are placed and measured in canvas units.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/enable_events.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/world/world.h"
#include "game/ui_anim/ui_animation_image.h"
#include "game/ui_anim/ui_animation_other.h"
#include "game/ui_anim/ui_animation_text.h"

using engine::Color;
using engine::GameObject;
using engine::Ref;
using engine::Vec3;
using engine::World;

namespace {

// Drives the UI animation components through a real world stepped at a fixed 90 frames a second,
// and checks the widget they change. A test makes widgets under the canvas, wires the animation's
// fields, starts it by a call or as a routine, then steps the world, since tweens and routines
// advance only inside a step. Values are compared mid-way with about a frame of tolerance and at
// the end often exactly. World and canvas belong to the fixture, so each test starts with its own
// clock, tweens and log.
constexpr float kFrame = 1 / 90.f;

/// Rides on a flying copy and notes where it was when it went away.
class Landing : public engine::Component {
    ENGINE_COMPONENT(Landing, engine::Component)
    std::vector<Vec3>* landed_at = nullptr;
    // The place has to be read here, while the object still exists. The pointer is not checked, so
    // it must be set on the template before a copy is made.
    void on_destroy() override { landed_at->push_back(game_object().position()); }
};

class UiAnimTest : public ::testing::Test {
protected:
    // The screen size is set before the camera and canvas are made, so both start out with 1920 x
    // 1080.
    UiAnimTest() {
        world.screen() = {1920, 1080};
        world.create_object("Main Camera").add_component<engine::Camera>();
        canvas = &world.create_object("Canvas").add_component<engine::ui::Canvas>().game_object();
    }

    // The object is created as a child of the canvas, so `at` is in canvas units and not world
    // units. The world owns it.
    GameObject& widget(const char* name, Vec3 at) {
        GameObject& o = world.create_object(name, canvas);
        o.set_local_position(at);
        return o;
    }

    void frames(int count) {
        for (int i = 0; i < count; ++i) world.step(kFrame);
    }
    // Rounds up to whole frames, so at least the asked time passes: 0.25 s is 22.5 frames and
    // becomes 23.
    void run(float seconds) { frames(static_cast<int>(std::ceil(seconds * 90))); }

    /// Where a world position lies on the canvas.
    Vec3 on_canvas(const GameObject& o) const { return canvas->inverse_transform_point(o.position()); }

    /// A flight from `from` to `to` (canvas units) of a single copy, recorded on the canvas frame
    /// by frame until the copy is gone.
    std::vector<Vec3> fly_one(UI_Animation_Other& anim, Vec3 from, Vec3 to) {
        // Everything is wired before Move_Curve(), which makes the copy at once as a child of the
        // animation's own object.
        anim.startPoint_Curve = widget("start", from);
        anim.endPoint_Curve = widget("end", to);
        anim.object_Curve = world.create_template("coin");
        anim.objectNumber_Curve = 1;
        anim.duration = 0.5f;
        anim.Move_Curve();
        // Held as a Ref because the copy is destroyed during the loop; the Ref then turns false
        // and ends it.
        Ref<GameObject> copy = anim.game_object().child(0);
        std::vector<Vec3> track;
        // The cap of 200 frames, about 2.2 s against a flight of 0.5 s, keeps a copy that never
        // goes away from hanging the test. The place is noted before each step, so the track
        // begins at the start point.
        for (int i = 0; i < 200 && copy; ++i) {
            track.push_back(on_canvas(*copy));
            world.step(kFrame);
        }
        EXPECT_FALSE(copy) << "the copy outlived its flight";
        return track;
    }

    // The fixed seed makes random draws, such as the bend of a flight, the same in each run.
    World world{World::Options{.seed = 1, .data_dir = "", .echo_log = false}};
    GameObject* canvas = nullptr;
};

// ---- images ----

TEST_F(UiAnimTest, ImageChangeFadePingPongsWithTheGameClock) {
    auto& anim = widget("hint", {}).add_component<UI_Animation_Image>();
    auto& image = widget("glow", {}).add_component<engine::ui::Image>();
    image.color = Color{0.2f, 0.4f, 0.6f, 1};
    anim.image_Fade = image;
    anim.duration = 0.5f;
    struct Case {
        double time;
        float alpha;
    };
    // Alpha climbs to 1 over one duration and falls back over the next, so the cycle is 1 s. At
    // 0.75 s it is 0.25 s past the peak, 1 - 0.25 / 0.5 = 0.5; at 2.25 s two whole cycles drop out
    // and 0.25 / 0.5 = 0.5 is left.
    for (Case c : {Case{0.25, 0.5f}, {0.5, 1}, {0.75, 0.5f}, {1.0, 0}, {1.125, 0.25f}, {2.25, 0.5f}}) {
        // Steps by the gap to the wanted clock time, so the cases must stand in rising order. The
        // single call after each step shows that alpha follows the clock and not the number of
        // calls.
        world.step(static_cast<float>(c.time - world.time().time()));
        anim.Image_ChangeFade();
        EXPECT_NEAR(image.color.a, c.alpha, 1e-5) << "at " << c.time << " s";
    }
    EXPECT_EQ(image.color.with_alpha(1), (Color{0.2f, 0.4f, 0.6f, 1}));
}

TEST_F(UiAnimTest, FadeImageRunsLinearlyAndEndsOnTheEndAlpha) {
    auto& anim = widget("hint", {}).add_component<UI_Animation_Image>();
    auto& image = widget("glow", {}).add_component<engine::ui::Image>();
    const Color own{0.2f, 0.4f, 0.6f, 0.9f};

    image.color = own;
    anim.duration = 0;
    // No frame is stepped before the check: the routine must reach the end alpha as it starts,
    // without dividing by the zero duration.
    anim.start_routine(anim.FadeImage(image, 1, 0.25f));
    EXPECT_EQ(image.color, own.with_alpha(0.25f)) << "a zero duration fades at once";

    anim.duration = 0.5f;
    anim.start_routine(anim.FadeImage(image, 1, 0.25f));
    frames(18);  // 0.2 s: 40 % of the way, give or take a frame
    // 40 % of the way from 1 to 0.25 is 0.7. The whole fade takes 45 frames, so 0.75 / 45 is the
    // change of one frame.
    EXPECT_NEAR(image.color.a, 1 - 0.4f * 0.75f, 0.75f / 45);
    run(0.4f);
    EXPECT_EQ(image.color, own.with_alpha(0.25f));
}

TEST_F(UiAnimTest, ChangeFillAmountMovesLinearlyToTheEndValue) {
    auto& anim = widget("timer", {}).add_component<UI_Animation_Image>();
    auto& bar = widget("bar", {}).add_component<engine::ui::Image>();
    anim.image_FillTransition = bar;
    anim.startValue__FillTransition = 0.2f;
    anim.endValue__FillTransition = 0.8f;
    anim.duration = 0.5f;
    anim.start_routine(anim.ChangeFillAmount());
    frames(18);
    // 0.2 s of 0.5 s is 40 % of a range of 0.6, so the bar stands near 0.44, give or take one
    // frame's change.
    EXPECT_NEAR(bar.fill_amount, 0.2f + 0.4f * 0.6f, 0.6f / 45);
    run(0.4f);
    EXPECT_EQ(bar.fill_amount, 0.8f);
}

// ---- moves, scales and shakes ----

TEST_F(UiAnimTest, MoveAroundStartRecordsTheRestOnlyOnce) {
    for (bool left : {true, false}) {
        SCOPED_TRACE(left ? "left" : "right");
        GameObject& panel = widget("panel", {400, 300, 0});
        panel.set_local_scale({2, 2, 1});
        auto& anim = panel.add_component<UI_Animation_Other>();
        anim.duration = 0.3f;
        anim.distance = 120;
        anim.value_ScaleMultiplier = 1.5f;
        anim.isMove_Around_Left = left;
        const float aside = left ? 280 : 520;

        // The second call starts with the panel already aside. Were the rest recorded again, the
        // panel would move on to 160 or 640 instead of staying at 280 or 520.
        for (int call = 0; call < 2; ++call) {
            anim.Move_Around_Start();
            run(0.4f);
            EXPECT_NEAR(panel.local_position().x, aside, 1e-3) << "call " << call;
        }
        EXPECT_TRUE(anim.isFristRecordInformation);
        EXPECT_EQ(anim.originalPosition, (Vec3{400, 300, 0}));
        EXPECT_EQ(anim.originalScale, (Vec3{2, 2, 1}));

        // The move back and the scaling run at the same time on one object, so neither may stop
        // the other. The scale goes to 2 x 1.5 = 3.
        anim.Move_Aroun_Reset();
        anim.Scale_Up();
        run(0.4f);
        EXPECT_NEAR(panel.local_position().x, 400, 1e-3);
        EXPECT_NEAR(panel.local_scale().x, 3, 1e-5);
        anim.Scale_Reset();
        run(0.4f);
        EXPECT_NEAR(panel.local_scale().x, 2, 1e-5);
    }
}

TEST_F(UiAnimTest, MoveToTargetFliesThereThenSnapsBackAndHides) {
    GameObject& hint = widget("hint", {100, 100, 0});
    auto& anim = hint.add_component<UI_Animation_Other>();
    GameObject& bubble = widget("bubble", {});
    anim.duration = 0.5f;
    // Set by hand, as this is the place the hint returns to after either move.
    anim.originalPosition = {100, 100, 0};
    anim.position_MoveToTarget = {600, 100, 0};
    anim.object_MoveToTarget = bubble;

    anim.Move_TargetPosition_ToTarget();
    run(0.25f);
    EXPECT_GT(hint.local_position().x, 100);
    EXPECT_LT(hint.local_position().x, 600);
    EXPECT_TRUE(bubble.active_self());
    run(0.35f);  // the flight and the wait both end in here
    // Compared exactly: the hint is put back in one go and not eased there.
    EXPECT_EQ(hint.local_position(), (Vec3{100, 100, 0}));
    EXPECT_FALSE(bubble.active_self());

    anim.Move_TargetPosition_ToCurrent();
    // Checked before any step: the hint jumps to the target at once and only then travels back.
    EXPECT_EQ(hint.local_position(), (Vec3{600, 100, 0}));
    run(0.6f);
    EXPECT_NEAR(hint.local_position().x, 100, 1e-3);
}

TEST_F(UiAnimTest, ShakeSwingsAboutAndEndsExactlyAtTheRest) {
    GameObject& coin_counter = widget("takings", {500, 500, 0});
    auto& anim = coin_counter.add_component<UI_Animation_Other>();
    anim.duration = 0.5f;
    // Set 20 units away from where the widget stands on purpose. The swing is measured about 500,
    // while the end must be 480, which tells the recorded rest from the starting place.
    anim.originalPosition = {480, 500, 0};

    anim.Shake();
    float widest = 0;
    // 40 frames are 0.44 s, still inside the shake, so the final jump to the rest does not count
    // towards the widest swing.
    for (int i = 0; i < 40; ++i) {
        world.step(kFrame);
        widest = std::max(widest, (coin_counter.local_position() - Vec3{500, 500, 0}).length());
    }
    EXPECT_GT(widest, 1);
    EXPECT_LE(widest, anim.value_Strength + 1e-3f);
    run(0.2f);
    EXPECT_EQ(coin_counter.local_position(), anim.originalPosition);
    EXPECT_FALSE(world.tweens().is_tweening(coin_counter));
}

// ---- curve flights ----

TEST_F(UiAnimTest, MoveCurveStartsACopyEveryTenthOfASecondAndDestroysEachOnArrival) {
    GameObject& takings = widget("takings", {960, 540, 0});
    auto& anim = takings.add_component<UI_Animation_Other>();
    GameObject& start = widget("start", {200, 200, 0});
    GameObject& end = widget("end", {1700, 900, 0});
    anim.startPoint_Curve = start;
    anim.endPoint_Curve = end;
    GameObject& coin = world.create_template("coin");
    std::vector<Vec3> landed_at;
    // Put on the template so that every copy carries it and writes into the same list.
    coin.add_component<Landing>().landed_at = &landed_at;
    anim.object_Curve = coin;
    anim.objectNumber_Curve = 10;
    anim.duration = 0.5f;

    anim.Move_Curve();
    // All ten copies exist from the first moment and wait at the start point; only their
    // departures are spread out.
    ASSERT_EQ(takings.child_count(), 10u);
    std::vector<Ref<GameObject>> copies;
    for (GameObject* copy : takings.children()) {
        EXPECT_NEAR((copy->position() - start.position()).length(), 0, 1e-5);
        copies.emplace_back(copy);
    }
    auto count = [&](auto pred) { return std::count_if(copies.begin(), copies.end(), pred); };
    // A waiting copy has no tween yet, so a copy counts as started when it is tweening or already
    // gone.
    auto started = [&](const Ref<GameObject>& c) { return !c || world.tweens().is_tweening(*c); };
    auto gone = [](const Ref<GameObject>& c) { return !c; };

    // Copy i leaves at 0.1 i s and lands 0.5 s later; look half-way between departures.
    int frame = 0;
    auto step_to = [&](int target_frame) {
        for (; frame < target_frame; ++frame) world.step(kFrame);
    };
    for (int k = 0; k < 10; ++k) {
        // Departures are 9 frames apart, so 5 + 9k falls about half-way between two. At k = 5,
        // frame 50, six copies have left and the first, which landed at frame 45, is gone: k - 4 =
        // 1.
        step_to(5 + 9 * k);
        EXPECT_EQ(count(started), k + 1) << "at " << frame / 90.f << " s";
        EXPECT_EQ(count(gone), std::max(0, k - 4)) << "at " << frame / 90.f << " s";
    }
    // Frame 176 is well past the last landing, at 81 + 45 = 126.
    step_to(frame + 90);
    EXPECT_EQ(count(gone), 10);
    EXPECT_EQ(takings.child_count(), 0u);
    ASSERT_EQ(landed_at.size(), 10u);
    for (const Vec3& p : landed_at) EXPECT_NEAR((p - end.position()).length(), 0, 1e-4);
}

TEST_F(UiAnimTest, ARandomBendStaysWithinAHundredCanvasUnitsOfTheStart) {
    auto& anim = widget("takings", {960, 540, 0}).add_component<UI_Animation_Other>();
    // Start and end share x = 500, so any distance from it is the bend alone. The lower limit
    // shows that there is a bend, and the upper one leaves a margin over a hundred.
    const std::vector<Vec3> track = fly_one(anim, {500, 100, 0}, {500, 900, 0});
    float widest = 0;
    for (const Vec3& p : track) widest = std::max(widest, std::fabs(p.x - 500));
    EXPECT_GT(widest, 1);
    EXPECT_LT(widest, 150);
}

TEST_F(UiAnimTest, APrescribedRouteWithoutWaypointsFliesStraight) {
    auto& anim = widget("takings", {960, 540, 0}).add_component<UI_Animation_Other>();
    anim.isMove_Curve_PrescribedRoute = true;
    const Vec3 from{200, 200, 0}, to{1000, 600, 0};
    const Vec3 along = (to - from).normalized();
    for (const Vec3& p : fly_one(anim, from, to)) {
        const Vec3 d = p - from;
        // The cross product with the unit direction is the distance from the straight line, and
        // the dot product below is the distance flown along it, which must stay between start and
        // end.
        EXPECT_NEAR(d.x * along.y - d.y * along.x, 0, 0.05f);
        EXPECT_GE(d.dot(along), -1e-3f);
        EXPECT_LE(d.dot(along), (to - from).length() + 1e-3f);
    }
}

TEST_F(UiAnimTest, APrescribedRouteGoesThroughItsWaypoints) {
    auto& anim = widget("takings", {960, 540, 0}).add_component<UI_Animation_Other>();
    anim.isMove_Curve_PrescribedRoute = true;
    const Vec3 corner{1000, 200, 0};
    // The corner lies about 358 units off the straight line, so a flight that ignored it could not
    // come within 10. The margin is there because the track holds one point per frame.
    anim.middelPosit_Curve = {widget("corner", corner)};
    float nearest = 1e9f;
    for (const Vec3& p : fly_one(anim, {200, 200, 0}, {1000, 600, 0})) nearest = std::min(nearest, (p - corner).length());
    EXPECT_LT(nearest, 10);
}

// ---- texts ----

TEST_F(UiAnimTest, TextChangeValueCountsInWholeNumbersAndEndsOnTheEndValue) {
    auto& anim = widget("takings", {}).add_component<UI_Animation_Text>();
    auto& text = widget("number", {}).add_component<engine::ui::Text>();
    anim.text_ChangeValue = text;
    anim.changeValue_Start = 0;
    anim.changeValue_End = 250;
    anim.duration = 0.5f;

    anim.Text_ChangeValue();
    std::vector<std::string> shown;
    for (int i = 0; i < 60; ++i) {
        world.step(kFrame);
        // Must come first: an empty text would pass the digit check and then make std::stoi throw.
        ASSERT_FALSE(text.text.empty());
        ASSERT_TRUE(std::all_of(text.text.begin(), text.text.end(), [](unsigned char c) { return std::isdigit(c); }))
            << text.text;
        if (!shown.empty()) {
            EXPECT_GE(std::stoi(text.text), std::stoi(shown.back()));
        }
        shown.push_back(text.text);
    }
    EXPECT_EQ(text.text, "250");
    EXPECT_EQ(anim.changeValue_Start, 250);
    // The count takes about 45 frames, so more than 20 of them below 250 shows that it really
    // counts up and does not jump to the end.
    EXPECT_GT(std::count_if(shown.begin(), shown.end(), [&](const std::string& s) { return s != "250"; }), 20);

    // The start has become the end: a second run stays on the end value.
    anim.Text_ChangeValue();
    for (int i = 0; i < 10; ++i) {
        world.step(kFrame);
        EXPECT_EQ(text.text, "250");
    }
}

TEST_F(UiAnimTest, ShowingAPanelFadesItsTextInFromTransparentWhite) {
    GameObject& panel = widget("result", {});
    // The panel is inactive while it is put together, so the fade bound to on_enabled starts only
    // at set_active(true), with the text and duration already wired.
    panel.set_active(false);
    {
        World::ConstructionScope scene(world);
        auto& text = panel.add_component<engine::ui::Text>();
        text.color = Color{0.2f, 0.4f, 0.6f, 0.5f};
        auto& anim = panel.add_component<UI_Animation_Text>();
        anim.text_Fade = text;
        anim.duration = 0.3f;
        panel.add_component<engine::ui::EnableEvents>().on_enabled.bind<&UI_Animation_Text::FadeTextTo_InOnEnable>(anim);
    }
    auto& text = *panel.get_component<engine::ui::Text>();
    panel.set_active(true);
    // Looked at before any step: the first frame shown must already be transparent, or the text
    // would flash.
    EXPECT_EQ(text.color, (Color{1, 1, 1, 0}));
    run(0.4f);
    // The text gets its own colour back but ends at full alpha, not at the 0.5 it was given.
    EXPECT_EQ(text.color, (Color{0.2f, 0.4f, 0.6f, 1}));

    panel.get_component<UI_Animation_Text>()->FadeTextTo_InDisable();
    run(0.4f);
    EXPECT_EQ(text.color, (Color{0.2f, 0.4f, 0.6f, 0}));
}

TEST_F(UiAnimTest, FadeTextBlinksUntilItsObjectGoesAway) {
    GameObject& hint = widget("hint", {});
    auto& text = hint.add_component<engine::ui::Text>();
    text.color = Color{1, 0, 0, 1};
    auto& anim = hint.add_component<UI_Animation_Text>();
    anim.text_Fade = text;
    anim.duration = 0.2f;

    anim.FadeText();
    EXPECT_EQ(text.color, (Color{1, 0, 0, 0}));
    int peaks = 0;
    bool rising = true;
    for (int i = 0; i < 90; ++i) {
        world.step(kFrame);
        // The flag counts a peak once, however many frames alpha stays near 1; the text must sink
        // almost to 0 before the next peak counts.
        if (rising && text.color.a > 0.99f) ++peaks, rising = false;
        if (!rising && text.color.a < 0.01f) rising = true;
    }
    EXPECT_GE(peaks, 2);
    EXPECT_EQ(text.color.with_alpha(1), (Color{1, 0, 0, 1}));

    // Takes the text and its animation away in mid-blink. No tween may be left running on them,
    // and nothing above debug level may be logged.
    world.destroy(hint);
    run(0.5f);
    EXPECT_EQ(world.tweens().active_count(), 0u);
    for (const auto& line : world.log().lines()) EXPECT_EQ(line.level, engine::Log::Level::Debug) << line.text;
}

TEST_F(UiAnimTest, FadeTextStopsAfterItsFadeWhenOnlyTheComponentGoesAway) {
    auto& text = widget("hint", {}).add_component<engine::ui::Text>();
    // The animation sits on another object than the text, so it can be destroyed while the text
    // lives on.
    auto& anim = widget("hint_blink", {}).add_component<UI_Animation_Text>();
    anim.text_Fade = text;
    anim.duration = 0.2f;

    anim.FadeText();
    world.destroy(anim);
    run(0.5f);
    EXPECT_EQ(text.color.a, 1);  // the fade in that was running finished; nothing followed
    EXPECT_EQ(world.tweens().active_count(), 0u);
}

}  // namespace
