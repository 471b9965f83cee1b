// A quit that cannot wait for the scene's own question (a browser's page being left, whose browser
// asks instead) is asked about exactly where closing the window has the game ask: in a day being
// played, whose takings would be lost, and with a change still unwritten after one more try.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "content/game_content.h"
#include "engine/io/data_folder.h"
#include "engine/world/world.h"
#include "game/day/game_manager.h"
#include "game/progress/progress_accessor.h"
#include "support/game_fixture.h"
#include "support/temp_folder.h"
#include "support/test_paths.h"

using engine::World;

namespace {

constexpr float kStep = 1 / 90.0f;

/// The whole game on a folder of its own, opened at `scene`.
struct Game {
    explicit Game(const char* scene) {
        test_support::reset_game_singletons();
        world.screen() = {640, 360};
        content::install(world);
        EXPECT_TRUE(world.load_scene_now(scene));
        world.step(kStep);
    }

    TempFolder folder{"leaving"};
    World world{
        World::Options{.seed = 1, .data_dir = folder.path().string(), .echo_log = false, .asset_dir = test_paths::assets}};
};

void refuse_writes(World& world) {
    world.data().set_before_replace([](std::string_view) { return false; });
}

void change_the_balance() { System_ArchiveData_StoreData::Instance()->SaveCoinCount(5); }

}  // namespace

TEST(Leaving, AsksExactlyWhereClosingTheWindowAsks) {
    struct Case {
        const char* what;
        const char* scene;
        std::function<void(World&)> then;
        bool asks;
    };
    const Case cases[] = {
        {"the menu, everything written", "menu_scene", [](World&) {}, false},
        {"a day being played", "game_play", [](World&) {}, true},
        {"a day over, its panel up", "game_play", [](World&) { Game_Manager::Instance->game_over(false, 0); }, false},
        {"a change the disk refuses", "menu_scene",
         [](World& w) {
             refuse_writes(w);
             change_the_balance();
         },
         true},
        {"a change refused, then the disk takes it", "menu_scene",
         [](World& w) {
             refuse_writes(w);
             change_the_balance();
             w.data().set_before_replace(nullptr);
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Game game(c.scene);
        c.then(game.world);
        EXPECT_EQ(content::would_ask_before_quitting(game.world), c.asks);
        // Closing the window asks the same (or quits at once).
        EXPECT_EQ(content::may_quit(game.world), !c.asks);
    }
}

TEST(Leaving, TheLastTryWritesTheChangeItDoesNotAskAbout) {
    Game game("menu_scene");
    refuse_writes(game.world);
    change_the_balance();
    game.world.data().set_before_replace(nullptr);
    ASSERT_FALSE(content::would_ask_before_quitting(game.world));
    EXPECT_FALSE(System_ArchiveData_StoreData::Instance()->has_unsaved_progress());
    const auto stored = game.world.data().read(System_ArchiveData_StoreData::saveFileName_StoreData);
    ASSERT_TRUE(stored);
    EXPECT_NE(stored->find("\"currentCoins\":5,"), std::string::npos) << *stored;
}
