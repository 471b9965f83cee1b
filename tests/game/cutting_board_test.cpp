#include <gtest/gtest.h>

#include <memory>

#include "engine/anim/animator.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "engine/world/world.h"
#include "game/core/event_manager.h"
#include "game/customers/zombie_manager.h"
#include "game/input/input_contol.h"
#include "game/kitchen/equip_cuttable.h"
#include "game/kitchen/equipment_manager.h"
#include "game/kitchen/equipt_bromm.h"
#include "game/kitchen/equipt_item_slot.h"
#include "game/spawn/pool_manager.h"
#include "game/spawn/spawn_manager.h"
#include "support/game_fixture.h"

using engine::GameObject;
using engine::Vec3;
using engine::World;
using E = Equipment_Name;

namespace {

constexpr float kFrame = 1 / 90.0f;
// The flights and the stream of 9 pieces, 0.1 s apart and 0.5 s in the air, with room to spare.
constexpr float kStream = 0.8f + 0.5f + 0.1f;

struct Day {
    int board_level = 1;
    /// The corn-tortilla slot's refill request reaches the board (at day start it is empty).
    bool slot_asks_board = true;
    /// The board's request for corn reaches the helper cook.
    bool board_asks_helper = true;
};

/// The cutting board with its fryer and batch, the helper cook who brings the corn, and the
/// corn-tortilla slot the batches go to. The board's and the batch's presses go through their
/// own input controls, bound as the scene binds them.
class CuttingBoardTest : public ::testing::Test {
protected:
    void SetUp() override {
        test_support::reset_game_singletons();
        world_ = std::make_unique<World>(World::Options{.seed = 1, .data_dir = "", .echo_log = false});

        World::ConstructionScope scope(*world_);
        GameObject& managers = world_->create_object("managers");
        manager_ = &managers.add_component<Equipment_Manager>();
        spawner_ = &managers.add_component<Spawn_Manager>();
        GameObject& tortilla = world_->create_template("Yumibin_bullet");
        spawner_->Yumibin_bullet = tortilla;

        helper_ = &piece<Equipt_Bromm>(E::Bromm, {-7.5f, -2.3f});
        GameObject& corn = world_->create_object("Yumi_ban");
        corn.set_active(false);
        helper_->Yumi_ban = corn;

        board_ = &piece<Equip_Cuttable>(E::菜板, {-7.6f, -4.17f});
        GameObject& b = board_->game_object();
        board_an_ = &b.add_component<engine::Animator>();
        board_an_->controller = std::make_shared<const engine::AnimatorController>(engine::AnimatorController{
            .parameters = {{"auto", engine::ParameterKind::Bool}, {"cut", engine::ParameterKind::Bool}}, .states = {{"idle"}}});
        board_->an = *board_an_;
        board_->Cut_time = 2;
        GameObject& bar = world_->create_object("slider_part", &b);
        board_->slider_part = bar;
        board_->Cut_Slider = world_->create_object("fill", &bar).add_component<engine::ui::Image>();
        board_->yumi_image = world_->create_object("yumi_image", &b);
        board_->Flowe_image = world_->create_object("Flowe_image", &b);
        board_->Flowe_image->set_active(false);
        board_->complite_part = world_->create_object("complite_part", &b);
        GameObject& fryer = world_->create_object("ZhaGuo");
        fryer.set_position({-5.8f, -4.12f, 0});
        board_->ZhaGuo = fryer;
        GameObject& batch = world_->create_object("ShuTiao", &fryer);
        board_->ShuTiao = batch;

        board_press_ = &b.add_component<input_contol>();
        board_press_->control_Down.bind<&Equip_Cuttable::press>(*board_);
        board_press_->control_Up.bind<&Equip_Cuttable::Stop_Cut>(*board_);
        batch_press_ = &batch.add_component<input_contol>();
        batch_press_->control_Down.bind<&Equip_Cuttable::ShootTudou>(*board_);

        slot_ = &piece<Equipt_Item_Slot>(E::玉米饼槽, {-1.2f, -1.2f});
        slot_->fill_Object = creat_Item::玉米饼;
        slot_->Max_Count = 9;

        board_->auto_fill.add_listener([this](int) { ++corn_requests_; });
    }
    void TearDown() override { world_.reset(); }

