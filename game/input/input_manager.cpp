#include "game/input/input_manager.h"

#include "engine/core/fields.h"

void Input_Manager::fields(engine::Fields& f) { f("dont_input", dont_input); }
