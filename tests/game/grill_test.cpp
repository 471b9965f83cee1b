/*
 * Checks how finished shawarmas cook, burn, freeze, catch fire and leave the grill, with a real
 * assembly line feeding the grill's three cook slots. `roll` takes a wrap through the line until
 * it is completed, and `on_slot` then waits for the shawarma to land on the slot the test expects.
 * The tests move time on and read the shawarma's state beside the grill's slot list, its list of
 * sizzling shawarmas and its sound. Drags are played by calling `Drag_Moth` and then `Up_Trigger`
 * on the shawarma itself.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/world/world.h"
#include "game/audio/audio_player.h"
#include "game/core/event_manager.h"
#include "game/customers/zombie_manager.h"
#include "game/input/input_contol.h"
#include "game/kitchen/com_shawema.h"
#include "game/kitchen/equipment_cook_slot.h"
#include "game/kitchen/equipment_manager.h"
#include "game/kitchen/shawema.h"
#include "game/kitchen/shawema_manager.h"
#include "game/kitchen/sprite_effects.h"
#include "game/serving/food_info.h"
#include "game/spawn/pool_manager.h"
#include "game/spawn/spawn_manager.h"
#include "support/game_fixture.h"

using engine::GameObject;
using engine::Vec3;
using engine::World;

namespace {

constexpr float kFrame = 1.0f / 90;
/// T: grilled after T² = 9 s on the grill, burnt after 18 s.
constexpr float kHitTime = 3;
// The landing test wants this y exactly but allows x to differ by up to 0.5.
const Vec3 kBin{2.04f, -4.96f, 0};

/// A kitchen with the grill placed: completed shawarmas go onto its three cook slots.
class GrillTest : public ::testing::Test {
protected:
    void SetUp() override {
        test_support::reset_game_singletons();
        world_ = std::make_unique<World>(World::Options{.seed = 9, .data_dir = {}, .echo_log = false});
        World& w = *world_;
        // The samples are all zero: the tests ask whether the grill's sound is playing, never what
        // it sounds like, and no sound file is needed.
        w.audio().add_clip(engine::AudioClip{"burst", 1000, 1, std::vector<std::int16_t>(60000)});
        {
            World::ConstructionScope scope(w);
            GameObject& managers = w.create_object("managers");
            managers.add_component<Zombie_Manager>();
            equipment_ = &managers.add_component<Equipment_Manager>();
            spawner_ = &managers.add_component<Spawn_Manager>();
            line_ = &managers.add_component<Shawema_Manager>();
            line_->shawema_target = &w.create_object("assembly_spot");
            line_->shawema_target->set_position({0, -3, 0});
            line_->shawema_obj = &w.create_template("wrap").add_component<shawema>();
            GameObject& bin = w.create_object("bin");
            bin.set_position(kBin);
            line_->comd_shawema_obj = &shawarma_template(bin);
            // One open wrap at a time, so a wrap the grill refuses keeps the line occupied, which
            // is how `roll` sees the refusal.
            line_->max_Create_Shawema = 1;
            line_->Max_Complite_Shawema = 3;
            // Table places from left to right. The first, at (1.5, 0.3), is where a shawarma
            // dragged off the grill ends up.
            for (float x : {1.5f, 3.0f, 4.5f}) {
                GameObject& place = w.create_object("table_place");
                place.set_position({x, 0.3f, 0});
                line_->shawema_shaders.emplace_back(place);
            }

            GameObject& grill = w.create_object("烤盘");
            grill.set_position({4.6f, -3.15f, 0});
            grill.set_layer("cook");
            // Starts switched off; the level list at the end of SetUp is what places it.
            grill.set_active(false);
            grill_ = &grill.add_component<Equipment_cook_slot>();
            grill_->equip_name = Equipment_Name::烤盘;
            grill_->Can_fire = true;
            grill_->Can_Frezon = true;
            grill_->Burst_time = 2;
            // Slots are children of the grill, so these offsets put them at x 3.6, 4.6 and 5.6, y
            // -3.01.
            for (float dx : {-1.0f, 0.0f, 1.0f}) {
                GameObject& lane = w.create_object("cook_slot", &grill);
                lane.set_local_position({dx, 0.14f, 0});
                grill_->shawema_shader.emplace_back(lane);
            }
            auto& sound = grill.add_component<Audio_player>();
            sound_ = &grill.add_component<engine::AudioSource>();
            sound.audipsouce = sound_;
            sound.audio_lists = {{"burst", "burst"}};
            grill_->audio_player = &sound;
            // The manager has to know the grill before it is given the levels below.
            equipment_->Has_equipment = {grill_};
        }
        w.step(kFrame);
        equipment_->inite_equipte_mana({{Equipment_Name::烤盘, 1}});
    }

    // Builds the template for a finished shawarma, with its handle, picture, selling data and
    // reveal effect wired together. The three image names differ so that a test can tell the
    // stages apart by name.
    com_shawema& shawarma_template(GameObject& bin) {
        GameObject& t = world_->create_template("shawarma");
        t.set_layer("equip");
        auto& handle = t.add_component<input_contol>();
        auto& model = t.add_component<engine::SpriteRenderer>();
        model.material = &reveal_;
        auto& info = t.add_component<Food_Info>();
        info.inpute = &handle;
        auto& done = t.add_component<com_shawema>();
        done.Hit_Time = 3;
        done.model = &model;
        done.inpute = &handle;
        done.food_info = &info;
        done.sprit_controll = &t.add_component<SpriteRevealController>();
        done.Hit_Time = kHitTime;
        done.nor_sprite_fill.image = "food/shawarma_full_raw";
        done.hit_sprite_fill.image = "food/shawarma_full_grilled";
        done.burst_sprite_fill.image = "food/shawarma_full_burnt";
        done.bin = &bin;
        return done;
    }

    // Steps until the added time reaches `seconds`, which can come out a frame long, so the tests
    // keep a margin around each moment they check.
    void run(float seconds) {
        for (float t = 0; t < seconds; t += kFrame) world_->step(kFrame);
    }

    /// Rolls a wrap with pea and corn; true when the line found a place for it.
    bool roll() {
        EXPECT_TRUE(line_->add_Shaweima({-3.6f, -3.7f, 0}));
        // Gives the new wrap time to reach the assembly spot before the line is asked for it.
        run(0.35f);
        shawema* wrap = line_->On_Creat_Shawema.get();
        EXPECT_NE(wrap, nullptr);
        // An EXPECT does not stop the function, so this return keeps a missing wrap from being
        // used below.
        if (!wrap) return false;
        line_->add_Fill_Item(creat_Item::豌豆, {-2.7f, -0.94f, 0});
        line_->add_Fill_Item(creat_Item::玉米, {0.9f, -0.94f, 0});
        run(0.6f);
        wrap->Complte_Shaweima();
        // The line lets go of the wrap once its shawarma has a place; with a full grill it keeps
        // it, and this is false.
        return line_->On_Creat_Shawema == nullptr;
    }

    /// Rolls a wrap and waits until its shawarma lies on its cook slot.
    com_shawema& on_slot(std::size_t slot) {
        EXPECT_TRUE(roll());
        // The slot is taken as soon as the wrap is completed, before the shawarma arrives, so it
        // can be read here without waiting.
        com_shawema* done = grill_->cook_shawemas[slot].get();
        EXPECT_NE(done, nullptr);
        run(0.55f);
        EXPECT_TRUE(done->is_hit);
        return *done;
    }

    // Declared before `world_` because members die in reverse order: the shawarma pictures point
    // at this material, so it has to outlive them.
    engine::Material reveal_{"reveal", engine::Shading::Reveal};
    std::unique_ptr<World> world_;
    Equipment_Manager* equipment_ = nullptr;
    Spawn_Manager* spawner_ = nullptr;
    Shawema_Manager* line_ = nullptr;
    Equipment_cook_slot* grill_ = nullptr;
    engine::AudioSource* sound_ = nullptr;
};

TEST_F(GrillTest, ShawarmaOnCookSlotGrillsAfterHitTimeSquaredAndBurnsAfterTwiceThat) {
    com_shawema& done = on_slot(0);
    EXPECT_EQ(line_->complite_list[0], nullptr) << "with a grill, the table is not used";
    EXPECT_EQ(done.cook_id, 0);
    EXPECT_EQ(done.game_object().position(), grill_->shawema_shader[0]->position());
    // Shawarmas lie turned on the grill; the tests below expect them straight again on the table
    // and in the pool.
    EXPECT_FLOAT_EQ(done.game_object().euler_angles().z, 113);
    EXPECT_TRUE(done.inpute->Can_Drag);

    // The change at 9 s is caught between two looks, at 8.8 s (still raw) and at 9.2 s (grilled).
    run(kHitTime * kHitTime - 0.2f);
    EXPECT_FALSE(done.hit_state);
    EXPECT_FALSE(done.food_info->is_hit);
    EXPECT_TRUE(grill_->Burst_shawema.empty());
    EXPECT_FALSE(sound_->is_playing());

    run(0.4f);
    EXPECT_TRUE(done.hit_state);
    EXPECT_TRUE(done.food_info->is_hit) << "it sells as grilled from now on";
    EXPECT_EQ(done.model->sprite.image, "food/shawarma_full_grilled");
    // Once grilled, the burnt picture becomes the overlay, ready to be revealed during the second
    // stage.
    EXPECT_EQ(done.sprit_controll->material->overlay.image, "food/shawarma_full_burnt");
    EXPECT_EQ(grill_->Burst_shawema.size(), 1u);
    EXPECT_TRUE(sound_->is_playing()) << "the grill sizzles";

    // Now 17.5 s in all, half a second short of burning; the next run goes to 18.2 s.
    run(kHitTime * kHitTime - 0.7f);
    EXPECT_FALSE(done.is_burnt);
    run(0.7f);
    EXPECT_TRUE(done.is_burnt);
    // Burnt replaces grilled, so the two flags are not set together.
    EXPECT_FALSE(done.hit_state);
}

TEST_F(GrillTest, ShawarmaDraggedOffTheGrillToTheTableKeepsOnlyFinishedGrilling) {
    struct Case {
        const char* name;
        float grilled_for;
        float progress_kept;
        bool sells_grilled;
    };
    // A raw one taken off after 2 s falls back to 0. One taken off after 9.5 s keeps exactly T =
    // 3, the finished first stage, and nothing of its half second towards burning.
    for (const Case& c : {Case{"raw", 2, 0, false}, Case{"grilled", kHitTime * kHitTime + 0.5f, kHitTime, true}}) {
        SCOPED_TRACE(c.name);
        com_shawema& done = on_slot(0);
        run(c.grilled_for);
        EXPECT_EQ(grill_->Burst_shawema.size(), c.sells_grilled ? 1u : 0u);

        done.Drag_Moth({3, -1, 0});
        EXPECT_TRUE(grill_->Burst_shawema.empty()) << "a grilled one stops sizzling once picked up";
        EXPECT_FALSE(sound_->is_playing());
        EXPECT_TRUE(line_->shawema_shaders[0]->active_self()) << "the first free table place lights up";
        // Once off the grill it follows the finger, unlike a burnt one.
        done.Drag_Moth({2, 0, 0});
        EXPECT_EQ(done.game_object().position(), (Vec3{2, 0, 0}));

        // The release settles the move: it takes the table place, frees the slot, straightens the
        // shawarma and stops the cooking.
        done.Up_Trigger();
        EXPECT_EQ(line_->complite_list[0], &done);
        EXPECT_EQ(grill_->cook_shawemas[0], nullptr);
        EXPECT_EQ(done.game_object().local_euler_angles(), Vec3{});
        EXPECT_FALSE(done.is_hit);
        EXPECT_FLOAT_EQ(done.Cur_Hit_Time, c.progress_kept);
        EXPECT_FALSE(line_->shawema_shaders[0]->active_self());
        run(0.45f);
        EXPECT_EQ(done.game_object().position(), (Vec3{1.5f, 0.3f, 0}));

        // The table does not grill.
        run(2 * kHitTime * kHitTime);
        // 18 s would have burnt it on the grill, so an unchanged state shows that cooking really
        // stopped.
        EXPECT_FALSE(done.is_burnt);
        EXPECT_EQ(done.hit_state, c.sells_grilled);
        EXPECT_EQ(done.food_info->is_hit, c.sells_grilled);
        // Gives the table place back, as the next case again expects place 0 to be the first free
        // one.
        line_->Return_Shawema_sell(done);
    }
}

TEST_F(GrillTest, BurntShawarmaDraggedGoesToTheBinAndFreesItsSlot) {
    com_shawema& done = on_slot(0);
    run(2 * kHitTime * kHitTime + 0.3f);
    ASSERT_TRUE(done.is_burnt);
    EXPECT_TRUE(sound_->is_playing());

    // The first movement of the drag is enough: it frees the slot, stops the sound and sends the
    // shawarma to the bin.
    done.Drag_Moth({0, 0, 0});
    EXPECT_NE(done.game_object().position(), (Vec3{0, 0, 0})) << "it does not follow the finger";
    // Both flags drop at once, which ends the drag under way and prevents another while it flies.
    EXPECT_FALSE(done.inpute->Can_Drag);
    EXPECT_FALSE(done.inpute->on_Drag);
    EXPECT_EQ(grill_->cook_shawemas[0], nullptr);
    EXPECT_TRUE(grill_->Burst_shawema.empty());
    EXPECT_FALSE(sound_->is_playing());
    // The finger is still lifted after the drag was cut off, and that release must not put a burnt
    // shawarma on the table.
    done.Up_Trigger();
    EXPECT_EQ(line_->complite_list[0], nullptr) << "the release of that drag does nothing";

    run(1.05f);
    EXPECT_FALSE(done.game_object().active_self());
    EXPECT_TRUE(test_support::pooled(done.game_object()));
    const Vec3 landed = done.game_object().position();
    EXPECT_NEAR(landed.x, kBin.x, 0.5f);
    EXPECT_FLOAT_EQ(landed.y, kBin.y);

    // The freed slot takes the next shawarma, which starts raw.
    com_shawema& next = on_slot(0);
    EXPECT_FALSE(next.is_burnt);
    EXPECT_FALSE(next.hit_state);
}

TEST_F(GrillTest, FullGrillRefusesTheFourthShawarma) {
    // Three rolls fill the grill whether or not the shawarmas have landed, since a slot is held
    // from the moment the wrap is completed.
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(roll());
    EXPECT_FALSE(grill_->check_add_to_slot());
    EXPECT_FALSE(roll()) << "the wrap stays open";
    for (const auto& place : line_->complite_list) EXPECT_EQ(place, nullptr) << "the table is never tried";
}

TEST_F(GrillTest, FrostHoldsTheShawarmasAndFireDestroysThemLowestSlotFirst) {
    com_shawema& first = on_slot(0);
    // The first has been cooking for about 1.5 s by the time this one lands, still well short of 9
    // s.
    com_shawema& second = on_slot(1);

    grill_->frezon_state();
    EXPECT_EQ(grill_->game_object().layer(), world_->layers().id("equip")) << "presses reach the grill itself";
    EXPECT_TRUE(first.is_frezon);
    EXPECT_FALSE(first.inpute->Can_Drag);
    const float held = first.Cur_Hit_Time;
    // A full 9 s, enough to finish any raw shawarma if the frost did not hold its timer.
    run(kHitTime * kHitTime);
    EXPECT_FLOAT_EQ(first.Cur_Hit_Time, held) << "frozen shawarmas do not grill";
    // Eight presses thaw the grill; its layer then goes back to "cook" and the shawarmas can be
    // dragged again.
    for (int press = 0; press < 8; ++press) grill_->Unlock_damage_state();
    EXPECT_FALSE(grill_->is_Frezon);
    EXPECT_EQ(grill_->game_object().layer(), world_->layers().id("cook"));
    EXPECT_FALSE(second.is_frezon);
    EXPECT_TRUE(second.inpute->Can_Drag);

    grill_->Fire_Item();
    EXPECT_EQ(grill_->game_object().layer(), world_->layers().id("equip"));
    // 1 + 2 + 0.1 = 3.1 s: time for the first loss but not for the second, which follows one
    // Burst_time later.
    run(1 + grill_->Burst_time + 0.1f);
    EXPECT_EQ(grill_->cook_shawemas[0], nullptr);
    EXPECT_FALSE(first.game_object().active_self());
    EXPECT_EQ(first.game_object().local_euler_angles(), Vec3{}) << "back in the queue lying straight";
    EXPECT_EQ(grill_->cook_shawemas[1], &second);
    run(grill_->Burst_time);
    EXPECT_EQ(grill_->cook_shawemas[1], nullptr);

    // One press puts the fire out, where the frost took eight, and gives the grill its usual layer
    // back.
    grill_->Unlock_damage_state();
    EXPECT_FALSE(grill_->is_fire);
    EXPECT_EQ(grill_->game_object().layer(), world_->layers().id("cook"));
}

}  // namespace
