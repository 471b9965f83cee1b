/*
 * Finds who stands under a dropped item and lets the caller's callback make the real offer, so
 * this search knows nothing of foods or drinks. Those who refuse are collected during the search,
 * and only when it ends without a taker is one of them asked to show it.
 */
#include "game/serving/customer.h"

#include <vector>

#include "engine/core/game_object.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/world/world.h"

namespace {

// A boss's head and an ordinary customer may sit on the same object, so the flag picks which of
// the two is wanted.
Customer* customer_on(const engine::GameObject& object, bool boss_head) {
    for (const auto& component : object.components())
        if (auto* customer = dynamic_cast<Customer*>(component.get()); customer && customer->is_boss_head() == boss_head)
            return customer;
    return nullptr;
}

}  // namespace

Offer offer_to_customers(engine::World& world, engine::Vec3 point, const std::function<bool(Customer&)>& offer) {
    const auto colliders = world.physics().overlap_circle_all(point.xy(), customer_reach, world.layers().mask({"zombie"}));
    std::vector<Customer*> refused;
    auto took = [&](Customer* customer) {
        if (!customer) return false;
        if (offer(*customer)) return true;
        refused.push_back(customer);
        return false;
    };
    for (engine::Collider2D* collider : colliders) {
        const engine::GameObject& object = collider->game_object();
        // A head not taking offers is passed over without counting as a refusal; one that refuses
        // still leaves the customer beside it to be asked.
        if (Customer* head = customer_on(object, true); head && head->takes_offers() && took(head)) return Offer::taken;
        if (took(customer_on(object, false))) return Offer::taken;
    }
    if (refused.empty()) return Offer::nobody;
    // One customer shakes its head, not every one the item touched.
    for (Customer* customer : refused)
        if (customer->turn_down()) break;
    return Offer::refused;
}
