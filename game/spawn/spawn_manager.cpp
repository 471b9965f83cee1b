#include "game/spawn/spawn_manager.h"

#include "engine/core/world.h"
#include "engine/io/preferences.h"
#include "game/audio/audio_manager.h"

void Spawn_Manager::start() {
    // The queues, templates and payouts join this set-up as those objects come to exist.
    engine::Preferences& prefs = world().prefs();
    const bool first_kitchen_ever = prefs.get_int("start", 0) == 0;
    if (first_kitchen_ever) prefs.set_int("start", 1);
    if (Audio_Manager* audio = Audio_Manager::Instance.get()) audio->play_vxf_aduio(first_kitchen_ever ? "start" : "first");
}
