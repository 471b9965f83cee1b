#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/silent_backend.h"
#include "engine/io/data_folder.h"
#include "engine/io/record.h"
#include "engine/ui/selectable.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/world/world.h"
#include "game/audio/audio_manager.h"
#include "game/core/event_manager.h"
#include "game/customers/zombie_manager.h"
#include "game/day/game_manager.h"
#include "game/input/input_manager.h"
#include "game/kitchen/equipment_manager.h"
#include "game/platform/fake_advert_sdk.h"
#include "game/platform/qv_ad.h"
#include "game/progress/progress_accessor.h"
#include "game/spawn/coin.h"
#include "game/spawn/pool_manager.h"
#include "support/game_fixture.h"

using engine::World;
using engine::ui::Text;

namespace {

using E = Equipment_Name;

StroeItemData item(Equipment_Name name, bool purchased, int level) {
    StroeItemData i;
    i.name = name;
    i.isPurchased = purchased;
    i.itemLevel = level;
    return i;
}

/// A kitchen scene with the day manager and the managers it talks to; a temp data folder holds
/// the record, and the record's accessor is made before the scene as the menu scene would.
class DayTest : public ::testing::Test {
protected:
    void SetUp() override {
        test_support::reset_game_singletons();

        const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        dir_ = std::filesystem::temp_directory_path() / ("day_test_" + std::to_string(::getpid()) + "_" + test);
        std::filesystem::remove_all(dir_);
        world_ = std::make_unique<World>(World::Options{.seed = 1, .data_dir = dir_.string(), .echo_log = false});
        for (const char* cue : {"wine", "time_end", "defend", "boss_wine"})
            world_->audio().add_clip(engine::AudioClip{cue, 44100, 1, std::vector<std::int16_t>(441)});

        {
            World::ConstructionScope scope(*world_);
            record_ = &world_->create_object("archive").add_component<System_ArchiveData_StoreData>();
            record_->initialCoins = 100;
        }
        world_->register_scene("game_play", [this](World& w) { build_kitchen(w); });
        world_->register_scene("menu_scene", [](World& w) { w.create_object("menu"); });
        world_->register_scene("Store", [](World& w) { w.create_object("store"); });
    }
    void TearDown() override {
        world_.reset();
        std::filesystem::remove_all(dir_);
    }

    void build_kitchen(World& w) {
        auto& managers = w.create_object("managers");
        managers.add_component<Zombie_Manager>();
        managers.add_component<Equipment_Manager>().Test_list = test_layout_;
        managers.add_component<Input_Manager>();
        auto& audio = managers.add_component<Audio_Manager>();
        audio.Vxf_audio = w.create_object("sfx").add_component<engine::AudioSource>();
        for (const char* cue : {"wine", "time_end", "defend", "boss_wine"}) audio.audio_items.push_back({cue, cue});
        if (with_bridge_) w.create_object("ad").add_component<QvAd>();

        auto text = [&w](const char* name, const char* shown = "") {
            auto& t = w.create_object(name).add_component<Text>();
            t.text = shown;
            return engine::Ref<Text>(t);
        };
        auto panel = [&w](const char* name) {
            auto& p = w.create_object(name);
            p.set_active(false);
            return engine::Ref<engine::GameObject>(p);
        };
        auto animator = [&w, this](const char* name, bool active = true) {
            auto& o = w.create_object(name);
            o.set_active(active);
            auto& a = o.add_component<engine::Animator>();
            a.controller = controller_;
            return engine::Ref<engine::Animator>(a);
        };

        auto& gm = w.create_object("day_manager").add_component<Game_Manager>();
        gm.is_test = is_test_;
        gm.extra_time_offer_seconds = 20;
        gm.time = text("time");
        gm.coin_text = text("coin_text", "0$");
        gm.end_coin_text = text("end_coin_text");
        gm.end_sum_coin_text = text("end_sum_coin_text");
        gm.end_consumer_text = text("end_consumer_text");
        gm.end_angry_text = text("end_angry_text");
        gm.end_coin_an = animator("end_coin_an");
        gm.double_button = w.create_object("double_button").add_component<engine::ui::Button>();
        gm.double_label = text("double_label", "双倍收入");
        gm.double_advert_mark = &w.create_object("double_advert_mark");
        gm.doubled_note = "doubled";
        gm.nothing_to_double_note = "nothing to double";
        gm.ad_refused_note = "no reward";
        auto& more = w.create_object("add_time_button");
        more.set_active(false);
        more.add_component<engine::ui::Button>();
        gm.add_time_button = &more;
        gm.add_time_label = text("add_time_label", "+60");
        gm.add_time_advert_mark = &w.create_object("add_time_advert_mark");
        gm.extra_time_used_note = "used";
        gm.wine_coin_text = text("wine_coin_text");
        gm.wine_sum_coin_text = text("wine_sum_coin_text");
        gm.wine_day_text = text("wine_day_text");
        gm.day = text("day", "scene");
        gm.pause_panel = panel("pause_panel");
        gm.end_panel = panel("end_panel");
        gm.end_title = &w.create_object("end_title");
        gm.boss_lost_title = panel("boss_lost_title");
        gm.wine_panel = panel("wine_panel");
        gm.coin_text_an = animator("coin_an");
        gm.clock_anim = animator("clock_an");
        gm.start_an = animator("banner", false);
        auto& sliders = w.create_object("sliders");
        gm.vxf_slider = sliders.add_component<engine::ui::Slider>();
        gm.bgm_slider = w.create_object("bgm_slider").add_component<engine::ui::Slider>();
    }

