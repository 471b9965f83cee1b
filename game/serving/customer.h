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
    /// It has just refused an item let go over it: a customer waiting at the counter shows it, so
    /// that the player sees what it wants instead. True when it showed it.
    virtual bool turn_down() { return false; }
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
/// An item let go this close to its own place was put back, not handed to anyone: it settles there
/// without a refusal (a tap on it, or a drag that came back).
inline constexpr float put_back_reach = 0.35f;

/// What became of an item let go over the counter.
enum class Offer {
    /// A customer took it.
    taken,
    /// There were customers under it (waiting, walking in or leaving) and none wanted it.
    refused,
    /// No customer was under it.
    nobody,
};

/// Offers an item to the customers whose colliders lie within `customer_reach` of `point`, in the
/// order the physics query returns them, until `offer` reports a taker; the boss's head on a
/// collider, when it takes offers, is asked before the customer there. When none takes it, the
/// first of them that can show it turns the item down (`turn_down`), showing what it wants instead.
Offer offer_to_customers(engine::World& world, engine::Vec3 point, const std::function<bool(Customer&)>& offer);
