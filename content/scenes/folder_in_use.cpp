// What a second copy of the game shows in its window while another copy holds the save folder
// ("folder_in_use"): the menu's backdrop and title behind one panel that says so, with one button
// that closes the game. It holds no progress accessor, no advert bridge and no sound: nothing in
// it reads or writes the folder, and it stays silent beside the copy that plays.
#include "content/scenes/scenes.h"

#include "content/common/build.h"
#include "content/scenes/services.h"
#include "engine/ui/canvas.h"
#include "engine/ui/selectable.h"
#include "engine/world/world.h"
#include "game/progress/folder_in_use.h"

namespace content {

void build_folder_in_use(engine::World& world) {
    build_camera(world);
    make_sprite(world, "Backdrop", sprite("menu/menu_background"), {0, 0, 10}, nullptr, -100);

    engine::GameObject& canvas = make_screen_canvas(world, "FolderInUse").game_object();
    auto& notice = canvas.add_component<Folder_In_Use>();
    make_art(canvas, "Title", {960, 800}, "menu/menu_title", 0.9f);

    const Dialog told =
        make_dialog(canvas, "FolderInUsePanel", "ui/panel_ribbon_red", engine::tr("folder in use", "游戏已经开着"),
                    engine::tr("folder in use", "另一个游戏正在使用这份存档。\n请先关掉它，存档没有被改动。"));
    auto& close = make_silent_art_button(told.panel, "CloseGameButton", {0, -140}, "ui/button_red", "ui/button_red_pressed",
                                         engine::tr("folder in use", "关闭游戏"), 0.85f);
    close.on_click.bind<&Folder_In_Use::close_game>(notice);
    told.root.set_active(true);
}

}  // namespace content