    /// Lets the application run before the kitchen opens, as the menu would.
    void run_app_for(float seconds) { world_->step(seconds); }
    Game_Manager& open_kitchen() {
        EXPECT_TRUE(world_->load_scene_now("game_play"));
        return *Game_Manager::Instance;
    }
    /// Frames of a whole second each: one clock tick apiece.
    void seconds(int n) {
        for (int i = 0; i < n; ++i) world_->step(1.0f);
    }
    void write_save(const ArchiveData_StoreData& data) {
        ASSERT_TRUE(world_->data().write(System_ArchiveData_StoreData::saveFileName_StoreData, engine::to_json_text(data)));
    }
    ArchiveData_StoreData stored() { return record_->LoadData(); }
    std::string text_of(const char* name) { return world_->find(name)->get_component<Text>()->text; }
    bool shown(const char* name) { return world_->find_path(name)->active_self(); }
    std::vector<std::string> played() {
        std::vector<std::string> clips;
        for (const auto& e : world_->audio().recorder()->events())
            if (e.action == engine::SilentBackend::Action::Play) clips.push_back(e.clip);
        return clips;
    }
    /// Ends the day at its next tick.
    void end_day(Game_Manager& gm) {
        gm.game_time = 1;
        seconds(1);
        ASSERT_TRUE(gm.is_over);
    }

    std::filesystem::path dir_;
    std::unique_ptr<World> world_;
    System_ArchiveData_StoreData* record_ = nullptr;
    std::shared_ptr<engine::AnimatorController> controller_ =
        std::make_shared<engine::AnimatorController>(engine::AnimatorController{
            .parameters = {{"flow", engine::ParameterKind::Bool},
                           {"punch", engine::ParameterKind::Trigger},
                           {"start", engine::ParameterKind::Trigger}},
            .states = {{"idle"}},
        });
    std::vector<Equipment_Data> test_layout_;
    bool is_test_ = false;
    bool with_bridge_ = false;
};

}  // namespace

