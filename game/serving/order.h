// An order: what a customer at the counter or the boss's head wants, one line per unit
// (`food_Item`), each line's icon in the order bubble. Both draw and make their orders here and
// find here the line an offered item serves; what a line pays, and what serving it sets off, are
// the orderer's own.
//
// `Order` is a base of the component that orders (`Zombie_Base`, `king_head_anim_trigger`), whose
// fields its members are, under their own names.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "game/core/enums.h"

namespace engine {
class Fields;
class Log;
class Random;
namespace ui {
class Image;
}
}  // namespace engine

/// One unit of one food in an order.
class food_Item {
public:
    /// The wanted food; `NUll` once the line is served or cleared.
    food_type food_name = food_type::NUll;
    /// The line's icon in the order bubble, from the spawn manager's pool.
    engine::Ref<engine::ui::Image> food_icon;
    /// A shawarma's refused filling; `Null` when there is none.
    creat_Item unfill = creat_Item::Null;
    /// A shawarma with a refused filling.
    bool is_unfill_shawema = false;
    /// A drink line's drink; `caco` for every other line.
    water_type water_typ = water_type::caco;

    food_Item() = default;
    food_Item(food_type name, engine::ui::Image* add_iamge, creat_Item _unfills, water_type water);
    /// A drink line: its `unfill` is left at the zero value `豌豆` and never consulted.
    food_Item(food_type name, engine::ui::Image* add_iamge, water_type water);

    void Set_Data(food_type name, engine::ui::Image* add_iamge, creat_Item _unfills, water_type water);
    /// Leaves `unfill` and `is_unfill_shawema` as they were.
    void Set_Data(food_type name, engine::ui::Image* add_iamge, water_type water);
    /// Gives the icon back to the spawn manager and empties the line.
    void clear_list();

    void fields(engine::Fields& f);
};

/// What today's kitchen lets an order hold, as the spawner tells it.
struct Todays_Menu {
    /// The side kinds customers may order today, each at most once an order.
    std::vector<food_type> side_kinds;
    /// A drink may be coffee as well as cola.
    bool coffee = false;
};

/// The line a wrap serves, and whether it is the line that refused the very filling it lacks.
struct Wrap_Line {
    std::size_t index = 0;
    bool honoured = false;
};

class Order {
public:
    /// The order, in the order the lines were made.
    std::vector<food_Item> order_menu;
    /// Side kinds not drawn yet for this order.
    std::vector<food_type> Random_list;
    /// Icon containers of shawarma, garlic, sun-shroom and drink lines; template data.
    engine::Ref<engine::GameObject> shawema_pool;
    engine::Ref<engine::GameObject> dashuan_pool;
    engine::Ref<engine::GameObject> Summugu_pool;
    engine::Ref<engine::GameObject> water_pool;

    /// A side kind of today's not drawn yet for this order, taken from `Random_list`; `NUll` when
    /// none is left.
    food_type Random_Food(engine::Random& random, const Todays_Menu& today);
    /// `units` lines of `kind` (none for `NUll`), each with its icon; a drink line's drink is
    /// drawn between cola and coffee when today has coffee, else it is cola.
    void add_lines(engine::Random& random, food_type kind, int units, const Todays_Menu& today);
    /// A shawarma line that refuses `refusal` (`Null`: none).
    void add_shawarma_line(creat_Item refusal);
    /// The icon container of `kind`'s lines.
    engine::GameObject* get_food_parent(food_type kind) const;

    /// The first open line of a side item (garlic, sun-shroom) or a shawarma taken as it is;
    /// nothing for a drink (`line_for_drink`) or `NUll`.
    std::optional<std::size_t> line_for(food_type food) const;
    /// The first open line of exactly this drink.
    std::optional<std::size_t> line_for_drink(water_type water) const;
    /// The line a wrap serves. A wrap lacking exactly one filling and counted as an order without
    /// it (`counts_without`) goes to the first line that refused that filling; any other wrap to
    /// the first line that refused nothing; failing that, to the first shawarma line, its refusal
    /// not honoured. Nothing without an open shawarma line. The search is told in `log`.
    std::optional<Wrap_Line> line_for_wrap(const std::vector<creat_Item>& lacking, bool counts_without, engine::Log& log) const;
    /// Closes the line at `index`: its icon takes `served_tint`.
    void close_line(std::size_t index, engine::Color served_tint);
    /// The lines still open.
    int open_lines() const;
    /// Every line's icon goes back to the spawn manager, and the lines are emptied.
    void hand_back_lines();

protected:
    Order() = default;
    Order(const Order&) = default;
    Order& operator=(const Order&) = default;
    ~Order() = default;

private:
    void add_line(engine::Random& random, food_type kind, const Todays_Menu& today);
};
