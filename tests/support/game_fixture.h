// What every game test starts from (no singleton left over from an earlier test), and the test
// doubles that several game tests share.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "game/spawn/spawn_manager.h"

namespace test_support {

/// A payout coin that records what it is worth: 1 for silver, 2 for gold.
class RecordingCoin final : public engine::Component, public PayoutCoin {
    ENGINE_COMPONENT(RecordingCoin, engine::Component)

    std::vector<int>* paid = nullptr;

    void inite_Coin(bool _is_ying, bool) override { paid->push_back(_is_ying ? 1 : 2); }
};

/// Counts customers leaving their points, as the boss does.
struct Departures {
    int count = 0;
    void left() { ++count; }
};

/// Forgets every game singleton and the process-wide bus and pools.
void reset_game_singletons();

}  // namespace test_support