TEST_F(DayTest, FirstDayTicksFromItsFirstFrameAndEndsWithTheResult) {
    world_->time().set_target_frame_rate(60);
    run_app_for(1.5f);
    Game_Manager& gm = open_kitchen();
    EXPECT_EQ(world_->time().target_frame_rate(), 90);
    EXPECT_EQ(gm.cur_day, 1);
    EXPECT_EQ(text_of("day"), "1");
    EXPECT_EQ(gm.game_time, 90);
    EXPECT_EQ(text_of("time"), "01:30");  // the day's length, under the opening banner
    EXPECT_TRUE(shown("banner"));
    EXPECT_TRUE(gm.start_an->get_bool("start"));
    // A new game owns nothing yet: only the slots every kitchen has are placed.
    const std::vector<Equipment_Data> always{{E::卷心菜槽, 1}, {E::玉米槽, 1}, {E::玉米饼槽, 1}};
    EXPECT_EQ(Equipment_Manager::Instance->Test_list, always);
    EXPECT_EQ(Zombie_Manager::Instance->Spwan_CD, 10.0f);
    EXPECT_EQ(Zombie_Manager::Instance->max_counter_Count, 3);
    EXPECT_FALSE(Zombie_Manager::Instance->is_event_zombie);

    world_->step(1 / 90.0f);
    EXPECT_EQ(text_of("time"), "01:29");
    gm.update_coin(25);
    EXPECT_EQ(text_of("coin_text"), "25$");
    EXPECT_TRUE(gm.coin_text_an->get_bool("punch"));
    gm.add_consumer();
    gm.add_consumer();
    gm.add_angry_customer();

    seconds(88);
    EXPECT_EQ(text_of("time"), "00:01");
    EXPECT_FALSE(gm.is_over);
    seconds(1);  // the 90th tick
    EXPECT_EQ(text_of("time"), "00:00");
    EXPECT_TRUE(gm.is_over);
    EXPECT_TRUE(gm.is_end);
    EXPECT_TRUE(Input_Manager::Instance->dont_input);
    EXPECT_EQ(world_->time().time_scale(), 0.0f);
    EXPECT_TRUE(Audio_Manager::Instance->is_pause);
    EXPECT_EQ(played(), std::vector<std::string>{"wine"});
    EXPECT_TRUE(shown("end_panel"));
    EXPECT_FALSE(shown("wine_panel"));
    EXPECT_TRUE(shown("end_title"));
    EXPECT_FALSE(shown("boss_lost_title"));
    EXPECT_EQ(text_of("end_coin_text"), "25");
    EXPECT_EQ(text_of("end_sum_coin_text"), "125");
    EXPECT_EQ(text_of("end_consumer_text"), "2");
    EXPECT_EQ(text_of("end_angry_text"), "1");

    const ArchiveData_StoreData after = stored();
    EXPECT_EQ(after.cur_day, 2);
    EXPECT_EQ(after.game_time, 120);
    EXPECT_EQ(after.currentCoins, 125);
    EXPECT_EQ(after.zombie_king_clock, 29);

    // Time stands still on the panel, and a second end changes nothing.
    seconds(5);
    gm.game_over(false, 0);
    EXPECT_EQ(gm.game_time, 0);
    EXPECT_EQ(stored().cur_day, 2);
    EXPECT_EQ(stored().currentCoins, 125);
}

// A coin swept just before the end lands in the takings in the same frame as the day end, after
// the record has banked them: it is banked too, and the panel shows it, so what the panel shows
// as takings is always what the balance gained.
TEST_F(DayTest, ACoinArrivingInTheDaysLastFrameIsShownAndBanked) {
    run_app_for(1.5f);
    Game_Manager& gm = open_kitchen();
    gm.update_coin(20);
    Coin& coin = world_->create_object("coin").add_component<Coin>();
    coin.is_ying = false;  // gold, worth 2
    coin.can_Get = true;
    coin.Get_To_UI();  // a one-second flight: it arrives in the frame of the last tick
    gm.game_time = 1;
    seconds(1);
    ASSERT_TRUE(gm.is_over);
    EXPECT_EQ(gm.coin_count, 22);
    EXPECT_EQ(text_of("end_coin_text"), "22");
    EXPECT_EQ(text_of("end_sum_coin_text"), "122");
    EXPECT_EQ(stored().currentCoins, 122);
    EXPECT_EQ(stored().cur_day, 2);

    gm.DaboCoin();
    EXPECT_EQ(text_of("end_coin_text"), "44");
    EXPECT_EQ(stored().currentCoins, 144);
}

