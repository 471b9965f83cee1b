// The boss of a boss run drawn through its fight with the software renderer: nothing of it, in any
// pose, lies under the HUD (the day and clock panels, the takings panel, the pause and extra-time
// buttons). Every third frame is drawn with only the boss, whose pixels must all fall outside the
// HUD's rectangles.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/game_content.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/render/software_backend.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/widget.h"
#include "engine/world/world.h"
#include "game/customers/zombie_king.h"
#include "game/progress/progress_accessor.h"
#include "support/game_fixture.h"
#include "support/temp_folder.h"
#include "support/test_paths.h"

using namespace engine;

namespace {

bool is_under(const GameObject& object, const GameObject& root) {
    for (const GameObject* o = &object; o; o = o->parent())
        if (o == &root) return true;
    return false;
}

class BossPicture : public ::testing::Test {
protected:
    void SetUp() override { test_support::reset_game_singletons(); }

    /// The boss run from the menu on day 20 (four counter points), nobody serving.
    void open_boss_run() {
        world.screen() = {kWidth, kHeight};
        content::install(world);
        ASSERT_TRUE(world.load_scene_now("menu_scene"));
        System_ArchiveData_StoreData* record = System_ArchiveData_StoreData::Instance();
        ASSERT_NE(record, nullptr);
        ArchiveData_StoreData save = record->LoadData();
        save.cur_day = 20;
        save.isnewgame = false;
        record->SaveData(save);
        record->is_zombieking = true;
        ASSERT_TRUE(world.load_scene_now("game_play"));
        world.step(kStep);
    }

    /// Which pixels of the frame the HUD's pieces cover, and by which piece.
    std::vector<const char*> hud_cover() {
        const GameObject* hud = world.find("HUD");
        std::vector<std::pair<const char*, const ui::Widget*>> pieces;
        for (const char* name : {"DayPanel", "Clock", "TakingsPanel", "PauseButton", "Clock/AddTimeButton"}) {
            const GameObject* piece = hud ? hud->find_child(name) : nullptr;
            const ui::Widget* widget = piece ? piece->get_component<ui::Widget>() : nullptr;
            EXPECT_NE(widget, nullptr) << name;
            if (widget) pieces.emplace_back(name, widget);
        }
        const Camera* camera = world.render().main_camera();
        std::vector<const char*> cover(kWidth * kHeight, nullptr);
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                const Vec3 at = camera->screen_to_world({x + 0.5f, y + 0.5f});
                for (const auto& [name, widget] : pieces)
                    if (widget->contains({at.x, at.y})) cover[y * kWidth + x] = name;
            }
        return cover;
    }

    /// The frame with only the boss drawn: everything else is switched off for the drawing alone.
    /// The camera is put back where it rests for it: the boss's own shakes move the whole picture
    /// under the HUD, the boss no more than the kitchen.
    void draw_the_boss_alone(const GameObject& boss, Vec3 camera_at_rest) {
        GameObject& camera = world.render().main_camera()->game_object();
        const Vec3 shaken = camera.position();
        camera.set_position(camera_at_rest);
        std::vector<Component*> off;
        for (SpriteRenderer* r : world.find_objects_of_type<SpriteRenderer>())
            if (!is_under(r->game_object(), boss) && r->enabled()) off.push_back(r);
        for (ui::Canvas* c : world.find_objects_of_type<ui::Canvas>())
            if (!is_under(c->game_object(), boss) && c->enabled()) off.push_back(c);
        for (Component* c : off) c->set_enabled(false);
        backend.begin_frame(kWidth, kHeight, {});
        world.render().render(backend);
        for (Component* c : off) c->set_enabled(true);
        camera.set_position(shaken);
    }

    static constexpr int kWidth = 640, kHeight = 360;
    static constexpr float kStep = 1 / 90.0f;
    TempFolder folder{"boss_picture"};
    World world{
        World::Options{.seed = 11, .data_dir = folder.path().string(), .echo_log = false, .asset_dir = test_paths::assets}};
    SoftwareBackend backend;
};

}  // namespace

TEST_F(BossPicture, NothingOfTheBossIsDrawnUnderTheHud) {
    open_boss_run();
    const std::vector<const char*> cover = hud_cover();
    const GameObject* boss = world.find("Boss");
    ASSERT_NE(boss, nullptr);
    const zombie_king* king = boss->get_component<zombie_king>();
    const Vec3 camera_at_rest = world.render().main_camera()->game_object().position();

    // Through the first wave (its customers, the jumps, the car) and the head's first two attacks.
    bool saw_head = false, saw_fire = false;
    int frames_drawn = 0;
    for (int frame = 0; frame < 115 * 90; ++frame) {
        world.step(kStep);
        saw_head = saw_head || king->is_head_state;
        if (const GameObject* fire = world.find("fire_shot")) saw_fire = saw_fire || fire->active_in_hierarchy();
        if (frame % 3 != 0) continue;
        draw_the_boss_alone(*boss, camera_at_rest);
        ++frames_drawn;
        for (int i = 0; i < kWidth * kHeight; ++i) {
            if (!cover[i]) continue;
            const Pixel p = backend.pixel(i % kWidth, i / kWidth);
            ASSERT_TRUE(p.r < 8 && p.g < 8 && p.b < 8) << "the boss under the HUD's " << cover[i] << " at (" << i % kWidth << ", "
                                                       << i / kWidth << "), " << frame * kStep << " s into the day";
        }
    }
    EXPECT_TRUE(saw_head);
    EXPECT_TRUE(saw_fire);
    EXPECT_GT(frames_drawn, 3000);
}
