/*
 * Hands the spawn manager its coin target once, as the scene starts.
 */
#include "game/day/ui_repoint.h"

#include "engine/core/fields.h"
#include "engine/ui/text.h"
#include "game/day/game_manager.h"
#include "game/spawn/spawn_manager.h"

void UI_Repoint::start() {
    const Game_Manager* manager = Game_Manager::Instance.get();
    Spawn_Manager* spawner = Spawn_Manager::Instance.get();
    // `manager` must be tested before its `coin_text` is read.
    if (!manager || !manager->coin_text || !spawner) return;
    // Nothing here refreshes the point if the text moves later.
    spawner->coin_return_point = manager->coin_text->game_object().position();
}

void UI_Repoint::fields(engine::Fields& f) {
    f("day_point", day_point)("clock_point", clock_point)("coin_point", coin_point)("day_rect", day_rect)(
        "clock_rect", clock_rect)("coin_rect", coin_rect);
}
