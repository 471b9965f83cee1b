// `Input_Manager`: the kitchen's one pointer, turned into presses, releases and drags of the
// controls under it.
#pragma once

#include "game/core/singleton.h"

namespace engine {
class Fields;
}

class Input_Manager final : public SigleManger_Mono<Input_Manager> {
    ENGINE_COMPONENT(Input_Manager, SigleManger_Mono<Input_Manager>)

    /// While set, presses and releases are ignored: the day is paused or has ended.
    bool dont_input = false;

    void fields(engine::Fields& f) override;
};
