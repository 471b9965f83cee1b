// `Customer`: what the kitchen can hand an item to. The customers at the counter and the boss's
// head implement it; side items and completed shawarmas find them under their drop point and
// offer themselves through it, so the kitchen does not depend on how a customer orders or pays.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/math.h"
#include "game/core/enums.h"

namespace engine {
class World;
}

class Customer {
public:
    /// Offers a shawarma (with the fillings it lacks, whether it counts as an order without one
    /// of them, and whether it was grilled) or a side item (no fillings, false, false); true when
    /// the customer takes it.
    virtual bool Get_Item(food_type food, const std::vector<creat_Item>& unfill_item, bool isunfill_shawma, bool ishite) = 0;
    /// Offers a drink; true when the customer takes it.
    virtual bool Get_Water(water_type water) = 0;
    /// The boss's head: when it takes offers it is offered an item before the customer on the
    /// same collider.
    virtual bool is_boss_head() const { return false; }
    /// Items are offered to it now: a customer always, the boss's head on a boss day only.
    virtual bool takes_offers() const { return true; }

protected:
    Customer() = default;
    Customer(const Customer&) = default;
    Customer& operator=(const Customer&) = default;
    ~Customer() = default;
};

/// Where an item looks for customers when it is let go: colliders on the layer "zombie" within
/// this many world units of it.
inline constexpr float customer_reach = 0.3f;

/// Offers an item to the customers whose colliders lie within `customer_reach` of `point`, in the
/// order the physics query returns them, until `offer` reports a taker; the boss's head on a
/// collider, when it takes offers, is asked before the customer there. True when one took it.
bool offer_to_customers(engine::World& world, engine::Vec3 point, const std::function<bool(Customer&)>& offer);