// The last day there is stays the last: the day after it would wrap around to a negative one.
TEST_F(DayTest, TheLastDayThereIsIsFollowedByItself) {
    ArchiveData_StoreData data = stored();
    data.cur_day = std::numeric_limits<int>::max();
    data.game_time = 100;
    write_save(data);
    run_app_for(1.5f);
    Game_Manager& gm = open_kitchen();
    EXPECT_EQ(text_of("day"), "2147483647");
    end_day(gm);
    EXPECT_EQ(stored().cur_day, std::numeric_limits<int>::max());
    EXPECT_EQ(stored().game_time, 101);
}

TEST_F(DayTest, ClockShowsMinutesAndSeconds) {
    Game_Manager& gm = open_kitchen();
    struct Case {
        int seconds;
        const char* shown;
    };
    for (Case c :
         {Case{600, "10:00"}, Case{599, "09:59"}, Case{90, "01:30"}, Case{59, "00:59"}, Case{5, "00:05"}, Case{0, "00:00"}}) {
        gm.game_time = c.seconds;
        gm.update_time();
        EXPECT_EQ(text_of("time"), c.shown) << c.seconds;
    }
}

TEST_F(DayTest, LastTenSecondsSetFlowAndExtraTimeKeepsIt) {
    Game_Manager& gm = open_kitchen();
    gm.game_time = 12;
    seconds(1);
    EXPECT_EQ(gm.game_time, 11);
    EXPECT_FALSE(gm.clock_anim->get_bool("flow"));
    seconds(1);
    EXPECT_EQ(gm.game_time, 10);
    EXPECT_TRUE(gm.clock_anim->get_bool("flow"));

    gm.AddTime();  // no advert SDK: granted at once
    EXPECT_EQ(gm.game_time, 70);
    seconds(1);
    EXPECT_EQ(text_of("time"), "01:09");
    EXPECT_TRUE(gm.clock_anim->get_bool("flow"));
}

// Extra time is offered once a day, and one advert grants it at most once, however often the SDK
// says its advert closed: a press asks, and whatever the answer the button is spent and says so.
TEST_F(DayTest, ExtraTimeIsAskedForOnceADayAndGrantedAtMostOnce) {
    struct Case {
        const char* name;
        bool granted;
        int clock_after;
        const char* says;
    };
    const Case cases[] = {
        {"closed twice", true, 75, "used"},
        {"the advert failed", false, 15, "no reward"},
    };
    with_bridge_ = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world_->time().set_time_scale(1);  // as every way out of an ended day does
        Game_Manager& gm = open_kitchen();
        auto sdk = std::make_shared<FakeAdvertSdk>();
        QvAd::ins->sdk = sdk;
        gm.game_time = 15;
        gm.last_time = world_->time().time();  // no tick of the clock in the frames below
        world_->step(1 / 90.0f);
        engine::ui::Button& button = *gm.add_time_button->get_component<engine::ui::Button>();
        EXPECT_TRUE(gm.add_time_button->active_self());
        EXPECT_TRUE(button.interactable);

        gm.AddTime();
        gm.AddTime();  // pressed again while its advert plays: no second advert
        ASSERT_EQ(sdk->requests.size(), 1u);
        EXPECT_FALSE(button.interactable);
        for (int answer = 0; answer < 2; ++answer) {
            if (c.granted)
                sdk->requests[0].ekr->onAdClose();
            else
                sdk->requests[0].ekr->onAdFail(-1, "no fill");
            world_->step(1 / 90.0f);
        }
        EXPECT_EQ(gm.game_time, c.clock_after);
        EXPECT_EQ(text_of("add_time_label"), c.says);
        EXPECT_FALSE(button.interactable);
        EXPECT_FALSE(gm.add_time_advert_mark->active_self());
        EXPECT_TRUE(gm.add_time_button->active_self());  // it stays, spent, to say so

        gm.game_time = 12;
        gm.AddTime();
        EXPECT_EQ(sdk->requests.size(), 1u);
        EXPECT_EQ(gm.game_time, 12);
        end_day(gm);
        world_->step(1 / 90.0f);
        EXPECT_FALSE(gm.add_time_button->active_self());
    }
}

