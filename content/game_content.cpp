#include "content/game_content.h"

#include "content/scenes/scenes.h"
#include "engine/core/world.h"

namespace content {

void install(engine::World& world) {
    world.register_scene("sandbox", build_sandbox);
}

std::string_view first_scene() { return "sandbox"; }

std::vector<std::string> own_files() { return {"ArchiveData_StoreData.json", "ArchiveData_StoreData.json.bad", "AchiveData", "preferences.json"}; }

std::string_view save_file() { return "ArchiveData_StoreData.json"; }

}  // namespace content
