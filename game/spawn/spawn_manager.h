// `Spawn_Manager`: the one place where the kitchen scene creates and recycles its short-lived
// objects (projectiles, order icons, side food, customers, wraps, coins, effects).
//
// One per kitchen scene. It must start before the day manager, whose equipment set-up already
// asks it for wraps.
#pragma once

#include "engine/core/component.h"
#include "game/core/singleton.h"

class Spawn_Manager final : public SigleManger_Mono<Spawn_Manager> {
    ENGINE_COMPONENT(Spawn_Manager, SigleManger_Mono<Spawn_Manager>)

    static constexpr int execution_order = -100;

    /// Plays the kitchen's opening sound: "start" the very first time the kitchen opens on this
    /// device (remembered in the preference "start"), "first" every later time.
    void start() override;
};
