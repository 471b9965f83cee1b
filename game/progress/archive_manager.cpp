/*
 * Loads the marker once at start, writing a default when nothing readable is found; later loads
 * and saves go straight to the file and leave `Data` untouched.
 */
#include "game/progress/archive_manager.h"

#include "engine/world/world.h"
#include "game/core/event_manager.h"
#include "game/core/event_names.h"
#include "game/progress/archive_files.h"

void ArchiveData_manager::start() {
    world().keep_across_loads(game_object());
    if (std::optional<AchiveData> loaded = Archidata_system::Load<AchiveData>(world().data(), "AchiveData")) {
        Data = *loaded;
    } else {
        // A marker that exists but does not parse also lands here and is overwritten.
        Data = AchiveData{};
        Archidata_system::Save(world().data(), "AchiveData", Data);
        world().log().debug("生成新存档");
    }
    world().log().debug("成功读取存档");
    bus().InvokEvent(event_names::update_Value_text);
}

AchiveData ArchiveData_manager::Load_Data() {
    return Archidata_system::Load<AchiveData>(world().data(), Fill_name).value_or(AchiveData{});
}

void ArchiveData_manager::Save_Data(const AchiveData& data) { Archidata_system::Save(world().data(), Fill_name, data); }
