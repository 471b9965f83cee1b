// Every piece of the kitchen takes a press where it is drawn: the kitchen with everything bought,
// at the first and at the top level of each item, pressed through the pointer at the centre of
// each of a piece's pictures. At work the press reaches the piece's own control; frozen it chips
// the ice, and burning one press puts the fire out, whatever stands on the piece (the cups under
// a drink machine's nozzles, the shawarmas on the grill, the garlic in its basket).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/game_content.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/world/world.h"
#include "game/kitchen/equipment_base.h"
#include "game/kitchen/equipment_manager.h"
#include "game/progress/progress_accessor.h"
#include "game/stations/equip_water_match.h"
#include "support/game_fixture.h"
#include "support/temp_folder.h"
#include "support/test_paths.h"

using namespace engine;

namespace {

constexpr float kStep = 1 / 90.0f;

/// Store levels of a kitchen where everything is bought: the first level of every item, or the
/// top one (the helper cook and the pea slot have three levels, the sun-shroom grill and the
/// drink machine two, the flatbread maker, the cutting board and the rest one beyond owning).
struct Kitchen {
    const char* name;
    bool top;
};

/// Where a press at work goes: the piece's picture and the control that must take it there.
struct AtWork {
    const char* picture;
    const char* control;
};

/// The pieces a player presses while they work. The grill, the garlic basket and the sun-shroom
/// grill take presses at work on what lies on them, their shawarmas and side items.
const AtWork kAtWork[] = {
    {"Kitchen/豌豆槽/Picture/Back", "豌豆槽"},
    {"Kitchen/卷心菜槽/Picture/Back", "卷心菜槽"},
    {"Kitchen/玉米槽/Picture/Back", "玉米槽"},
    {"Kitchen/玉米饼槽/Picture/Back", "玉米饼槽"},
    {"Kitchen/圆饼/Look", "圆饼"},
    {"Kitchen/辣椒", "辣椒"},
    {"Kitchen/菜板", "菜板"},
    // Last: its press opens the planting menu over the slots.
    {"Kitchen/Bromm/Body", "Bromm"},
};

class PressAreas : public ::testing::Test {
protected:
    void SetUp() override { test_support::reset_game_singletons(); }

    void open_kitchen(const Kitchen& kitchen) {
        test_support::reset_game_singletons();
        world_ = std::make_unique<World>(
            World::Options{.seed = 5, .data_dir = folder.path().string(), .echo_log = false, .asset_dir = test_paths::assets});
        World& world = *world_;
        world.screen() = {1280, 720};
        content::install(world);
        ASSERT_TRUE(world.load_scene_now("menu_scene"));
        System_ArchiveData_StoreData* record = System_ArchiveData_StoreData::Instance();
        ASSERT_NE(record, nullptr);
        ArchiveData_StoreData save = record->LoadData();
        save.cur_day = 3;
        save.isnewgame = false;
        for (StroeItemData& item : save.shopItems) {
            item.isPurchased = true;
            item.itemLevel = kitchen.top ? top_level(item.name) : first_level(item.name);
        }
        record->SaveData(save);
        ASSERT_TRUE(world.load_scene_now("game_play"));
        // The pieces placed, the stations stocked, the drink machine's cups poured.
        for (int i = 0; i < 4 * 90; ++i) world.step(kStep);
    }

    static int top_level(Equipment_Name kind) {
        switch (kind) {
        case Equipment_Name::Bromm:
        case Equipment_Name::豌豆槽:
        case Equipment_Name::阳光菇烤架:
        case Equipment_Name::饮料机: return 2;
        default: return first_level(kind);
        }
    }
    /// The always-owned pieces count from level 0 in the store, the bought ones from 1.
    static int first_level(Equipment_Name kind) {
        switch (kind) {
        case Equipment_Name::Bromm:
        case Equipment_Name::豌豆槽:
        case Equipment_Name::卷心菜槽:
        case Equipment_Name::玉米槽:
        case Equipment_Name::玉米饼槽: return 0;
        default: return 1;
        }
    }

    /// The centre of the sprite as drawn, in world units.
    static Vec3 centre_of(const SpriteRenderer& picture) {
        const Rect drawn = picture.local_bounds();
        return picture.game_object().transform_point({drawn.x + drawn.w / 2, drawn.y + drawn.h / 2, 0});
    }

