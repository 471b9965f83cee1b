// The first-time hints' turns: a station's line gives way to a troublemaker, which cannot wait,
// and comes back only if it had not been read yet; a hint told is remembered in the preferences
// (another run says nothing, clearing them brings it back); nothing is said while the first-day
// guide talks or the day stands still.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/io/preferences.h"
#include "engine/physics/collider2d.h"
#include "engine/world/world.h"
#include "game/customers/troublemakers.h"
#include "game/guide/first_day_guide.h"
#include "game/guide/first_time_hints.h"
#include "game/kitchen/equipment_cook_slot.h"
#include "support/game_fixture.h"
#include "support/temp_folder.h"

using engine::GameObject;
using engine::World;

namespace {

constexpr float kFrame = 1.0f / 90;

class FirstTimeHintsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(folder_.path().empty());
        open_world();
    }

    /// A kitchen with a placed grill and the hints watching it; the data folder outlives it.
    void open_world() {
        test_support::reset_game_singletons();
        world_.reset();
        world_ = std::make_unique<World>(World::Options{.seed = 3, .data_dir = folder_.path().string(), .echo_log = false});
        World::ConstructionScope scope(*world_);
        auto& grill = world_->create_object("烤盘").add_component<Equipment_cook_slot>();
        grill.isActive = true;
        guide_ = &world_->create_object("Guide").add_component<First_Day_Guide>();
        hints_ = &world_->create_object("Hints").add_component<First_Time_Hints>();
        hints_->grill = engine::Ref<Equipment_Base>(grill);
        hints_->guide = engine::Ref<First_Day_Guide>(*guide_);
        hints_->hand = engine::Ref<GameObject>(world_->create_object("HintHand"));
        hints_->bubble = engine::Ref<GameObject>(world_->create_object("HintBubble"));
        hints_->start_delay = 2.5f;
        hints_->read_seconds = 6;
        hints_->read_after = 2;
    }

    void run(float seconds) {
        for (float t = 0; t < seconds; t += kFrame) world_->step(kFrame);
    }
    /// Long enough for the hints to notice what came or went.
    void settle() { run(hints_->look_every + 2 * kFrame); }

    Zombie_Thief& thief_comes() {
        GameObject& o = world_->create_object("Thief");
        o.set_position({4.8f, 1.3f, 0});
        o.add_component<engine::BoxCollider2D>().size = {1.3f, 1.9f};
        auto& thief = o.add_component<Zombie_Thief>();
        thief.max_health = 3;
        world_->start_pending();
        thief.inite_thief();
        return thief;
    }

    TempFolder folder_{"first_time_hints"};
    std::unique_ptr<World> world_;
    First_Day_Guide* guide_ = nullptr;
    First_Time_Hints* hints_ = nullptr;
};

TEST_F(FirstTimeHintsTest, AStationsLineGivesWayToTheThiefAndComesBackOnlyUnread) {
    struct Case {
        float station_shown;
        bool comes_back;
    };
    for (const Case c : {Case{1.0f, true}, Case{3.0f, false}}) {
        SCOPED_TRACE(c.station_shown);
        world_->prefs().delete_all();
        open_world();
        run(hints_->start_delay + c.station_shown);
        ASSERT_EQ(hints_->showing, Hint_Kind::grill);
        EXPECT_EQ(hints_->pointing_at, "烤盘");

        Zombie_Thief& thief = thief_comes();
        settle();
        EXPECT_EQ(hints_->showing, Hint_Kind::thief);
        EXPECT_EQ(hints_->pointing_at, "Thief");
        // It stays as long as the thief runs, however long that is.
        run(hints_->read_seconds + 1);
        EXPECT_EQ(hints_->showing, Hint_Kind::thief);

        for (int tap = 0; tap < thief.max_health; ++tap) thief.On_Hit();
        settle();
        EXPECT_EQ(hints_->showing, c.comes_back ? Hint_Kind::grill : Hint_Kind::none);
        EXPECT_EQ(hints_->was_seen(Hint_Kind::grill), !c.comes_back);
        EXPECT_TRUE(hints_->was_seen(Hint_Kind::thief));
    }
}

TEST_F(FirstTimeHintsTest, AHintToldIsRememberedUntilThePreferencesAreCleared) {
    run(hints_->start_delay + hints_->read_seconds + 0.5f);
    EXPECT_EQ(hints_->showing, Hint_Kind::none);
    EXPECT_EQ(hints_->seen, std::vector<Hint_Kind>{Hint_Kind::grill});
    EXPECT_EQ(world_->prefs().get_int(First_Time_Hints::preference(Hint_Kind::grill)), 1);

    // The next run, on the same data folder.
    open_world();
    run(hints_->start_delay + 1);
    EXPECT_EQ(hints_->seen, std::vector<Hint_Kind>{Hint_Kind::grill});
    EXPECT_EQ(hints_->showing, Hint_Kind::none);
    EXPECT_FALSE(hints_->hand->active_self());

    // Clearing the data deletes every preference.
    world_->prefs().delete_all();
    open_world();
    run(hints_->start_delay + 1);
    EXPECT_EQ(hints_->showing, Hint_Kind::grill);
}

TEST_F(FirstTimeHintsTest, NothingIsSaidWhileTheGuideTalksOrTheDayStandsStill) {
    run(hints_->start_delay + 1);
    ASSERT_EQ(hints_->showing, Hint_Kind::grill);
    ASSERT_TRUE(hints_->visible);

    guide_->is_speaking = true;
    run(hints_->read_seconds);
    EXPECT_FALSE(hints_->visible);
    EXPECT_FALSE(hints_->hand->active_self());
    EXPECT_FALSE(hints_->bubble->active_self());
    guide_->is_speaking = false;
    world_->time().set_time_scale(0);
    run(1);
    EXPECT_FALSE(hints_->visible);

    // The time it was held back does not count as read.
    world_->time().set_time_scale(1);
    settle();
    EXPECT_EQ(hints_->showing, Hint_Kind::grill);
    EXPECT_TRUE(hints_->visible);
    EXPECT_TRUE(hints_->bubble->active_self());
    EXPECT_FALSE(hints_->was_seen(Hint_Kind::grill));
}

}  // namespace
