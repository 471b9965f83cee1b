#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/silent_backend.h"
#include "engine/io/preferences.h"
#include "engine/world/world.h"
#include "game/audio/audio_manager.h"
#include "game/progress/progress_accessor.h"
#include "game/spawn/spawn_manager.h"
#include "support/game_fixture.h"

using engine::World;

namespace {

/// Opens the kitchen's sound objects and the spawn manager, as a kitchen scene does, in worlds
/// that share one data folder (one device). No day manager: the audio manager is not set up.
class SpawnStartTest : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        dir_ = std::filesystem::temp_directory_path() / ("spawn_start_test_" + std::to_string(::getpid()) + "_" + test);
        std::filesystem::remove_all(dir_);
    }
    void TearDown() override {
        world_.reset();
        std::filesystem::remove_all(dir_);
    }

    /// The plays of the kitchen's first frame, as "clip volume" pairs.
    std::vector<std::pair<std::string, float>> open_kitchen(float stored_effects_volume) {
        test_support::reset_game_singletons();
        world_.reset();
        world_ = std::make_unique<World>(World::Options{.seed = 1, .data_dir = dir_.string(), .echo_log = false});
        for (const char* cue : {"start", "first"}) world_->audio().add_clip({cue, 44100, 1, std::vector<std::int16_t>(22050)});
        {
            World::ConstructionScope scope(*world_);
            // The spawn manager comes first in the scene, yet its cue must follow the settings.
            world_->create_object("Spawn").add_component<Spawn_Manager>();
            world_->create_object("archive").add_component<System_ArchiveData_StoreData>();
            engine::GameObject& audio = world_->create_object("Audio");
            auto& manager = audio.add_component<Audio_Manager>();
            manager.Vxf_audio = audio.add_component<engine::AudioSource>();
            manager.audio_items = {{"start", "start"}, {"first", "first"}};
        }
        System_ArchiveData_StoreData::Instance()->set_Vxf_volum(stored_effects_volume);
        world_->step(0.01f);

        std::vector<std::pair<std::string, float>> plays;
        for (const auto& e : world_->audio().recorder()->events())
            if (e.action == engine::SilentBackend::Action::Play) plays.emplace_back(e.clip, e.volume);
        return plays;
    }

    std::filesystem::path dir_;
    std::unique_ptr<World> world_;
};

TEST_F(SpawnStartTest, FirstKitchenEverPlaysStartThenEveryLaterOneFirst) {
    using Plays = std::vector<std::pair<std::string, float>>;
    EXPECT_EQ(open_kitchen(0.5f), (Plays{{"start", 0.5f}}));
    EXPECT_EQ(world_->prefs().get_int("start", 0), 1);
    EXPECT_EQ(open_kitchen(0.25f), (Plays{{"first", 0.25f}}));
    EXPECT_EQ(open_kitchen(1.0f), (Plays{{"first", 1.0f}}));

    // Clearing the saved data (all preference keys) makes the next kitchen a first one again.
    world_->prefs().delete_all();
    EXPECT_EQ(open_kitchen(1.0f), (Plays{{"start", 1.0f}}));
}

}  // namespace
