// The store ("Store"): for now its backdrop, the keeper, the balance and the way back to the menu;
// the item buttons and the description panel join with the store screen itself.
#include "content/scenes/scenes.h"

#include <memory>

#include "content/common/build.h"
#include "content/scenes/services.h"
#include "engine/anim/animation_clip.h"
#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/core/world.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/day/store_control.h"

namespace content {

void build_store(engine::World& world) {
    build_services(world);
    build_camera(world);
    build_audio(world, SceneKind::Store);
    make_sprite(world, "Backdrop", sprite("store/store_background"), {0, 0, 10}, nullptr, -100);

    // The keeper sways behind the counter (bottom right).
    auto& keeper = make_sprite(world, "Keeper", sprite("store/store_keeper_idle_1", {0.485f, 0.03f}), {6.3f, -1.2f, 0});
    auto& sway = keeper.game_object().add_component<engine::Animator>();
    sway.controller = std::make_shared<const engine::AnimatorController>(engine::AnimatorController{
        .states = {{"idle", std::make_shared<const engine::AnimationClip>(engine::AnimationClip::flipbook(
                               "idle", {"store/store_keeper_idle_1", "store/store_keeper_idle_2"}, 1 / 0.6f))}},
    });

    engine::GameObject& canvas = make_screen_canvas(world, "Store").game_object();
    auto& control = canvas.add_component<Store_control>();
    auto& title = make_art(canvas, "Ribbon", {960, 990}, "ui/panel_ribbon");
    make_label(title.game_object(), "Title", {0, 12}, {520, 80}, "升级商店", 58);

    auto& back = make_icon_button(canvas, "BackButton", {110, 980}, "ui/button_round_red", "ui/button_round_red_pressed", "ui/icon_back", 0.85f);
    back.on_click.bind<&Store_control::load_menu_scene>(control);

    // A small message panel the store shows and hides (Store_control::hide_panel).
    auto& note = make_art(canvas, "NotePanel", {960, 540}, "ui/panel_small");
    auto& note_text = make_label(note.game_object(), "Text", {0, 10}, {560, 200}, "", 44);
    note_text.wrap = true;
    auto& close = make_icon_button(note.game_object(), "CloseButton", {300, 130}, "ui/button_round_red", "ui/button_round_red_pressed", "ui/icon_close", 0.6f);
    close.on_click.bind<&Store_control::hide_panel>(control);
    note.game_object().set_active(false);
    control.pause_panel = engine::Ref<engine::GameObject>(note.game_object());
}

}  // namespace content
