#include "game/customers/order_bubble.h"

#include <algorithm>

#include "engine/core/fields.h"
#include "engine/ui/image.h"

using engine::GameObject;

namespace {

/// The icons a container shows: its active children, none while it is hidden itself.
int icon_count(const GameObject* container) {
    if (!container || !container->active_self()) return 0;
    return static_cast<int>(std::count_if(container->children().begin(), container->children().end(), [](const GameObject* c) { return c->active_self(); }));
}

}  // namespace

void Order_Bubble::Row::fields(engine::Fields& f) { f("containers", containers); }

void Order_Bubble::arrange() {
    engine::ui::Image* frame = body.get();
    if (!frame) return;
    std::vector<int> widths;  // cells per row
    int widest = 1, shown_rows = 0;
    for (const Row& row : rows) {
        int cells = 0;
        for (const auto& container : row.containers) cells += icon_count(container.get());
        widths.push_back(cells);
        widest = std::max(widest, cells);
        shown_rows += cells > 0 ? 1 : 0;
    }
    const engine::Vec2 size{static_cast<float>(widest) * cell.x + 2 * padding.x,
                            static_cast<float>(std::max(shown_rows, 1)) * cell.y + 2 * padding.y};
    frame->size = size;
    const engine::Vec3 corner = frame->game_object().local_position();

    // Rows from the top down, each centred across the body.
    float centre_y = corner.y + size.y - padding.y - cell.y / 2;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        if (widths[r] == 0) continue;
        float left = corner.x + (size.x - static_cast<float>(widths[r]) * cell.x) / 2;
        for (const auto& ref : rows[r].containers) {
            GameObject* container = ref.get();
            const int icons = icon_count(container);
            if (icons == 0) continue;
            container->set_local_position({left + cell.x / 2, centre_y, container->local_position().z});
            float x = 0;
            for (GameObject* icon : container->children()) {
                if (!icon->active_self()) continue;
                icon->set_local_position({x, 0, icon->local_position().z});
                x += cell.x;
            }
            left += static_cast<float>(icons) * cell.x;
        }
        centre_y -= cell.y;
    }
    if (GameObject* top = bar.get()) top->set_local_position({corner.x + size.x / 2, corner.y + size.y, top->local_position().z});
}

void Order_Bubble::fields(engine::Fields& f) { f("body", body)("rows", rows)("cell", cell)("padding", padding)("bar", bar); }
