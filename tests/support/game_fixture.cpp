/*
 * Gives game tests a clean start by resetting the singletons, event bus and pools that outlive a
 * single test, and lets them ask whether an object has gone back to its pool.
 */
#include "support/game_fixture.h"

#include "game/audio/audio_manager.h"
#include "game/core/event_manager.h"
#include "game/customers/zombie_manager.h"
#include "game/day/game_manager.h"
#include "game/input/counter_control.h"
#include "game/input/input_manager.h"
#include "game/kitchen/equipment_manager.h"
#include "game/kitchen/shawema_manager.h"
#include "game/platform/qv_ad.h"
#include "game/progress/archive_manager.h"
#include "game/progress/progress_accessor.h"
#include "game/spawn/pool_manager.h"
#include "game/spawn/spawn_manager.h"

namespace test_support {

// The list is written out by hand, so a new singleton whose state outlasts a test has to be added
// here.
void reset_game_singletons() {
    Game_Manager::reset_for_tests();
    Zombie_Manager::reset_for_tests();
    Equipment_Manager::reset_for_tests();
    Shawema_Manager::reset_for_tests();
    Input_Manager::reset_for_tests();
    Counter_Control::reset_for_tests();
    Spawn_Manager::reset_for_tests();
    Audio_Manager::reset_for_tests();
    ArchiveData_manager::reset_for_tests();
    System_ArchiveData_StoreData::reset_for_tests();
    QvAd::reset_for_tests();
    EventManager::reset_for_tests();
    PoolManager::reset_for_tests();
}

bool pooled(const engine::GameObject& object) {
    const auto& pools = PoolManager::instatnce().PoolDic;
    const auto pool = pools.find(object.name());
    if (pool == pools.end()) return false;
    // Walks a copy of the queue, since looking past the front means popping. Objects are matched
    // by address, because many can share a pool's name, and a queued object that is still active
    // doesn't count.
    for (auto idle = pool->second.PoolQueue; !idle.empty(); idle.pop())
        if (idle.front().get() == &object) return !object.active_self();
    return false;
}

}  // namespace test_support
