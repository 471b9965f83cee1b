/*
 * Switches the refusal markers of an order icon so that at most one shows.
 */
#include "game/spawn/shawema_tag.h"

#include <cstddef>

#include "engine/core/fields.h"

void Shawema_tag::set_tag(creat_Item item) {
    if (item == creat_Item::Null) {
        if (tag_root) tag_root->set_active(false);
        return;
    }
    if (tag_root) tag_root->set_active(true);
    // `Null` leaves the markers as they were, so the previous one is cleared here, before the new
    // one is lit.
    for (const auto& marker : tag_list)
        if (marker) marker->set_active(false);
    const auto index = static_cast<std::size_t>(item);
    if (index < tag_list.size() && tag_list[index]) tag_list[index]->set_active(true);
}

void Shawema_tag::fields(engine::Fields& f) { f("tag_list", tag_list)("tag_root", tag_root); }