    template <class T>
    T& piece(Equipment_Name kind, Vec3 at) {
        return test_support::place_piece<T>(*world_, *manager_, kind, at);
    }

    void start_day(Day day = {}) {
        if (day.slot_asks_board) slot_->auto_fill.bind<&Equip_Cuttable::Check_slot_stat>(*board_);
        if (day.board_asks_helper) board_->auto_fill.bind<&Equipt_Bromm::auto_fill_yumi>(*helper_);
        manager_->inite_equipte_mana({{E::Bromm, 1}, {E::菜板, day.board_level}, {E::玉米饼槽, 1}});
        run(kFrame);
    }

    void run(float seconds) {
        for (int i = 0, n = static_cast<int>(seconds / kFrame + 0.5f); i < n; ++i) world_->step(kFrame);
    }

    void hold(float seconds) {
        board_press_->control_Down.invoke();
        run(seconds);
        board_press_->control_Up.invoke();
    }

    /// The board was refused a press: it snapped home and shakes.
    bool shaking() const { return world_->tweens().is_tweening(board_->game_object()); }

    std::unique_ptr<World> world_;
    Equipment_Manager* manager_ = nullptr;
    Spawn_Manager* spawner_ = nullptr;
    Equipt_Bromm* helper_ = nullptr;
    Equip_Cuttable* board_ = nullptr;
    engine::Animator* board_an_ = nullptr;
    input_contol* board_press_ = nullptr;
    input_contol* batch_press_ = nullptr;
    Equipt_Item_Slot* slot_ = nullptr;
    int corn_requests_ = 0;
};

// The day's whole cycle: the board asks for corn and the slot for tortillas at day start, so the
// cut is fried at once; the batch goes to the slot, and the board asks for the next corn.
TEST_F(CuttingBoardTest, CornIsCutFriedAndSentToTheTortillaSlot) {
    start_day();
    EXPECT_EQ(corn_requests_, 1);
    EXPECT_TRUE(board_->slot_emopty);
    EXPECT_FALSE(board_->ShuTiao->active_self());
    run(0.6f);
    ASSERT_TRUE(board_->yumi_image->active_self());
    EXPECT_FALSE(helper_->Yumi_ban->active_self());

    hold(board_->Cut_time + 0.05f);
    EXPECT_FALSE(board_->had_Yumi);
    EXPECT_FALSE(board_->had_item) << "the slot was waiting: the pieces go straight into the fryer";
    EXPECT_FALSE(board_->yumi_image->active_self());
    EXPECT_FALSE(board_->slider_part->active_self());

    run(kStream);
    EXPECT_TRUE(board_->ShuTiao->active_self());
    EXPECT_FALSE(board_->complite_part->active_self());
    EXPECT_EQ(slot_->Itme_Count, 0);

    batch_press_->control_Down.invoke();
    EXPECT_FALSE(board_->ShuTiao->active_self());
    EXPECT_FALSE(board_->slot_emopty);
    run(kStream);
    EXPECT_EQ(slot_->Itme_Count, 9);
    EXPECT_EQ(corn_requests_, 2);
    EXPECT_TRUE(board_->had_Yumi);
    EXPECT_TRUE(board_->yumi_image->active_self()) << "the helper did not bring the next corn";
}

// Progress is kept across releases: half the cut, a pause, the other half.
TEST_F(CuttingBoardTest, CutsOnlyWhileHeldAndOnlyWithACorn) {
    start_day({.slot_asks_board = false, .board_asks_helper = false});
    board_press_->control_Down.invoke();
    EXPECT_TRUE(shaking());
    run(0.5f);
    board_press_->control_Up.invoke();
    EXPECT_FALSE(board_->is_Cut);
    EXPECT_EQ(board_->cut_Value, 0);

    helper_->fill_Yumi();
    run(0.6f);
    hold(board_->Cut_time / 2);
    EXPECT_NEAR(board_->cut_Value, 0.5f, 0.02f);
    EXPECT_NEAR(board_->Cut_Slider->fill_amount, 0.5f, 0.02f);
    EXPECT_TRUE(board_->slider_part->active_self());
    EXPECT_FALSE(board_an_->get_bool("cut"));
    run(1);
    EXPECT_NEAR(board_->cut_Value, 0.5f, 0.02f);

    board_press_->control_Down.invoke();
    EXPECT_TRUE(board_an_->get_bool("cut"));
    run(board_->Cut_time / 2 - 0.1f);
    EXPECT_FALSE(board_->had_item);
    run(0.15f);
    EXPECT_TRUE(board_->had_item);
    EXPECT_EQ(board_->cut_Value, 0) << "the next corn would start part cut";
    EXPECT_TRUE(board_an_->get_bool("cut")) << "the knife stops with the release, not with the cut";
    board_press_->control_Up.invoke();
    EXPECT_FALSE(board_an_->get_bool("cut"));
}

// Without a request from the slot the pieces wait; a request for fewer than 5 items is not
// worth a batch, one for 5 fries them.
TEST_F(CuttingBoardTest, CutPiecesWaitForTheSlotToAskForFive) {
    start_day({.slot_asks_board = false, .board_asks_helper = false});
    helper_->fill_Yumi();
    run(0.6f);
    hold(board_->Cut_time + 0.05f);
    ASSERT_TRUE(board_->had_item);
    EXPECT_TRUE(board_->complite_part->active_self());

    // Neither a corn nor cut pieces may be added to a busy board.
    helper_->fill_Yumi();
    EXPECT_FALSE(helper_->Yumi_ban->active_self());

    board_->Check_slot_stat(4);
    run(kStream);
    EXPECT_TRUE(board_->had_item);
    EXPECT_FALSE(board_->ShuTiao->active_self());

    board_->Check_slot_stat(5);
    EXPECT_FALSE(board_->had_item);
    run(kStream);
    EXPECT_TRUE(board_->ShuTiao->active_self());
    EXPECT_FALSE(board_->complite_part->active_self());
}

TEST_F(CuttingBoardTest, AutomaticBoardCutsByItself) {
    start_day({.board_level = 2, .slot_asks_board = false});
    EXPECT_TRUE(board_->Flowe_image->active_self());
    EXPECT_TRUE(board_an_->get_bool("auto"));
    run(0.6f);
    EXPECT_TRUE(board_->is_Cut);

    board_press_->control_Up.invoke();
    EXPECT_TRUE(board_->is_Cut) << "a release stopped the automatic board";

    run(board_->Cut_time + 0.05f);
    EXPECT_TRUE(board_->had_item);
    EXPECT_FALSE(board_->is_Cut);
    EXPECT_FALSE(board_an_->get_bool("cut"));
    board_press_->control_Down.invoke();
    EXPECT_FALSE(shaking()) << "the automatic board takes no presses";
}

// The batch can only leave when it is ready and the board holds no corn.
TEST_F(CuttingBoardTest, PressOnTheBatchIsRefusedUntilItCanLeave) {
    start_day({.board_asks_helper = false});
    batch_press_->control_Down.invoke();
    EXPECT_TRUE(shaking());

    helper_->fill_Yumi();
    run(0.6f);
    hold(board_->Cut_time + 0.05f);
    run(kStream);
    ASSERT_TRUE(board_->ShuTiao->active_self());
    helper_->fill_Yumi();
    ASSERT_TRUE(board_->had_Yumi);
    run(1);
    batch_press_->control_Down.invoke();
    EXPECT_TRUE(shaking());
    EXPECT_TRUE(board_->ShuTiao->active_self());
    EXPECT_EQ(slot_->Itme_Count, 0);
}

}  // namespace
