// The customer-type table: which kinds of customer may come, from which day, and how often.
//
// `Zombie_Sheet` is a content asset, kept by the world's resources for the whole run and shared
// by every kitchen scene; the spawner reads its rows each morning and never writes them.
#pragma once

#include <vector>

#include "engine/core/fields.h"
#include "engine/core/ref.h"
#include "game/core/enums.h"

/// One row of the table: a customer type, its weight in the type draw and its first day.
struct zombie_data {
    zombie_type zomb_type = zombie_type::普遍;
    /// Relative weight against the other rows eligible on the same day.
    float spawn_rate = 0;
    /// The first day number on which the type may come.
    int need_Days = 0;

    bool operator==(const zombie_data&) const = default;

    void fields(engine::Fields& f) { f("zomb_type", zomb_type)("spawn_rate", spawn_rate)("need_Days", need_Days); }
};

class Zombie_Sheet : public engine::Object {
public:
    /// Content data; created empty.
    std::vector<zombie_data> zombie_Datas;

    void fields(engine::Fields& f) { f("zombie_Datas", zombie_Datas); }
};
