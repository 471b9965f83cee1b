#include "content/scenes/services.h"

#include "content/common/build.h"
#include "engine/audio/audio_source.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/world/world.h"
#include "game/audio/audio_manager.h"
#include "game/audio/audio_player.h"
#include "game/day/target_screen.h"
#include "game/platform/qv_ad.h"
#include "game/progress/archive_manager.h"
#include "game/progress/progress_accessor.h"
#include "game/progress/save_notice.h"

namespace content {

namespace {

/// A new game's balance: enough for one cheap upgrade after the first good day.
constexpr int kInitialCoins = 200;

}  // namespace

void build_services(engine::World& world) {
    // Every scene holds an accessor so that any scene can be the first: the first one made lives
    // on, and the copies that later scenes bring remove themselves.
    engine::GameObject& system = world.create_object("System");
    auto& record = system.add_component<System_ArchiveData_StoreData>();
    record.data_StoreData = engine::Ref<SOData_StoreData>(world.resources().asset<SOData_StoreData>("catalogue/store_items"));
    record.initialCoins = kInitialCoins;

    // The older marker file beside the save; its keeper also lives on once made.
    world.create_object("Archive").add_component<ArchiveData_manager>();

    // The advert bridge belongs to its scene: each scene's bridge becomes the current one.
    world.create_object("AdBridge").add_component<QvAd>();
}

void build_save_notice(engine::World& world) {
    // Above every other panel of the scene: the day's end panel included.
    engine::GameObject& canvas = make_screen_canvas(world, "SaveNotice", 50).game_object();
    auto& notice = canvas.add_component<Save_Notice>();
    notice.unsaved_message = engine::tr("save notice", "进度暂时存不进存档文件。\n游戏会记住新的进度，下次保存时再试。");
    notice.unreadable_message = engine::tr("save notice", "存档文件读不出来，只好从头开始。\n原来的文件另存为 {file}。");
    notice.mended_message = engine::tr("save notice", "存档里有几项读不懂，已换成默认值。\n原来的文件另存为 {file}。");
    notice.not_kept_message = engine::tr("save notice", "原来的文件还没能另存，游戏不会覆盖它。");

    const Dialog told =
        make_dialog(canvas, "SaveNoticePanel", "ui/panel_ribbon_red", engine::tr("save notice", "存档出了问题"), "");
    notice.notice_panel = engine::Ref<engine::GameObject>(told.root);
    notice.notice_text = engine::Ref<engine::ui::Text>(told.message);
    auto& ok = make_art_button(told.panel, "SaveNoticeOkButton", {0, -140}, "ui/button_green", "ui/button_green_pressed",
                               engine::tr("save notice", "知道了"), 0.85f);
    ok.on_click.bind<&Save_Notice::close_notice>(notice);

    const Dialog ask = make_dialog(canvas, "QuitUnsavedPanel", "ui/panel_ribbon_red", engine::tr("save notice", "还没保存"),
                                   engine::tr("save notice", "最近的进度还没能写进存档文件，\n现在退出就会丢失。确定要退出吗？"));
    auto& quit = make_art_button(ask.panel, "QuitAnywayButton", {-190, -140}, "ui/button_red", "ui/button_red_pressed",
                                 engine::tr("save notice", "退出"), 0.85f);
    quit.on_click.bind<&Save_Notice::quit_anyway>(notice);
    auto& stay = make_art_button(ask.panel, "StayButton", {190, -140}, "ui/button_green", "ui/button_green_pressed",
                                 engine::tr("save notice", "留下"), 0.85f);
    stay.on_click.bind<&Save_Notice::cancel_quit>(notice);
    notice.quit_panel = engine::Ref<engine::GameObject>(ask.root);
}

std::vector<audio_Item> clips(std::initializer_list<const char*> names) {
    std::vector<audio_Item> items;
    for (const char* n : names) items.push_back({n, n});
    return items;
}

audio_list_item clip_group(const char* name, int count) {
    audio_list_item group;
    group.auido_name = name;
    for (int i = 1; i <= count; ++i) group.auidoclip_list.push_back(std::string(name) + "_" + std::to_string(i));
    return group;
}

Audio_Manager& build_audio(engine::World& world, SceneKind kind) {
    engine::GameObject& o = world.create_object("AudioManager");
    auto& music = world.create_object("Music", &o).add_component<engine::AudioSource>();
    auto& effects = world.create_object("Effects", &o).add_component<engine::AudioSource>();
    auto& manager = o.add_component<Audio_Manager>();
    manager.Bgm_aduio = engine::Ref<engine::AudioSource>(music);
    manager.Vxf_audio = engine::Ref<engine::AudioSource>(effects);
    manager.is_menu_scene = kind == SceneKind::Menu;
    // Scenes without a day manager set their music up themselves.
    manager.is_shop_scene = kind != SceneKind::Kitchen;
    manager.audio_items = clips({"bgm", "商店Bgm", "正常Bgm", "僵王Bgm", "start", "first", "wine", "time_end", "defend",
                                 "boss_wine", "text", "get", "miss", "talk1", "talk2", "click"});
    return manager;
}

engine::Camera& build_camera(engine::World& world) {
    engine::Camera& camera = make_camera(world, engine::Color::hex(0x000000));
    camera.game_object().add_component<Target_screen>();
    return camera;
}

}  // namespace content
