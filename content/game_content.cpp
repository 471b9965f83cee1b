/*
 * Connects the game's content to the engine's world: install() puts texts, tables, plant templates
 * and scene builders into the world under string names, and the other functions answer questions
 * about files, saving and quitting. The quitting functions hold no state of their own; they ask
 * the current day, save notice and progress record through their Instance accessors, each of which
 * may be null.
 */
#include "content/game_content.h"

#include <memory>

#include "content/catalogue/catalogue.h"
#include "content/customers/customer_types.h"
#include "content/kitchen/kitchen.h"
#include "content/scenes/scenes.h"
#include "content/text/texts.h"
#include "engine/ui/ui_system.h"
#include "engine/world/world.h"
#include "game/day/game_manager.h"
#include "game/progress/progress_accessor.h"
#include "game/progress/save_notice.h"

namespace content {

void install(engine::World& world) {
    // The one font, Latin and CJK, cut at build time to the characters the texts use.
    world.ui().set_font_file("fonts/wqy-microhei-subset.ttf");
    install_texts(world);
    // The table is moved to the heap and handed to the world's resources, which keep it alive for
    // the progress accessor that points at it.
    world.resources().add_asset("catalogue/store_items", std::make_unique<SOData_StoreData>(store_catalogue(world.log())));
    world.resources().add_asset(std::string(customer_types_asset), std::make_unique<Zombie_Sheet>(customer_types()));
    // The plants the helper cook plants, one per filling a plant shoots.
    for (creat_Item filling : {creat_Item::豌豆, creat_Item::玉米, creat_Item::卷心菜})
        world.resources().add("Plan/" + std::string(enum_name(filling)),
                              [filling](engine::World& w) -> engine::GameObject& { return kitchen::plant_template(w, filling); });
    // Scenes are found by these names, so the one first_scene() returns must be among them.
    world.register_scene("sandbox", build_sandbox);
    world.register_scene("menu_scene", build_menu);
    world.register_scene("game_play", build_kitchen);
    world.register_scene("Store", build_store);
    world.register_scene(std::string(folder_in_use_scene()), build_folder_in_use);
}

std::string_view text_language() { return "zh-cn"; }

std::string_view first_scene() { return "menu_scene"; }

std::string_view folder_in_use_scene() { return "folder_in_use"; }

// The first unreadable save has no number and later ones count from 2: with three kept, the names
// are the plain one, ".2" and ".3".
std::vector<std::string> own_files() {
    std::vector<std::string> files{"ArchiveData_StoreData.json", "AchiveData", "preferences.json"};
    const std::string bad(System_ArchiveData_StoreData::unreadableSaveFileName);
    files.push_back(bad);
    for (int n = 2; n <= System_ArchiveData_StoreData::kept_bad_saves; ++n) files.push_back(bad + "." + std::to_string(n));
    return files;
}

// The day is asked first and a refusal ends the matter. After that a save notice, if there is one,
// decides, and this function does not call quit() itself; without a notice the world quits at
// once.
bool may_quit(engine::World& world) {
    // In the middle of a day the kitchen asks first: its takings are lost.
    if (Game_Manager* day = Game_Manager::Instance.get(); day && !day->ask_quit_day()) return false;
    if (Save_Notice* notice = Save_Notice::Instance.get()) return notice->ask_quit();
    world.quit();
    return true;
}

// More than a question: when there is a notice and a record, it retries the pending save, and
// answers true only if that fails. A day that would ask returns before any retry.
bool would_ask_before_quitting(engine::World&) {
    if (const Game_Manager* day = Game_Manager::Instance.get(); day && day->asks_before_leaving()) return true;
    System_ArchiveData_StoreData* record = System_ArchiveData_StoreData::Instance();
    return Save_Notice::Instance.get() && record && !record->retry_pending_save();
}

void keep_progress(engine::World&) {
    if (System_ArchiveData_StoreData* record = System_ArchiveData_StoreData::Instance()) record->retry_pending_save();
}

// Without a progress record the answer is an empty string, the same as having nothing to report.
std::string unsaved_progress(engine::World&) {
    System_ArchiveData_StoreData* record = System_ArchiveData_StoreData::Instance();
    return record ? record->unsaved_summary() : std::string();
}

// The same name stands in own_files(), so the two have to change together.
std::string_view save_file() { return "ArchiveData_StoreData.json"; }

}  // namespace content
