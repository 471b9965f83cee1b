/*
 * Builds a customer's order line by line and finds which line a served item settles. Making an
 * order draws side kinds from today's menu and gives each line an icon from the spawner. Serving
 * takes two steps: a lookup returns an index without changing anything, then `close_line` marks
 * that line served. A served line stays in the list with its kind set to `NUll`, so indexes hold
 * and its icon can still be returned when the order is handed back.
 */
#include "game/serving/order.h"

#include <algorithm>
#include <string>

#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/ui/image.h"
#include "game/spawn/spawn_manager.h"

namespace {

bool contains(const std::vector<food_type>& list, food_type kind) {
    return std::find(list.begin(), list.end(), kind) != list.end();
}

std::string name_text(creat_Item item) { return std::string(enum_name(item)); }

/// One of today's side kinds, drawn as the spawner draws them; `NUll` when today has none.
food_type draw_side_kind(engine::Random& random, const std::vector<food_type>& kinds) {
    if (kinds.empty()) return food_type::NUll;
    // The upper bound has to be exclusive, as the result is used directly as an index. A kind
    // listed twice is drawn twice as often.
    return kinds[static_cast<std::size_t>(random.range(0, static_cast<int>(kinds.size())))];
}

}  // namespace

// ---- food_Item ----

food_Item::food_Item(food_type name, engine::ui::Image* add_iamge, creat_Item _unfills, water_type water) {
    Set_Data(name, add_iamge, _unfills, water);
}

food_Item::food_Item(food_type name, engine::ui::Image* add_iamge, water_type water) : unfill(creat_Item::豌豆) {
    Set_Data(name, add_iamge, water);
}

void food_Item::Set_Data(food_type name, engine::ui::Image* add_iamge, creat_Item _unfills, water_type water) {
    Set_Data(name, add_iamge, water);
    unfill = _unfills;
    // `Null` means no refusal, which makes this a plain line that `line_for_wrap` may give to a
    // wrap without one.
    is_unfill_shawema = _unfills != creat_Item::Null;
}

void food_Item::Set_Data(food_type name, engine::ui::Image* add_iamge, water_type water) {
    food_icon = add_iamge;
    food_name = name;
    water_typ = water;
}

void food_Item::clear_list() {
    // The icon goes back to the spawner before the reference is dropped below; in the other order
    // there would be nothing left to return.
    if (engine::ui::Image* icon = food_icon.get())
        if (Spawn_Manager* spawner = Spawn_Manager::Instance.get()) spawner->return_Image(*icon);
    food_name = food_type::NUll;
    food_icon = nullptr;
    unfill = creat_Item::Null;
    is_unfill_shawema = false;
}

void food_Item::fields(engine::Fields& f) {
    f("food_name", food_name)("food_icon", food_icon)("unfill", unfill)("is_unfill_shawema", is_unfill_shawema)("water_typ",
                                                                                                                water_typ);
}

// ---- making an order ----

food_type Order::Random_Food(engine::Random& random, const Todays_Menu& today) {
    // With none of today's kinds left to draw, drawing again would never end.
    const bool any_left = std::any_of(today.side_kinds.begin(), today.side_kinds.end(),
                                      [this](food_type kind) { return contains(Random_list, kind); });
    if (!any_left) return food_type::NUll;
    // Kinds no longer in `Random_list` are drawn and thrown away. With garlic and drinks on
    // today's menu but only drinks left in the list, garlic is redrawn until a drink comes.
    food_type kind = draw_side_kind(random, today.side_kinds);
    while (!contains(Random_list, kind)) kind = draw_side_kind(random, today.side_kinds);
    // Removes a single entry, so a kind held twice in the list can be drawn once more.
    Random_list.erase(std::find(Random_list.begin(), Random_list.end(), kind));
    return kind;
}

void Order::add_lines(engine::Random& random, food_type kind, int units, const Todays_Menu& today) {
    // `Random_Food` returns `NUll` when nothing is left, and that result can be passed in here
    // unchecked.
    if (kind == food_type::NUll) return;
    for (int i = 0; i < units; ++i) add_line(random, kind, today);
}