// A call into the advert SDK that fails (a broken Java bridge) is answered no: the pause, the next
// day and the restart go on, and only the rewards are withheld.
// Off Android no SDK is attached and every request is granted at once: the buttons must not
// promise an advert there. With an SDK the marks show on the buttons as they come up.
TEST_F(DayTest, TheAdvertMarksShowOnlyWhereAnAdvertWillPlay) {
    with_bridge_ = true;
    for (const bool sdk_attached : {false, true}) {
        SCOPED_TRACE(sdk_attached ? "with an advert SDK" : "without one");
        world_->time().set_time_scale(1);
        Game_Manager& gm = open_kitchen();
        if (sdk_attached) QvAd::ins->sdk = std::make_shared<FakeAdvertSdk>();
        EXPECT_EQ(QvAd::plays_adverts(), sdk_attached);
        gm.game_time = 15;
        gm.last_time = world_->time().time();
        world_->step(1 / 90.0f);
        ASSERT_TRUE(gm.add_time_button->active_self());
        EXPECT_EQ(gm.add_time_advert_mark->active_self(), sdk_attached);
        end_day(gm);
        EXPECT_TRUE(shown("end_panel"));
        EXPECT_EQ(gm.double_advert_mark->active_self(), sdk_attached);
    }
    QvAd::ins->isOpen = false;  // adverts switched off: granted at once, as off Android
    EXPECT_FALSE(QvAd::plays_adverts());
}

TEST_F(DayTest, AFailedAdvertCallStillPausesAndMovesOnButGrantsNoReward) {
    struct Case {
        const char* route;
        void (Game_Manager::*press)();
    };
    with_bridge_ = true;
    for (Case c : {Case{"next day", &Game_Manager::load_game_scene_next}, Case{"restart", &Game_Manager::load_game_scene}}) {
        SCOPED_TRACE(c.route);
        record_->clear_data();
        Game_Manager& gm = open_kitchen();
        auto sdk = std::make_shared<FakeAdvertSdk>();
        sdk->fail_with = "java.lang.ClassNotFoundException: com.qvboot.boot.QvActivity";
        QvAd::ins->sdk = sdk;

        gm.pause_game();
        EXPECT_TRUE(shown("pause_panel"));
        EXPECT_EQ(world_->time().time_scale(), 0.0f);
        EXPECT_EQ(QvAd::ins->Info, sdk->fail_with);  // the hint still tells what went wrong
        gm.recover_game();

        gm.game_time = 15;
        gm.AddTime();
        EXPECT_EQ(gm.game_time, 15);
        EXPECT_EQ(text_of("add_time_label"), "no reward");

        gm.update_coin(40);
        end_day(gm);
        gm.DaboCoin();
        EXPECT_EQ(stored().currentCoins, 140);
        EXPECT_EQ(text_of("double_label"), "no reward");

        (gm.*c.press)();
        world_->step(0.1f);  // the load happens at the end of this frame
        world_->start_pending();
        EXPECT_EQ(world_->active_scene(), "game_play");
        EXPECT_FALSE(Game_Manager::Instance->is_over);  // a new day
        EXPECT_EQ(Game_Manager::Instance->cur_day, 2);
        EXPECT_EQ(world_->time().time_scale(), 1.0f);
    }
}

