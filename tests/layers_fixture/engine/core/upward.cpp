// A fixture for the layer check: an engine file that reaches into the game. The check must fail.
#include "engine/core/log.h"
#include "game/core/enums.h"