void Order::add_line(engine::Random& random, food_type kind, const Todays_Menu& today) {
    Spawn_Manager* spawner = Spawn_Manager::Instance.get();
    engine::GameObject* parent = get_food_parent(kind);
    if (kind == food_type::饮料) {
        // Drawn for each line, so two drinks in one order may differ. The cast relies on the two
        // drinks having the enum values 0 and 1.
        const water_type drink = today.coffee ? static_cast<water_type>(random.range(0, 2)) : water_type::caco;
        engine::ui::Image* icon = spawner ? spawner->spawn_Food_image(kind, parent, drink, creat_Item::Null) : nullptr;
        order_menu.emplace_back(kind, icon, drink);
        return;
    }
    engine::ui::Image* icon = spawner ? spawner->spawn_Food_image(kind, parent, water_type::caco, creat_Item::Null) : nullptr;
    // The line is added even without a spawner or an icon, so the order can still be served.
    order_menu.emplace_back(kind, icon, creat_Item::Null, water_type::caco);
}

void Order::add_shawarma_line(creat_Item refusal) {
    Spawn_Manager* spawner = Spawn_Manager::Instance.get();
    engine::ui::Image* icon =
        spawner ? spawner->spawn_Food_image(food_type::沙威玛, shawema_pool.get(), water_type::caco, refusal) : nullptr;
    order_menu.emplace_back(food_type::沙威玛, icon, refusal, water_type::caco);
}

engine::GameObject* Order::get_food_parent(food_type kind) const {
    switch (kind) {
    case food_type::大蒜: return dashuan_pool.get();
    case food_type::饮料: return water_pool.get();
    case food_type::阳光菇: return Summugu_pool.get();
    default: return shawema_pool.get();
    }
}

// ---- serving it ----

std::optional<std::size_t> Order::line_for(food_type food) const {
    // Served lines carry `NUll`, so searching for it would match one of them; drinks need their
    // kind compared as well, which `line_for_drink` does.
    if (food == food_type::NUll || food == food_type::饮料) return std::nullopt;
    for (std::size_t i = 0; i < order_menu.size(); ++i)
        if (order_menu[i].food_name == food) return i;
    return std::nullopt;
}

std::optional<std::size_t> Order::line_for_drink(water_type water) const {
    for (std::size_t i = 0; i < order_menu.size(); ++i)
        if (order_menu[i].food_name == food_type::饮料 && order_menu[i].water_typ == water) return i;
    return std::nullopt;
}

std::optional<Wrap_Line> Order::line_for_wrap(const std::vector<creat_Item>& lacking, bool counts_without,
                                              engine::Log& log) const {
    std::vector<std::size_t> shawarma_lines;
    for (std::size_t i = 0; i < order_menu.size(); ++i)
        if (order_menu[i].food_name == food_type::沙威玛) shawarma_lines.push_back(i);
    if (shawarma_lines.empty()) return std::nullopt;

    // Only the first lacking filling is compared, which suits wraps that lack exactly one. For
    // lines "plain, without X", a wrap lacking X and counting as such picks index 1 with true; one
    // lacking Y matches neither and falls through to index 0 with false.
    if (counts_without && !lacking.empty()) {
        for (std::size_t index : shawarma_lines) {
            const food_Item& line = order_menu[index];
            if (!line.is_unfill_shawema) continue;
            log.debug("需求的忌口:" + name_text(line.unfill) + ",获得的忌口" + name_text(lacking[0]));
            if (line.unfill == lacking[0]) {
                log.debug("找到符合忌口的沙威玛");
                return Wrap_Line{index, true};
            }
        }
    } else {
        for (std::size_t index : shawarma_lines)
            if (!order_menu[index].is_unfill_shawema) return Wrap_Line{index, false};
    }
    log.debug("没有找到符合忌口的沙威玛");
    // With no match the wrap still gets the first open shawarma line, so an empty result means
    // only that no shawarma is wanted any more.
    return Wrap_Line{shawarma_lines.front(), false};
}

void Order::close_line(std::size_t index, engine::Color served_tint) {
    // The index is not checked: it must come from one of the lookups above on this same list.
    food_Item& line = order_menu[index];
    if (engine::ui::Image* icon = line.food_icon.get()) icon->color = served_tint;
    line.food_name = food_type::NUll;
}

int Order::open_lines() const {
    // Zero means that every line is served, or that the order has none.
    return static_cast<int>(std::count_if(order_menu.begin(), order_menu.end(),
                                          [](const food_Item& line) { return line.food_name != food_type::NUll; }));
}

void Order::hand_back_lines() {
    // Served lines are included, since closing them left their icons in place. The entries are
    // blanked, not removed, and a second call finds no icons to return.
    for (food_Item& line : order_menu) line.clear_list();
}
