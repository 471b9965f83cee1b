// What every game test starts from: no singleton left over from an earlier test.
#pragma once

namespace test_support {

/// Forgets every game singleton and the process-wide bus and pools.
void reset_game_singletons();

}  // namespace test_support
