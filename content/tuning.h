// The numbers a designer tunes, in one place per scene.
#pragma once

namespace content::tuning {

// ---- progress ----
/// A new game's balance: enough for one cheap upgrade after the first good day.
inline constexpr int kInitialCoins = 200;

}  // namespace content::tuning
