/*
 * Polls the back key each update, quitting through `close_game`.
 */
#include "game/progress/folder_in_use.h"

#include "engine/world/world.h"

void Folder_In_Use::close_game() { world().quit(); }

void Folder_In_Use::update() {
    if (world().keys().back_pressed()) close_game();
}
