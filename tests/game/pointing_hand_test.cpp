// The pointing hand's motion, the guide's and the hints' alike: where each gesture has the
// fingertip a moment in, and which way the hand comes from.
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/world/world.h"
#include "game/guide/pointing_hand.h"
#include "support/game_fixture.h"

namespace {

using engine::Vec3;

TEST(PointingHand, EachGesturePutsTheFingertipWhereItsMotionHasItAndTurnsTheHandItsWay) {
    // The cases follow from these numbers. Half way through a 0.8 second tap the fingertip is the
    // full 0.28 away, and at 0.8 it is back on the point. A point at y -4 lies below -3.6, so the
    // hand comes from above and lifts to -4 + 0.28 = -3.72.
    const Hand_Motion motion{
        .tap_height = 0.28f, .tap_seconds = 0.8f, .hold_depth = 0.1f, .drag_seconds = 1.2f, .point_down_below = -3.6f};
    struct Case {
        const char* what;
        Guide_Gesture gesture;
        // The rows set the second point for a drag or a sweep; a tap and a hold leave it at zero.
        Vec3 from, to;
        bool from_the_side;
        float clock;
        Vec3 at;
        bool upside_down;
        float turn;
    };
    const Case cases[] = {
        {"a tap lifted off, from below", Guide_Gesture::tap, {0, 0, 0}, {}, false, 0.4f, {0, -0.28f, 0}, false, 0},
        {"a tap coming down on it", Guide_Gesture::tap, {0, 0, 0}, {}, false, 0.8f, {0, 0, 0}, false, 0},
        {"a tap low on the screen, from above", Guide_Gesture::tap, {0, -4, 0}, {}, false, 0.4f, {0, -3.72f, 0}, true, 0},
        {"a tap from the side", Guide_Gesture::tap, {1, 1, 0}, {}, true, 0.4f, {1.28f, 1, 0}, false, 90},
        {"a hold, pressed half way into its pulse", Guide_Gesture::hold, {0, 0, 0}, {}, false, 0, {0, 0.05f, 0}, false, 0},
        {"a drag resting where it starts", Guide_Gesture::drag, {0, 0, 0}, {2, 0, 0}, false, 0.1f, {0, 0, 0}, false, 0},
        {"a drag half way", Guide_Gesture::drag, {0, 0, 0}, {2, 0, 0}, false, 0.84f, {1, 0, 0}, false, 0},
        {"a sweep resting where it ends", Guide_Gesture::sweep, {0, 0, 0}, {2, 1, 0}, false, 1.6f, {2, 1, 0}, false, 0},
    };
    test_support::reset_game_singletons();
    engine::World world(engine::World::Options{.seed = 1, .data_dir = {}, .echo_log = false});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new hand for each case, so a flip or turn left by the last one cannot pass for this
        // one's.
        engine::GameObject& hand = world.create_object("hand");
        // The x and y must be overwritten by place(), while the depth of 2 must survive it.
        hand.set_position({5, 5, 2});
        Guide_Pointing p;
        p.gesture = c.gesture;
        p.from = c.from;
        p.to = c.to;
        p.from_the_side = c.from_the_side;
        motion.place(hand, p, c.clock);
        EXPECT_NEAR(hand.position().x, c.at.x, 1e-4);
        EXPECT_NEAR(hand.position().y, c.at.y, 1e-4);
        EXPECT_EQ(hand.position().z, 2) << "the hand keeps its depth";
        // Coming from above shows as a negative y scale, with the turn still 0; coming from the
        // side is a turn of 90 degrees.
        EXPECT_EQ(hand.local_scale().y < 0, c.upside_down);
        EXPECT_EQ(hand.local_euler_angles().z, c.turn);
    }
}

}  // namespace
