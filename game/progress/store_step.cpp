/*
 * Picks an item's next step from its ownership and level; `top_level` can lower the cap but not
 * raise it.
 */
#include "game/progress/store_step.h"

#include <algorithm>

std::optional<Store_Step> next_store_step(const StroeItemData& item, int top_level) {
    if (item.itemLevel >= std::min(top_level, top_item_level)) return std::nullopt;
    if (!item.isPurchased) {
        if (item.itemLevel != 0) return std::nullopt;
        return Store_Step{item.unLockPrice, item.unLockPrice, 1};
    }
    switch (item.itemLevel) {
    case 0: return Store_Step{item.levelPrice_2, item.levelPrice_2, 1};
    // With `levelPrice_2` 300 and `levelPrice_3` 0, the step holds 300, 0 and 2.
    case 1: return Store_Step{item.levelPrice_3 > 0 ? item.levelPrice_3 : item.levelPrice_2, item.levelPrice_3, 2};
    default: return std::nullopt;
    }
}