// The boss's last order is served: the clock no longer ends the day (the boss's win sequence
// does), but until that panel is up the day still pauses, by the button, the back key and a lost
// focus.
TEST_F(DayTest, BossOrderCompleteLetsTheClockRunOutWithoutEndingTheDayAndStillPauses) {
    with_bridge_ = true;
    Game_Manager& gm = open_kitchen();
    gm.is_end = true;
    gm.game_time = 2;
    seconds(4);
    EXPECT_EQ(gm.game_time, 0);
    EXPECT_EQ(text_of("time"), "00:00");
    EXPECT_FALSE(gm.is_over);
    EXPECT_EQ(world_->time().time_scale(), 1.0f);
    EXPECT_EQ(stored().cur_day, 1);

    gm.pause_game();
    EXPECT_TRUE(shown("pause_panel"));
    EXPECT_EQ(world_->time().time_scale(), 0.0f);
    gm.answer_back();
    EXPECT_FALSE(shown("pause_panel"));
    EXPECT_EQ(world_->time().time_scale(), 1.0f);
    gm.answer_back();
    EXPECT_TRUE(shown("pause_panel"));
    gm.recover_game();
    gm.answer_app_leaving();
    EXPECT_TRUE(shown("pause_panel"));
    EXPECT_EQ(world_->time().time_scale(), 0.0f);
    EXPECT_EQ(stored().cur_day, 1);
}

TEST_F(DayTest, DoubleTakingsPaysOncePerDayEnd) {
    Game_Manager& gm = open_kitchen();
    gm.update_coin(40);
    gm.DaboCoin();  // before the day end there is nothing to double
    EXPECT_EQ(gm.coin_count, 40);
    EXPECT_EQ(stored().currentCoins, 100);
    EXPECT_TRUE(gm.double_button->interactable);

    end_day(gm);
    EXPECT_EQ(text_of("end_sum_coin_text"), "140");
    EXPECT_FALSE(gm.end_coin_an->get_bool("punch"));
    gm.DaboCoin();
    EXPECT_EQ(stored().currentCoins, 180);
    EXPECT_EQ(text_of("end_sum_coin_text"), "180");
    EXPECT_EQ(text_of("end_coin_text"), "80");
    EXPECT_EQ(text_of("coin_text"), "80$");          // the kitchen's counter shows what was banked
    EXPECT_TRUE(gm.end_coin_an->get_bool("punch"));  // the takings punch as they double

    gm.DaboCoin();
    EXPECT_EQ(stored().currentCoins, 180);
    EXPECT_EQ(gm.coin_count, 80);
    EXPECT_EQ(text_of("end_coin_text"), "80");
}

// Whatever the advert answers, the button answers too: it is spent and says how it went.
TEST_F(DayTest, TheDoubleButtonIsSpentAndSaysWhyOnceItsAdvertHasAnswered) {
    struct Case {
        const char* name;
        int takings;
        bool granted;
        const char* says;
        int balance;
    };
    const Case cases[] = {
        {"doubled", 40, true, "doubled", 180},
        {"no takings to double", 0, true, "nothing to double", 100},
        {"the advert granted nothing", 40, false, "no reward", 140},
    };
    with_bridge_ = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world_->data().remove(System_ArchiveData_StoreData::saveFileName_StoreData);  // a new game: 100 coins
        Game_Manager& gm = open_kitchen();
        auto sdk = std::make_shared<FakeAdvertSdk>();
        QvAd::ins->sdk = sdk;
        gm.update_coin(c.takings);
        end_day(gm);

        gm.DaboCoin();
        ASSERT_EQ(sdk->requests.size(), 1u);
        EXPECT_TRUE(gm.double_button->interactable);  // the advert has not answered yet
        if (c.granted)
            sdk->requests[0].ekr->onAdClose();
        else
            sdk->requests[0].ekr->onAdFail(-1, "no fill");
        world_->step(1 / 90.0f);  // the answer reaches the game at the bridge's next frame

        EXPECT_EQ(text_of("double_label"), c.says);
        EXPECT_FALSE(gm.double_button->interactable);
        EXPECT_FALSE(gm.double_advert_mark->active_self());
        EXPECT_EQ(stored().currentCoins, c.balance);
    }
}

