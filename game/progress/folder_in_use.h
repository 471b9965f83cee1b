// `Folder_In_Use`: what a second copy of the game shows when another copy already holds the save
// folder. It has read and written nothing, and can only close again: its one button and the back
// key both quit. The panel and its text are scene data.
#pragma once

#include "engine/core/component.h"

class Folder_In_Use final : public engine::Component {
    ENGINE_COMPONENT(Folder_In_Use, engine::Component)

    void close_game();
    /// The back key closes the game too.
    void update() override;
};
