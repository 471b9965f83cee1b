/*
 * Plays the menu by its buttons, sliders and routes and compares what it shows with the saved
 * record, the preferences and the adverts asked for. A test that needs earlier progress writes the
 * save file before it loads its first scene; the accessor in that scene then serves as the record
 * for the rest of the test. Scene changes that the game asks for need frames to pass, while
 * load_scene_now acts at once. Advert routes need one step more: the test answers the request
 * itself, and the bridge passes the answer on in a later frame.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "engine/core/game_object.h"
#include "engine/io/data_folder.h"
#include "engine/io/preferences.h"
#include "engine/io/record.h"
#include "engine/ui/selectable.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/world/world.h"
#include "game/audio/audio_manager.h"
#include "game/core/event_manager.h"
#include "game/core/event_names.h"
#include "game/day/menu_control.h"
#include "game/day/store_control.h"
#include "game/platform/fake_advert_sdk.h"
#include "game/platform/qv_ad.h"
#include "game/progress/progress_accessor.h"
#include "support/game_fixture.h"

using engine::GameObject;
using engine::World;

namespace {

// Given to each accessor the scenes create. It differs from the 9999 of the running record, so a
// label tells a cleared record from one that was kept.
constexpr int kInitialCoins = 250;
constexpr std::string_view kSave = System_ArchiveData_StoreData::saveFileName_StoreData;

/// The menu, the store and a stand-in kitchen, built as the game's scenes are: each scene holds
/// a progress accessor, so whichever opens first keeps it for the run. The advert bridge lives for
/// the whole test, with a fake SDK that keeps every request unanswered until the test answers it.
class MenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        test_support::reset_game_singletons();
        const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // The process id and the test's name keep tests that run at the same time out of each
        // other's folder; what an earlier process with the same id left there is removed first.
        dir_ = std::filesystem::temp_directory_path() / ("menu_test_" + std::to_string(::getpid()) + "_" + test);
        std::filesystem::remove_all(dir_);
        world_ = std::make_unique<World>(World::Options{.seed = 1, .data_dir = dir_.string(), .echo_log = false});

        GameObject& bridge = world_->create_object("QvAd");
        // Made outside the scenes and kept across loads, so that a request made in the menu can
        // still be answered whatever scene is up.
        world_->keep_across_loads(bridge);
        // The bridge and the test share this object: the test reads the requests from it and
        // answers them through their `ekr`.
        bridge.add_component<QvAd>().sdk = sdk_;

        // A builder runs at each load of its scene, so objects and components of an earlier load
        // must not be held on to.
        world_->register_scene("menu_scene", [](World& w) { build_menu(w); });
        world_->register_scene("Store", [](World& w) { build_store(w); });
        // An accessor is enough here: the tests ask only which scene is active and what the record
        // says.
        world_->register_scene("game_play", [](World& w) { add_accessor(w); });
    }
    void TearDown() override {
        // The world goes first, while the bridge's static state and the data folder are still
        // there; the folder is deleted last, when nothing is left to write into it.
        world_.reset();
        QvAd::reset_for_tests();
        std::filesystem::remove_all(dir_);
    }

    static void add_accessor(World& w) {
        w.create_object("archive").add_component<System_ArchiveData_StoreData>().initialCoins = kInitialCoins;
    }

    static void build_menu(World& w) {
        add_accessor(w);
        w.create_object("audio").add_component<Audio_Manager>().is_menu_scene = true;
        auto& menu = w.create_object("menu").add_component<menu_control>();
        menu.newgame_btn = &w.create_object("newgame_btn");
        menu.continue_btn = &w.create_object("continue_btn");
        // The labels carry the names of the fields they are assigned to, and `text` looks them up
        // by these names.
        menu.day_text = &w.create_object("day_text").add_component<engine::ui::Text>();
        menu.time_text = &w.create_object("time_text").add_component<engine::ui::Text>();
        menu.coin_text = &w.create_object("coin_text").add_component<engine::ui::Text>();
        menu.bgm_slider = &w.create_object("bgm_slider").add_component<engine::ui::Slider>();
        menu.sxf_slider = &w.create_object("sxf_slider").add_component<engine::ui::Slider>();

        GameObject& panel = w.create_object("clear_confirm_panel");
        // Hidden from the start, so that showing it is the work of ask_clear_data alone.
        panel.set_active(false);
        menu.clear_confirm_panel = &panel;
        auto& clear = w.create_object("clear_btn").add_component<engine::ui::Button>();
        clear.on_click.bind<&menu_control::ask_clear_data>(menu);
        auto& confirm = w.create_object("confirm_btn", &panel).add_component<engine::ui::Button>();
        // One click runs both listeners: this one clears the record, the next closes the panel by
        // the same call the cancel button uses.
        confirm.on_click.bind<&menu_control::clear_archivedata>(menu);
        confirm.on_click.bind<&menu_control::cancel_clear_data>(menu);
        auto& cancel = w.create_object("cancel_btn", &panel).add_component<engine::ui::Button>();
        cancel.on_click.bind<&menu_control::cancel_clear_data>(menu);
    }

    static void build_store(World& w) {
        add_accessor(w);
        auto& store = w.create_object("store").add_component<Store_control>();
        store.pause_panel = &w.create_object("pause_panel");
        auto& back = w.create_object("back_btn").add_component<engine::ui::Button>();
        back.on_click.bind<&Store_control::load_menu_scene>(store);
    }

    void frame() { world_->step(1 / 90.0f); }
    /// A requested scene load happens at the end of a frame and the scene starts in the next.
    void frames_for_load() {
        frame();
        frame();
    }

    // Valid only once a scene with an accessor has been loaded, since the instance is dereferenced
    // unchecked.
    System_ArchiveData_StoreData& record() { return *System_ArchiveData_StoreData::Instance(); }
    // Looked up at each call because every load of the menu scene builds a new component; a
    // reference kept across a load would dangle.
    menu_control& menu() { return *world_->find_object_of_type<menu_control>(); }
    std::string text(std::string_view name) { return world_->find(name)->get_component<engine::ui::Text>()->text; }
    // Also asked about hidden objects, so the lookup has to find those too.
    bool shown(std::string_view name) { return world_->find_path(name)->active_self(); }
    void click(std::string_view name) { world_->find(name)->get_component<engine::ui::Button>()->click(); }
    // The fallback is not JSON, so a missing file can't be taken for a record when it is parsed.
    std::string save_text() { return world_->data().read(kSave).value_or("<missing>"); }

    /// A record several days into a run, with the opening-sound preference set.
    void write_running_record() {
        // Each value the menu shows differs from a new game's: day 5 against 1, 150 seconds
        // against 90, 9999 coins against 250. The file is written directly, past any accessor, so
        // this belongs before the first scene load.
        ArchiveData_StoreData data;
        data.currentCoins = 9999;
        data.cur_day = 5;
        data.game_time = 150;
        data.bgm_volum = 0.3f;
        data.Vxf_volum = 0.6f;
        data.zombie_king_clock = 26;
        ASSERT_TRUE(world_->data().write(kSave, engine::to_json_text(data)));
        ASSERT_TRUE(world_->prefs().set_int("start", 1));
    }

    void expect_new_game_shown() {
        EXPECT_TRUE(shown("newgame_btn"));
        EXPECT_FALSE(shown("continue_btn"));
        EXPECT_EQ(text("day_text"), "1");
        // The first day's 90 seconds: one minute and 30 seconds.
        EXPECT_EQ(text("time_text"), "01:30");
        EXPECT_EQ(text("coin_text"), std::to_string(kInitialCoins));
    }

    std::size_t menu_listeners() {
        // Counts every handler of the refresh event, whoever added it. An event nobody has
        // registered counts as 0; an entry of another handler type makes the reference cast throw,
        // which fails the test.
        auto& entries = bus().EventDic;
        auto it = entries.find(event_names::update_info);
        return it == entries.end() ? 0 : dynamic_cast<EventAction<>&>(*it->second).action.size();
    }

    std::filesystem::path dir_;
    std::unique_ptr<World> world_;
    std::shared_ptr<FakeAdvertSdk> sdk_ = std::make_shared<FakeAdvertSdk>();
};

}  // namespace

TEST_F(MenuTest, FirstStartShowsANewGame) {
    ASSERT_TRUE(world_->load_scene_now("menu_scene"));
    expect_new_game_shown();
    EXPECT_TRUE(menu().isnewgame);
}

TEST_F(MenuTest, NewGameThenBackToTheMenuShowsContinue) {
    ASSERT_TRUE(world_->load_scene_now("menu_scene"));
    EXPECT_EQ(menu_listeners(), 1u);
    menu().load_scene_normal();
    frames_for_load();
    EXPECT_EQ(world_->active_scene(), "game_play");
    // A normal start takes the new-game mark off the record, which is why the menu offers to
    // continue when it comes back.
    EXPECT_FALSE(record().get_newgame());
    EXPECT_FALSE(record().is_zombieking);
    EXPECT_EQ(menu_listeners(), 0u);  // the menu left with its scene
    EXPECT_TRUE(sdk_->requests.empty());

    world_->load_scene("menu_scene");
    frames_for_load();
    EXPECT_FALSE(shown("newgame_btn"));
    EXPECT_TRUE(shown("continue_btn"));
    EXPECT_EQ(text("day_text"), "1");
    // One again and not two: the new menu has subscribed and nothing of the first one is left.
    EXPECT_EQ(menu_listeners(), 1u);
}

TEST_F(MenuTest, ClearingARunningRecordShowsANewGameAtOnce) {
    write_running_record();
    ASSERT_TRUE(world_->load_scene_now("menu_scene"));
    EXPECT_TRUE(shown("continue_btn"));
    EXPECT_EQ(text("day_text"), "5");
    EXPECT_EQ(text("time_text"), "02:30");
    EXPECT_EQ(text("coin_text"), "9999");

    // No frame is run before the checks, so the labels have to be refreshed within this call.
    menu().clear_archivedata();
    expect_new_game_shown();
    // The old progress is gone; the refresh has already written the new game in its place.
    std::optional<ArchiveData_StoreData> saved = engine::from_json_text<ArchiveData_StoreData>(save_text());
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->cur_day, 1);
    EXPECT_EQ(saved->currentCoins, kInitialCoins);
    EXPECT_TRUE(saved->isnewgame);
    EXPECT_FALSE(world_->prefs().has_key("start"));
}

TEST_F(MenuTest, ClearDataWaitsForConfirmation) {
    write_running_record();
    ASSERT_TRUE(world_->load_scene_now("menu_scene"));
    // Kept as raw text, so even a rewrite with other contents in a single field would show after
    // the cancel.
    const std::string before = save_text();
    EXPECT_FALSE(shown("clear_confirm_panel"));

    click("clear_btn");
    EXPECT_TRUE(shown("clear_confirm_panel"));
    click("cancel_btn");
    EXPECT_FALSE(shown("clear_confirm_panel"));
    EXPECT_EQ(save_text(), before);
    EXPECT_TRUE(world_->prefs().has_key("start"));
    EXPECT_EQ(text("day_text"), "5");

    click("clear_btn");
    click("confirm_btn");
    EXPECT_FALSE(shown("clear_confirm_panel"));
    expect_new_game_shown();
    EXPECT_FALSE(world_->prefs().has_key("start"));
}

// The bonus panel announces "update_info" after paying out; the menu reads the record again.
TEST_F(MenuTest, RefreshShowsTheDayLengthAsTheDayClockDoes) {
    struct Case {
        int game_time;
        const char* shown;
    };
    // Loaded once for all cases: the same menu has to follow the record as it changes.
    ASSERT_TRUE(world_->load_scene_now("menu_scene"));
    // A day shorter than the first one is no day the game plays: it reads as the first day's length.
    for (Case c :
         {Case{90, "01:30"}, Case{5, "01:30"}, Case{119, "01:59"}, Case{600, "10:00"}, Case{605, "10:05"}, Case{754, "12:34"}}) {
        SCOPED_TRACE(c.game_time);
        ArchiveData_StoreData data = record().LoadData();
        data.game_time = c.game_time;
        // The coins change with each case because the time alone can't prove a refresh: 90 and 5
        // seconds both read 01:30, but the coins go from 900 to 50.
        data.currentCoins = c.game_time * 10;
        record().SaveData(data);
        // The record is saved first, since the event carries no values and the menu reads them
        // from the record.
        bus().InvokEvent(event_names::update_info);
        EXPECT_EQ(text("time_text"), c.shown);
        EXPECT_EQ(text("coin_text"), std::to_string(c.game_time * 10));
    }
}

// Store and boss run wait for the advert's answer, and go whatever it was.
TEST_F(MenuTest, AdvertRoutesLoadTheirSceneOnAnyAnswer) {
    struct Case {
        void (menu_control::*route)();
        const char* info;
        bool advert_closed;  // else it failed
        const char* scene;
        bool boss_run;
    };
    const Case cases[] = {
        {&menu_control::load_scene_store, "升级", true, "Store", false},
        {&menu_control::load_scene_store, "升级", false, "Store", false},
        {&menu_control::load_scene_zombieking, "", true, "game_play", true},
        {&menu_control::load_scene_zombieking, "", false, "game_play", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + (c.advert_closed ? ", closed" : ", failed"));
        // The fake outlives the pass, so old requests are dropped for the count of one below to
        // mean this pass's own.
        sdk_->requests.clear();
        ASSERT_TRUE(world_->load_scene_now("menu_scene"));
        // The record outlives the scene as well: without this, the flag set by the third case
        // would let the fourth pass even if its route set nothing.
        record().is_zombieking = false;

        (menu().*c.route)();
        // Long enough for a load to finish had one been asked for, so still being in the menu
        // means the route is waiting.
        frames_for_load();
        EXPECT_EQ(world_->active_scene(), "menu_scene");  // nothing happens before the answer
        ASSERT_EQ(sdk_->requests.size(), 1u);
        EXPECT_EQ(sdk_->requests[0].kind, FakeAdvertSdk::Request::Kind::Video);
        EXPECT_EQ(sdk_->requests[0].info, c.info);

        if (c.advert_closed)
            sdk_->requests[0].ekr->onAdClose();
        else
            sdk_->requests[0].ekr->onAdFail(3, "no fill");
        frame();  // the bridge hands the answer over
        // Two frames more than the bridge's own: one ends with the load, the next starts the
        // scene.
        frames_for_load();
        EXPECT_EQ(world_->active_scene(), c.scene);
        EXPECT_EQ(record().is_zombieking, c.boss_run);
    }

    // Back in the menu after a boss run, a normal start plays a normal day.
    ASSERT_TRUE(world_->load_scene_now("menu_scene"));
    // Loading the menu leaves the last boss run's flag standing; it is the normal start that takes
    // it off.
    ASSERT_TRUE(record().is_zombieking);
    menu().load_scene_normal();
    frames_for_load();
    EXPECT_EQ(world_->active_scene(), "game_play");
    EXPECT_FALSE(record().is_zombieking);
}

TEST_F(MenuTest, StoreBackButtonReturnsToTheMenuWithoutAnAdvert) {
    // Here the store opens first, so its accessor is the one the menu reads afterwards.
    ASSERT_TRUE(world_->load_scene_now("Store"));
    click("back_btn");
    frames_for_load();
    EXPECT_EQ(world_->active_scene(), "menu_scene");
    EXPECT_TRUE(sdk_->requests.empty());
    expect_new_game_shown();
}

TEST_F(MenuTest, SlidersShowAndStoreTheVolumes) {
    write_running_record();
    ASSERT_TRUE(world_->load_scene_now("menu_scene"));
    auto& bgm = *world_->find("bgm_slider")->get_component<engine::ui::Slider>();
    auto& sxf = *world_->find("sxf_slider")->get_component<engine::ui::Slider>();
    // The sliders take their positions from the record in this call.
    menu().updeta_audio_slider();
    EXPECT_FLOAT_EQ(bgm.value(), 0.3f);
    EXPECT_FLOAT_EQ(sxf.value(), 0.6f);

    bgm.set_value(0.8f);
    // Nothing is bound to the sliders in this scene, so moving one stores nothing until the
    // matching save call is made.
    menu().save_bgm_value();
    sxf.set_value(0.1f);
    menu().save_sfx_value();
    EXPECT_FLOAT_EQ(record().Get_bgm_volum(), 0.8f);
    EXPECT_FLOAT_EQ(record().Get_Vxf_volum(), 0.1f);
    // A saved volume must reach the audio manager too, not the record alone.
    EXPECT_FLOAT_EQ(Audio_Manager::Instance->BGM_volum, 0.8f);
    EXPECT_FLOAT_EQ(Audio_Manager::Instance->SXF_volum, 0.1f);
}