TEST_F(DayTest, PauseWithAdvertsAnsweredAtOnce) {
    with_bridge_ = true;
    record_->set_bgm_volum(0.25f);
    record_->set_Vxf_volum(0.5f);
    Game_Manager& gm = open_kitchen();

    gm.pause_game();
    EXPECT_EQ(QvAd::ins->Info, "ShowVideoAd  暂停");
    EXPECT_EQ(world_->time().time_scale(), 0.0f);
    EXPECT_TRUE(Input_Manager::Instance->dont_input);
    EXPECT_TRUE(Audio_Manager::Instance->is_pause);
    EXPECT_TRUE(shown("pause_panel"));
    EXPECT_EQ(gm.vxf_slider->value(), 0.5f);
    EXPECT_EQ(gm.bgm_slider->value(), 0.25f);

    gm.recover_game();
    EXPECT_EQ(world_->time().time_scale(), 1.0f);
    EXPECT_FALSE(Input_Manager::Instance->dont_input);
    EXPECT_FALSE(Audio_Manager::Instance->is_pause);
    EXPECT_FALSE(shown("pause_panel"));

    end_day(gm);
    gm.pause_game();  // after the day end: nothing
    EXPECT_FALSE(shown("pause_panel"));
}

TEST_F(DayTest, BossRunPlacesEverySideStationAndLasts420Seconds) {
    ArchiveData_StoreData save;
    save.shopItems = {item(E::Bromm, true, 0), item(E::豌豆槽, true, 2), item(E::饮料机, true, 2), item(E::大蒜, false, 0),
                      item(E::辣椒, true, 1)};
    save.cur_day = 3;
    save.game_time = 120;
    save.zombie_king_clock = 30;
    write_save(save);
    record_->is_zombieking = true;

    Game_Manager& gm = open_kitchen();
    const std::vector<Equipment_Data> placed{{E::Bromm, 1},    {E::豌豆槽, 3},   {E::饮料机, 2},
                                             {E::辣椒, 1},     {E::卷心菜槽, 1}, {E::玉米槽, 1},
                                             {E::玉米饼槽, 1}, {E::大蒜, 1},     {E::阳光菇烤架, 1}};
    EXPECT_EQ(gm.equip_data_list, placed);
    EXPECT_EQ(Equipment_Manager::Instance->Test_list, placed);
    EXPECT_EQ(gm.game_time, 420);
    EXPECT_EQ(text_of("time"), "07:00");
    EXPECT_TRUE(Zombie_Manager::Instance->is_zombie_king);
    EXPECT_TRUE(Zombie_Manager::Instance->is_event_zombie);
    EXPECT_TRUE(world_->log().contains("zombie_time"));
    EXPECT_TRUE(world_->log().contains("zombieking"));

    end_day(gm);
    EXPECT_EQ(played(), (std::vector<std::string>{"time_end", "defend"}));
    EXPECT_EQ(stored().zombie_king_clock, 34);  // lowered by the day, then 5 for the boss
    // The boss's day was lost: its panel says so instead of the ordinary title.
    EXPECT_TRUE(shown("end_panel"));
    EXPECT_TRUE(shown("boss_lost_title"));
    EXPECT_FALSE(shown("end_title"));
}

TEST_F(DayTest, EverySceneRouteAfterTheDayEndPlaysTheDaySteppedOnce) {
    struct Case {
        const char* route;
        void (Game_Manager::*press)();
        const char* scene;
    };
    for (Case c :
         {Case{"next day", &Game_Manager::load_game_scene_next, "game_play"},
          Case{"restart", &Game_Manager::load_game_scene, "game_play"},
          Case{"menu", &Game_Manager::load_menu_scene, "menu_scene"}, Case{"store", &Game_Manager::load_shop_scene, "Store"}}) {
        SCOPED_TRACE(c.route);
        record_->clear_data();
        Game_Manager& gm = open_kitchen();
        end_day(gm);
        PoolManager::instatnce().PushObj(world_->create_object("coin"), "coin");
        ASSERT_FALSE(PoolManager::instatnce().PoolDic.empty());

        (gm.*c.press)();
        EXPECT_EQ(world_->time().time_scale(), 1.0f);
        EXPECT_TRUE(PoolManager::instatnce().PoolDic.empty());
        world_->step(0.1f);  // the load happens at the end of this frame
        world_->start_pending();
        EXPECT_EQ(world_->active_scene(), c.scene);
        const ArchiveData_StoreData after = stored();
        EXPECT_EQ(after.cur_day, 2);
        EXPECT_EQ(after.game_time, 120);
        EXPECT_EQ(after.zombie_king_clock, 29);
        if (std::string(c.scene) == "game_play") {
            EXPECT_EQ(Game_Manager::Instance->cur_day, 2);
            EXPECT_EQ(Game_Manager::Instance->game_time, 120);
        }
    }
}

