// The busiest counter there is: a boss day (four counter points, customers put on every free one,
// giants among them) that nobody serves. Every order stays readable all the way through: no
// bubble (its body or its patience bar) covers another's, none reaches under the HUD's pieces or
// off the screen, and every one keeps a layout clear of the others.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "content/game_content.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/ui/image.h"
#include "engine/ui/widget.h"
#include "engine/world/world.h"
#include "game/customers/counter_bubbles.h"
#include "game/customers/order_bubble.h"
#include "game/customers/zombie_base.h"
#include "game/progress/progress_accessor.h"
#include "support/game_fixture.h"
#include "support/temp_folder.h"
#include "support/test_paths.h"

using namespace engine;

namespace {

// 90 steps make one second of game time; the loop and the failure messages below both rely on it.
constexpr float kStep = 1 / 90.0f;

// A rectangle with a label. The label goes into failure messages, and its beginning is also used
// to recognise a giant.
struct Box {
    std::string what;
    Rect at;
};

// Maps two opposite corners and sorts them, so a mirrored widget still gets a positive size. Two
// corners do not bound a rotated rectangle, which is one reason bubbles_now skips panels that are
// still turned.
Rect world_rect(const ui::Widget& widget) {
    const Affine2 to_world = widget.game_object().local_to_world();
    const Rect local = widget.local_rect();
    const Vec2 a = to_world.apply({local.x, local.y}), b = to_world.apply({local.x + local.w, local.y + local.h});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
}

// The comparisons are strict, so boxes that merely touch do not overlap: one spanning x 0 to 2 and
// one starting at x 2 give 2 < 2, which is false.
bool overlap(const Rect& a, const Rect& b) { return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h; }

class CounterBubbles : public ::testing::Test {
protected:
    void SetUp() override { test_support::reset_game_singletons(); }

    // The menu scene is loaded first because the save record is taken from it. The day is written
    // and the boss flag set before game_play loads, so that the scene starts with both in place.
    void open_boss_run(int day) {
        world.screen() = {1280, 720};
        content::install(world);
        ASSERT_TRUE(world.load_scene_now("menu_scene"));
        System_ArchiveData_StoreData* record = System_ArchiveData_StoreData::Instance();
        ASSERT_NE(record, nullptr);
        ArchiveData_StoreData save = record->LoadData();
        save.cur_day = day;
        save.isnewgame = false;
        record->SaveData(save);
        record->is_zombieking = true;
        ASSERT_TRUE(world.load_scene_now("game_play"));
    }

    /// The bubbles of the customers waiting at the counter, once they have popped in: the body
    /// and the patience bar of each.
    std::vector<std::vector<Box>> bubbles_now() {
        std::vector<std::vector<Box>> out;
        for (const Zombie_Base* customer : world.find_objects_of_type<Zombie_Base>()) {
            const GameObject* panel = customer->need_panel.get();
            // Leaves out customers who are not waiting, who have no visible canvas or who have no
            // panel; the panel is tested before it is dereferenced below.
            if (!customer->Is_Wait || !customer->UI_cavans || !customer->UI_cavans->active_in_hierarchy() || !panel) continue;
            if (panel->local_scale().x != 1 || panel->local_euler_angles().z != 0) continue;  // still popping in
            const Order_Bubble* bubble = panel->get_component<Order_Bubble>();
            const std::string who = customer->game_object().name() + " at point " + std::to_string(customer->on_number);
            // The body is put in first, and the test reads the customer's name from parts[0]. The
            // patience bar follows only where there is one.
            std::vector<Box> parts{{who + ": body", world_rect(*bubble->body)}};
            if (const GameObject* bar = bubble->bar.get())
                if (const auto* back = bar->find_child("Back"))
                    parts.push_back({who + ": patience bar", world_rect(*back->get_component<ui::Image>())});
            out.push_back(parts);
        }
        return out;
    }

    // Declared before the world, so the folder exists when its path is passed in and is removed
    // only after the world is destroyed.
    TempFolder folder{"counter_bubbles"};
    World world{
        World::Options{.seed = 11, .data_dir = folder.path().string(), .echo_log = false, .asset_dir = test_paths::assets}};
};

}  // namespace

// Plays the day unserved and samples the bubbles as it goes. The counts after the loop make sure
// that the checks really met a full counter.
TEST_F(CounterBubbles, EveryOrderAtTheBusiestCounterStaysClearOfTheOthersAndOfTheHud) {
    open_boss_run(20);
    const GameObject* hud = world.find("HUD");
    ASSERT_NE(hud, nullptr);
    std::vector<Box> hud_pieces;
    // Measured once before the loop, so the comparison assumes that these pieces stay where they
    // are during the day.
    for (const char* name : {"DayPanel", "Clock", "TakingsPanel", "PauseButton"})
        hud_pieces.push_back({name, world_rect(*hud->find_child(name)->get_component<ui::Widget>())});
    const Rect screen = world.render().main_camera()->world_rect();
    const auto* room = world.find_object_of_type<Counter_Bubbles>();
    ASSERT_NE(room, nullptr);

    int busiest = 0, frames_with_a_giant_and_three_more = 0;
    // 110 seconds at 90 frames each make 9900 steps. The bubbles are examined on every fifth,
    // which is 1980 samples, 18 per game second.
    for (int frame = 0; frame < 110 * 90; ++frame) {
        world.step(kStep);
        if (frame % 5 != 0) continue;
        const std::vector<std::vector<Box>> bubbles = bubbles_now();
        busiest = std::max(busiest, static_cast<int>(bubbles.size()));
        int giants = 0;
        // A position of 0 means that the label starts with Giant, and the label starts with the
        // customer's object name.
        for (const auto& parts : bubbles) giants += parts[0].what.find("Giant") == 0 ? 1 : 0;
        if (giants > 0 && bubbles.size() == 4) ++frames_with_a_giant_and_three_more;
        // Checked before the geometry, so a layout the game itself reports as crowded ends the
        // test at once, with the time it happened.
        ASSERT_EQ(room->crowded, 0) << frame * kStep << " s into the day";
        for (std::size_t i = 0; i < bubbles.size(); ++i)
            for (const Box& part : bubbles[i]) {
                EXPECT_TRUE(part.at.x >= screen.x && part.at.x + part.at.w <= screen.x + screen.w &&
                            part.at.y + part.at.h <= screen.y + screen.h)
                    << part.what << " off the screen, " << frame * kStep << " s into the day";
                for (const Box& piece : hud_pieces)
                    ASSERT_FALSE(overlap(part.at, piece.at))
                        << part.what << " under the HUD's " << piece.what << ", " << frame * kStep << " s into the day";
                // Starts at i + 1 because overlap is symmetric: each pair of customers is compared
                // once, and a bubble is not compared with its own parts.
                for (std::size_t j = i + 1; j < bubbles.size(); ++j)
                    for (const Box& other : bubbles[j])
                        ASSERT_FALSE(overlap(part.at, other.at))
                            << part.what << " covers " << other.what << ", " << frame * kStep << " s into the day";
            }
    }
    // With fewer customers the overlap checks could pass without testing anything, so four bubbles
    // at once must have been seen, and a giant among them at least once.
    EXPECT_EQ(busiest, 4);
    EXPECT_GT(frames_with_a_giant_and_three_more, 0) << "the day never had its busiest counter";
}
