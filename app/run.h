// The program: builds the world, then plays in a window, headless, or through a scenario script.
#pragma once

#include "app/options.h"

namespace app {

/// Runs the program as the options say; returns the exit code.
int run(const Options& options);

}  // namespace app
