// A fixture for the floor check inside the game: the spawner, a floor below the kitchen, reaching
// up into it. The check must fail.
#include "game/core/enums.h"
#include "game/kitchen/shawema.h"
