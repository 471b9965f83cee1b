// What every game test starts from (no singleton left over from an earlier test), and the test
// doubles that several game tests share.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/world/world.h"
#include "game/core/enums.h"
#include "game/kitchen/equipment_manager.h"
#include "game/spawn/spawn_manager.h"

namespace test_support {

/// A payout coin that records what it is worth: 1 for silver, 2 for gold.
class RecordingCoin final : public engine::Component, public PayoutCoin {
    ENGINE_COMPONENT(RecordingCoin, engine::Component)

    std::vector<int>* paid = nullptr;

    void inite_Coin(bool _is_ying, bool) override { paid->push_back(_is_ying ? 1 : 2); }
};

/// A piece of equipment of type T, named by its kind, inactive at `at` until the day places it,
/// and listed with the equipment manager, as the kitchen scene holds its pieces.
template <class T>
T& place_piece(engine::World& world, Equipment_Manager& manager, Equipment_Name kind, engine::Vec3 at) {
    engine::GameObject& object = world.create_object(std::string(enum_name(kind)));
    object.set_active(false);
    object.set_position(at);
    T& piece = object.add_component<T>();
    piece.equip_name = kind;
    manager.Has_equipment.emplace_back(piece);
    return piece;
}

/// Counts customers leaving their points, as the boss does.
struct Departures {
    int count = 0;
    void left() { ++count; }
};

/// Forgets every game singleton and the process-wide bus and pools.
void reset_game_singletons();

/// The object waits, idle, in the pool of its name.
bool pooled(const engine::GameObject& object);

}  // namespace test_support
