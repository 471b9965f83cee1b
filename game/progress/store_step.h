// The price of an item's next step in the store, decided here alone: the store's button and its
// description panel show it, the purchase checks and charges it, and the autoplayer shops by it,
// so that what the player is shown is what buying asks for and takes.
//
// An item not owned is bought for `unLockPrice` (to level 1); an owned one at level 0 is raised
// for `levelPrice_2`, and at level 1 for `levelPrice_3`. That last step, when it has no price of
// its own (0), asks for a balance of `levelPrice_2` and charges nothing. An item at the level its
// store entry stops at has no next step: it is full.
#pragma once

#include <optional>

#include "game/progress/records.h"

/// The highest level the record holds: no item goes past it.
inline constexpr int top_item_level = 2;

/// The next step of an item.
struct Store_Step {
    /// The price shown, and the balance buying asks for.
    int price = 0;
    /// What buying takes from the balance: `price`, or nothing for a last step without a price of
    /// its own.
    int charged = 0;
    /// The level buying brings the item to.
    int level = 0;
};

/// The next step of `item`, whose store entry is full at `top_level` (at most `top_item_level`);
/// nothing when it is full, or not owned above level 0 (a record the save's reader never leaves).
std::optional<Store_Step> next_store_step(const StroeItemData& item, int top_level = top_item_level);