TEST_F(DayTest, DayTextThatIsNoWholeNumberEndsTheDayPlayed) {
    struct Case {
        const char* shown;
        int next_day;
    };
    for (Case c : {Case{"第一天", 2}, Case{"", 2}, Case{"7", 8}, Case{" 7 ", 8}}) {
        SCOPED_TRACE(c.shown);
        record_->clear_data();
        Game_Manager& gm = open_kitchen();
        gm.day->text = c.shown;
        end_day(gm);
        EXPECT_EQ(stored().cur_day, c.next_day);
    }
}

TEST_F(DayTest, TestSceneUsesItsOwnLayoutAndLeavesTheRecordUnread) {
    is_test_ = true;
    test_layout_ = {{E::辣椒, 2}, {E::烤盘, 1}};
    record_->is_zombieking = true;
    Game_Manager& gm = open_kitchen();
    EXPECT_EQ(Equipment_Manager::Instance->Test_list, test_layout_);
    EXPECT_TRUE(gm.equip_data_list.empty());
    EXPECT_EQ(gm.game_time, 600);
    EXPECT_EQ(gm.cur_day, 0);
    EXPECT_EQ(text_of("day"), "scene");
    EXPECT_FALSE(Zombie_Manager::Instance->is_zombie_king);  // no boss decision in a test scene
    EXPECT_TRUE(shown("banner"));
}

TEST_F(DayTest, BeatenBossShowsTheVictoryPanel) {
    record_->is_zombieking = true;
    Game_Manager& gm = open_kitchen();
    gm.update_coin(30);
    gm.game_over(true, 5);
    EXPECT_TRUE(gm.is_over);
    EXPECT_TRUE(gm.is_end);
    EXPECT_TRUE(Input_Manager::Instance->dont_input);
    EXPECT_EQ(world_->time().time_scale(), 0.0f);
    EXPECT_TRUE(shown("wine_panel"));
    EXPECT_FALSE(shown("end_panel"));
    EXPECT_EQ(played(), std::vector<std::string>{"boss_wine"});
    EXPECT_EQ(text_of("wine_coin_text"), "30");
    EXPECT_EQ(text_of("wine_sum_coin_text"), "130");
    EXPECT_EQ(text_of("wine_day_text"), "1");
    const ArchiveData_StoreData after = stored();
    EXPECT_EQ(after.cur_day, 2);
    EXPECT_EQ(after.zombie_king_clock, 34);
}

TEST_F(DayTest, DayRunsWithEverySceneReferenceLeftOut) {
    world_->register_scene("bare", [](World& w) { w.create_object("day_manager").add_component<Game_Manager>(); });
    ASSERT_TRUE(world_->load_scene_now("bare"));
    Game_Manager& gm = *Game_Manager::Instance;
    EXPECT_EQ(gm.game_time, 90);
    gm.update_coin(5);
    gm.pause_game();
    gm.recover_game();
    gm.AddTime();
    EXPECT_EQ(gm.game_time, 150);
    seconds(150);
    EXPECT_TRUE(gm.is_over);
    gm.DaboCoin();
    EXPECT_EQ(stored().currentCoins, 110);
    EXPECT_EQ(stored().cur_day, 2);
}