    /// A tap at `at` (down and up in one frame, as a quick finger); the names of the objects whose
    /// controls took it, as the input manager logs them.
    std::vector<std::string> tap(Vec3 at) {
        World& world = *world_;
        world.pointer().move_to(world.render().main_camera()->world_to_screen(at));
        world.pointer().press();
        world.pointer().release();
        std::uint64_t cursor = world.log().written();
        world.step(kStep);
        std::vector<std::string> lines;
        for (const auto& line : world.log().since(cursor)) lines.push_back(line.text);

        return lines;
    }

    static bool mentions(const std::vector<std::string>& lines, const std::string& name) {
        for (const std::string& line : lines)
            if (line == name) return true;
        return false;
    }

    /// Every picture a piece wears its frost on, as drawn now (a level's picture that is not shown
    /// takes nothing).
    static std::vector<const SpriteRenderer*> shown_pictures(const Equipment_Base& piece) {
        std::vector<const SpriteRenderer*> out;
        for (const auto& picture : piece.effect_sprite)
            if (const SpriteRenderer* renderer = picture.get(); renderer && renderer->game_object().active_in_hierarchy())
                out.push_back(renderer);
        return out;
    }

    TempFolder folder{"press_areas"};
    std::unique_ptr<World> world_;
};

}  // namespace

TEST_F(PressAreas, EveryPieceTakesAPressWhereItIsDrawnAtWorkFrozenAndBurning) {
    for (const Kitchen& kitchen : {Kitchen{"first levels", false}, Kitchen{"top levels", true}}) {
        SCOPED_TRACE(kitchen.name);
        open_kitchen(kitchen);
        World& world = *world_;
        Equipment_Manager* equipment = Equipment_Manager::Instance.get();
        ASSERT_NE(equipment, nullptr);

        for (const AtWork& piece : kAtWork) {
            SCOPED_TRACE(piece.picture);
            const GameObject* picture = world.find_path(piece.picture);
            ASSERT_NE(picture, nullptr);
            const auto* look = picture->get_component<SpriteRenderer>();
            ASSERT_NE(look, nullptr);
            EXPECT_TRUE(mentions(tap(centre_of(*look)), piece.control));
        }
        // The planting menu the helper opened closes again, and is gone from over the slots.
        for (int i = 0; i < 60; ++i) world.step(kStep);
        tap(centre_of(*world.find_path("Kitchen/Bromm/Body")->get_component<SpriteRenderer>()));
        for (int i = 0; i < 60; ++i) world.step(kStep);
        ASSERT_FALSE(world.find_path("Kitchen/PlantingMenu/Panel")->active_in_hierarchy());

        // The drink machine pours by hand at level 1: a tap on the cup stack sets a cup under the
        // nozzle, and the machine's middle, where the cup stands while it fills, takes the press.
        // The two-drink machine sets and pours its cups by itself; what it takes is its cups.
        if (!kitchen.top) {
            auto* machine = world.find_object_of_type<Equip_Water_match>();
            ASSERT_NE(machine, nullptr);
            EXPECT_TRUE(mentions(tap(centre_of(*machine->cup_stack->get_component<SpriteRenderer>())), "CupStack"));
            for (int i = 0; i < 90; ++i) world.step(kStep);
            ASSERT_TRUE(machine->had_caco_Cup);
            EXPECT_TRUE(mentions(tap(centre_of(*machine->lv1_image->get_component<SpriteRenderer>())), "饮料机"));
        }

        for (const auto& placed : equipment->Has_equipment) {
            Equipment_Base* piece = placed.get();
            if (!piece || !piece->isActive || !piece->Can_fire || !piece->Can_Frezon) continue;
            SCOPED_TRACE(piece->game_object().name());
            const std::vector<const SpriteRenderer*> pictures = shown_pictures(*piece);
            ASSERT_FALSE(pictures.empty());
            for (const SpriteRenderer* picture : pictures) {
                SCOPED_TRACE(picture->game_object().name());
                const Vec3 centre = centre_of(*picture);

                piece->Fire_Item();
                world.step(kStep);
                ASSERT_TRUE(piece->is_fire);
                tap(centre);
                EXPECT_FALSE(piece->is_fire) << "one press puts the fire out";

                piece->frezon_state();
                world.step(kStep);
                ASSERT_TRUE(piece->is_Frezon);
                tap(centre);
                EXPECT_EQ(piece->frezon_hit_count, 1);
                for (int press = 1; press < 8 && piece->is_Frezon; ++press) tap(centre);
                EXPECT_FALSE(piece->is_Frezon) << "eight presses break the ice";
                for (int i = 0; i < 30; ++i) world.step(kStep);  // the last shake settles
            }
        }
    }
}
