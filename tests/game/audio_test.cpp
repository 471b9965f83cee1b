/*
 * Checks the music manager and the per-object effects player by reading back what a silent backend
 * recorded instead of listening. A test builds a scene with build(), lets its components start
 * with start_pending(), then starts music or plays cues and compares the recorded plays as text
 * lines. Volumes go from the stored record through the manager to its two sources, and the object
 * player takes the effects volume from the manager. run() moves the world's time forward in small
 * steps, so clip lengths, replays and pauses are measured in game time.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/silent_backend.h"
#include "engine/world/world.h"
#include "game/audio/audio_manager.h"
#include "game/audio/audio_player.h"
#include "game/progress/progress_accessor.h"
#include "support/game_fixture.h"

using engine::AudioSource;
using engine::SilentBackend;
using engine::World;

namespace {

// Only the length matters, as nothing is listened to: 0.5 s at 44100 samples a second gives 22050
// zero samples.
engine::AudioClip silence(std::string name, float seconds) {
    return {std::move(name), 44100, 1, std::vector<std::int16_t>(static_cast<std::size_t>(seconds * 44100))};
}

/// A kitchen's (or menu's) sound: the record, the manager with its two sources, and an object
/// player, in a world whose data folder is a fresh temporary directory.
class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // The process id and the test name keep tests that run side by side out of each other's
        // folder.
        dir_ = std::filesystem::temp_directory_path() / ("audio_test_" + std::to_string(::getpid()) + "_" + test);
        new_world();
    }
    void TearDown() override {
        // The world goes first, since the folder deleted next is its data folder.
        world_.reset();
        std::filesystem::remove_all(dir_);
    }

    /// A world with no scene yet and no save in its folder.
    void new_world() {
        test_support::reset_game_singletons();
        world_.reset();
        std::filesystem::remove_all(dir_);
        world_ = std::make_unique<World>(World::Options{.seed = 3, .data_dir = dir_.string(), .echo_log = false});
        // Only the first entry names std::pair, which fixes the type for the rest. The lengths
        // count: tests below rely on 2 s for 僵王Bgm, 3 s for 正常Bgm and no clip being longer than
        // that.
        for (auto [name, seconds] : {std::pair{"僵王Bgm", 2.0f},
                                     {"正常Bgm", 3.0f},
                                     {"商店Bgm", 1.5f},
                                     {"bgm", 1.0f},
                                     {"start", 0.5f},
                                     {"first", 0.5f},
                                     {"coin", 0.3f},
                                     {"drop", 0.3f},
                                     {"burst", 1.0f},
                                     {"eat_1", 0.3f},
                                     {"eat_2", 0.3f},
                                     {"eat_3", 0.3f}})
            world_->audio().add_clip(silence(name, seconds));
    }

    /// Builds the scene's sound objects, in the kitchen or not (`boss`: a boss day).
    void build(std::vector<std::string> music, bool kitchen, bool boss = false) {
        kitchen_ = kitchen;
        boss_ = boss;
        // Components are added before their fields are filled, so tests call start_pending() only
        // after build() has finished the wiring.
        World::ConstructionScope scope(*world_);
        record_ = &world_->create_object("archive").add_component<System_ArchiveData_StoreData>();

        engine::GameObject& audio = world_->create_object("Audio");
        manager_ = &audio.add_component<Audio_Manager>();
        manager_->Bgm_aduio = world_->create_object("bgm", &audio).add_component<AudioSource>();
        manager_->Vxf_audio = world_->create_object("vxf", &audio).add_component<AudioSource>();
        // Each name serves as both clip and cue, so a recorded play shows directly which music was
        // chosen.
        for (std::string& name : music) manager_->audio_items.push_back({name, name});
        manager_->audio_items.push_back({"start", "start"});

        engine::GameObject& customer = world_->create_object("customer");
        player_ = &customer.add_component<Audio_player>();
        player_->audipsouce = customer.add_component<AudioSource>();
        // The clip comes first and the cue name second: the last entry is a cue called "empty"
        // that has no clip.
        player_->audio_lists = {{"coin", "coin"}, {"drop", "drop"}, {"burst", "burst"}, {"", "empty"}};
        // Groups of one, three and no clips cover a forced choice, a real choice and nothing to
        // choose from.
        player_->audio_item_lsits = {{{"eat_2"}, "one"}, {{"eat_1", "eat_2", "eat_3"}, "eat"}, {{}, "none"}};
    }

    /// The scene's music starts, as the kitchen's day or another scene starts it.
    void start_music() {
        // boss_ counts only in the kitchen; elsewhere is_menu_scene on the manager makes the
        // choice.
        if (kitchen_)
            manager_->inite_day_audio(boss_);
        else
            manager_->inite_audio();
    }

    SilentBackend& recorder() { return *world_->audio().recorder(); }

    /// The plays the recorder saw since it was last cleared (volume changes left out).
    std::vector<SilentBackend::Event> play_events() {
        std::vector<SilentBackend::Event> out;
        for (const SilentBackend::Event& e : recorder().events())
            if (e.action == SilentBackend::Action::Play) out.push_back(e);
        return out;
    }

    /// What the recorder saw, as "play coin 0.50" lines.
    std::vector<std::string> plays() {
        std::vector<std::string> out;
        for (const SilentBackend::Event& e : play_events()) {
            char line[96];
            // Two decimals keep float noise out of the comparisons: 0.3f prints as 0.30.
            std::snprintf(line, sizeof line, "play %s %.2f", e.clip.c_str(), e.volume);
            out.push_back(line);
        }
        return out;
    }

    void run(float seconds) {
        // Rounded rather than cut off, because a product such as 1.9f * 10 may fall just under 19
        // and lose a step.
        for (int i = 0, n = static_cast<int>(std::lround(seconds * 10)); i < n; ++i) world_->step(0.1f);
    }

    std::size_t log_lines(std::string_view text) {
        const auto& lines = world_->log().lines();
        // Compares whole lines, so a longer line that merely contains the text is not counted.
        return static_cast<std::size_t>(std::count_if(lines.begin(), lines.end(), [&](const auto& l) { return l.text == text; }));
    }

    std::filesystem::path dir_;
    std::unique_ptr<World> world_;
    // The world owns these three objects; build() sets the pointers again, and they must not be
    // used between new_world() and the next build().
    System_ArchiveData_StoreData* record_ = nullptr;
    Audio_Manager* manager_ = nullptr;
    Audio_player* player_ = nullptr;
    bool kitchen_ = false;
    bool boss_ = false;
};

TEST_F(AudioTest, BossDayMusicLoopsOnGameTimeAndStandsStillWhilePaused) {
    build({"僵王Bgm", "正常Bgm", "商店Bgm"}, true, true);
    world_->start_pending();
    start_music();
    EXPECT_EQ(plays(), std::vector<std::string>{"play 僵王Bgm 1.00"});

    // 19 steps, one short of the 2 s clip, so the replay must not have come yet.
    run(1.9f);
    EXPECT_EQ(plays().size(), 1u);
    run(0.2f);  // the clip's 2 s of game time have passed
    EXPECT_EQ(plays().size(), 2u);

    world_->time().set_time_scale(0);
    // Ten seconds would hold five more plays of the 2 s clip if the replay ignored the time scale.
    run(10);
    EXPECT_EQ(plays().size(), 2u);
    world_->time().set_time_scale(1);
    // The second play began about 2.0 s in and 0.1 s of it had passed before the pause, so 2.1 s
    // more reaches the third at about 4.0 s, well before a fourth at 6.0 s.
    run(2.1f);
    EXPECT_EQ(plays(), std::vector<std::string>(3, "play 僵王Bgm 1.00"));
}

TEST_F(AudioTest, MusicDependsOnTheSceneAndFallsBackToTheStoreMusic) {
    struct Case {
        const char* what;
        std::vector<std::string> music;
        bool kitchen, boss, menu;
        const char* expected;
        // Whether a second play is expected within the run; the menu and store rows expect just
        // one.
        bool loops;
    };
    const std::vector<Case> cases = {
        {"ordinary day", {"僵王Bgm", "正常Bgm", "商店Bgm"}, true, false, false, "正常Bgm", true},
        {"boss day without its music", {"正常Bgm", "商店Bgm"}, true, true, false, "商店Bgm", true},
        {"ordinary day without its music", {"僵王Bgm", "商店Bgm"}, true, false, false, "商店Bgm", true},
        {"menu", {"bgm", "商店Bgm"}, false, false, true, "bgm", false},
        {"store", {"bgm", "商店Bgm"}, false, false, false, "商店Bgm", false},
        {"no music at all", {}, true, false, false, nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh world for each row, or the recorder would still hold the plays of the row
        // before.
        new_world();
        build(c.music, c.kitchen, c.boss);
        // Set after build(), which makes a new manager, and before anything starts, so the manager
        // never runs with the wrong scene kind.
        manager_->is_menu_scene = c.menu;
        world_->start_pending();
        start_music();
        run(3.1f);  // past every clip's length once
        std::vector<std::string> heard = plays();
        // With neither its own music nor the store's to fall back on, a scene stays silent.
        if (!c.expected) {
            EXPECT_TRUE(heard.empty());
            continue;
        }
        ASSERT_FALSE(heard.empty());
        EXPECT_EQ(heard.front(), std::string("play ") + c.expected + " 1.00");
        // 3.1 s holds two plays of the 3 s 正常Bgm but three of the 1.5 s 商店Bgm, so the check asks
        // for more than one and not for a fixed count.
        EXPECT_EQ(heard.size() > 1, c.loops) << heard.size() << " plays";
        EXPECT_TRUE(std::all_of(heard.begin(), heard.end(), [&](const std::string& l) { return l == heard.front(); }));
    }
}

TEST_F(AudioTest, PauseAndResumeAreEachLoggedOnceAndOnlyWhenTheyChangeSomething) {
    build({"正常Bgm"}, true);
    world_->start_pending();
    manager_->recover_bgm();  // not paused: nothing
    EXPECT_EQ(log_lines("pasue"), 0u);

    start_music();
    manager_->pause_bgm();
    manager_->pause_bgm();
    EXPECT_TRUE(manager_->is_pause);
    EXPECT_FALSE(manager_->Bgm_aduio->is_playing());
    // Pausing logs "play" and resuming logs "pasue"; the texts have to be matched exactly as the
    // manager writes them.
    EXPECT_EQ(log_lines("play"), 1u);

    // A replay that falls due while paused waits for the resume instead of restarting the music.
    run(4);
    // The 3 s clip's replay fell due within these 4 s, yet the play from start_music() is still
    // the only one.
    EXPECT_EQ(plays().size(), 1u);
    EXPECT_FALSE(manager_->Bgm_aduio->is_playing());

    manager_->recover_bgm();
    manager_->recover_bgm();
    EXPECT_FALSE(manager_->is_pause);
    EXPECT_EQ(log_lines("pasue"), 1u);
    EXPECT_TRUE(manager_->Bgm_aduio->is_playing());
}

TEST_F(AudioTest, VolumesComeFromTheRecordAndAreStoredBack) {
    build({"正常Bgm"}, true);
    world_->start_pending();
    // Stored before start_music(), so that the very first play is already at 0.25.
    record_->set_bgm_volum(0.25f);
    record_->set_Vxf_volum(0.75f);
    start_music();
    EXPECT_FLOAT_EQ(manager_->BGM_volum, 0.25f);
    EXPECT_FLOAT_EQ(manager_->SXF_volum, 0.75f);
    EXPECT_EQ(plays(), std::vector<std::string>{"play 正常Bgm 0.25"});

    manager_->change_BGM_Volum(0.5f);
    manager_->change_SXF_Volum(0.1f);
    // A change has to reach both the live source and the record, not just one of them.
    EXPECT_FLOAT_EQ(manager_->Bgm_aduio->volume(), 0.5f);
    EXPECT_FLOAT_EQ(manager_->Vxf_audio->volume(), 0.1f);
    EXPECT_FLOAT_EQ(record_->Get_bgm_volum(), 0.5f);
    EXPECT_FLOAT_EQ(record_->Get_Vxf_volum(), 0.1f);
}

TEST_F(AudioTest, SharedEffectsKeepTheEffectsVolume) {
    build({}, true);
    world_->start_pending();
    manager_->change_SXF_Volum(0.4f);
    manager_->play_vxf_aduio("start");
    manager_->play_vxf_aduio("start");
    EXPECT_FLOAT_EQ(manager_->Vxf_audio->volume(), 0.4f);
    manager_->change_SXF_Volum(0.2f);
    manager_->player_other_audio("start");
    manager_->play_vxf_aduio("no such cue");
    manager_->player_other_audio("no such cue");
    // The unknown cues add no line, and the last play at 0.20 shows that it follows the volume set
    // just before it.
    EXPECT_EQ(plays(), (std::vector<std::string>{"play start 0.40", "play start 0.40", "play start 0.20"}));

    // The solo cue waits for the shared source to fall quiet.
    recorder().clear_events();
    // "start" lasts 0.5 s, so 0.6 s lets the earlier plays end. The first solo call then finds the
    // source quiet, and the second, made with no time in between, is dropped.
    run(0.6f);
    manager_->play_solo_vxf_audio("start");
    manager_->play_solo_vxf_audio("start");
    manager_->play_solo_vxf_audio("no such cue");
    EXPECT_EQ(plays(), std::vector<std::string>{"play start 0.20"});
}

TEST_F(AudioTest, VariedVolumesStayNearTheEffectsVolume) {
    struct Case {
        float effects, low, high;
    };
    build({}, true);
    world_->start_pending();
    // In the middle the band is the volume plus or minus 0.1, so 0.5 gives 0.4 to 0.6. At 0.05 the
    // low end stops at 0, leaving 0 to 0.15, while at 1.0 the band is 0.8 to 1.0 and keeps its
    // full width of 0.2.
    for (Case c : {Case{1.0f, 0.8f, 1.0f}, Case{0.5f, 0.4f, 0.6f}, Case{0.05f, 0.0f, 0.15f}}) {
        SCOPED_TRACE(c.effects);
        // Written straight to the manager's field, so the player has to pick the new value up from
        // there when it plays.
        manager_->SXF_volum = c.effects;
        float lowest = 1, highest = 0;
        for (int i = 0; i < 200; ++i) {
            recorder().clear_events();
            player_->playe_audio_flow_volum("coin");
            ASSERT_EQ(play_events().size(), 1u);
            const float v = play_events().front().volume;
            lowest = std::min(lowest, v), highest = std::max(highest, v);
        }
        EXPECT_NEAR(player_->low_volum, c.low, 1e-6f);
        EXPECT_NEAR(player_->height_volum, c.high, 1e-6f);
        EXPECT_GE(lowest, c.low - 1e-6f);
        EXPECT_LE(highest, c.high + 1e-6f);
        // 200 plays must spread over more than half the band: more than 0.1 for the first two
        // cases and 0.075 for the last.
        EXPECT_GT(highest - lowest, (c.high - c.low) * 0.5f);  // it does vary
    }
}

TEST_F(AudioTest, ObjectPlayersFollowTheEffectsVolumeAndPlayTheirCues) {
    build({}, true);
    world_->start_pending();
    manager_->change_SXF_Volum(0.3f);
    player_->playe_audio("drop");  // heard, at the effects volume
    player_->playe_audio("no such cue");
    player_->playe_audio("empty");  // an entry without a clip
    EXPECT_EQ(plays(), std::vector<std::string>{"play drop 0.30"});
    EXPECT_FLOAT_EQ(player_->voluem, 0.3f);

    // A solo cue is not laid over this object's own sound; stopping frees the source.
    player_->playe_audio_solo("burst");
    // Both solo calls are refused: no time has passed since "drop" began, so the source is still
    // busy and the one play counted is "drop" itself. "burst" gets through only after
    // stop_cur_sxf(), as the second play.
    player_->playe_audio_solo("burst");
    EXPECT_EQ(plays().size(), 1u);
    player_->stop_cur_sxf();
    player_->playe_audio_solo("burst");
    EXPECT_EQ(plays().back(), "play burst 0.30");
    EXPECT_EQ(plays().size(), 2u);

    // The test twin plays without taking up a new effects volume.
    manager_->SXF_volum = 0.9f;
    player_->playe_audio_test("coin");
    // 0.30 is the volume the player took up earlier; following the manager would have given 0.90.
    EXPECT_EQ(plays().back(), "play coin 0.30");
}

TEST_F(AudioTest, RandomGroupsPlayOnlyTheirOwnClips) {
    build({}, true);
    world_->start_pending();
    std::vector<std::string> from_one, from_three;
    for (int i = 0; i < 30; ++i) {
        // The pairs hold pointers, so each clip heard is added to the outer lists and not to
        // copies.
        for (auto [group, heard] : {std::pair{"one", &from_one}, {"eat", &from_three}}) {
            recorder().clear_events();
            player_->playe_random_audio(group);
            ASSERT_EQ(play_events().size(), 1u);
            heard->push_back(play_events().front().clip);
        }
    }
    EXPECT_EQ(from_one, std::vector<std::string>(30, "eat_2"));
    // If the three clips are equally likely, 30 draws miss one of them only about once in 64,000
    // runs.
    for (const char* clip : {"eat_1", "eat_2", "eat_3"})
        EXPECT_GT(std::count(from_three.begin(), from_three.end(), clip), 0) << clip;
    EXPECT_EQ(from_three.size(), 30u);

    recorder().clear_events();
    player_->playe_random_audio("none");
    player_->playe_random_audio("no such group");
    // Looks at all events and not just plays, so an empty or unknown group may not even cause a
    // volume change.
    EXPECT_TRUE(recorder().events().empty());
}

}  // namespace
