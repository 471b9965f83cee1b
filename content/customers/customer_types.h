// The customer types the kitchen's spawner draws from, and how the special ones grow more
// common as the days go by. The kitchen builder installs the table once as a resource and hands
// it to the spawner with the growth values:
//
//     zombies.zombie_sheet = world.resources().asset<Zombie_Sheet>(content::customer_types_asset);
//     zombies.up_rate_day = content::customer_type_growth.after_day;  (and the two others)
#pragma once

#include <string_view>

#include "game/customers/zombie_sheet.h"

namespace content {

/// Where the table is kept among the world's resources.
inline constexpr std::string_view customer_types_asset = "tables/customer_types";

/// One row per customer type, ordinary customers first.
Zombie_Sheet customer_types();

/// After `after_day`, every special type's weight grows by `percent_per_day` of its table value
/// each day, up to `cap_percent` more (the spawner's `up_rate_day`, `up_rate_value` and
/// `max_up_rate_value`).
struct CustomerTypeGrowth {
    int after_day = 0;
    int percent_per_day = 0;
    int cap_percent = 0;
};

/// A gentle climb from the second week on; at the cap the specials are still fewer than
/// ordinary customers.
inline constexpr CustomerTypeGrowth customer_type_growth{.after_day = 7, .percent_per_day = 10, .cap_percent = 100};

}  // namespace content
