// Every test program starts here: no display, no sound device, and the assets this build made.
#include <gtest/gtest.h>

#include <cstdlib>

#include "support/test_paths.h"

int main(int argc, char** argv) {
    // Kept when already set, so a developer can point a run elsewhere.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    // For the program the command-line tests start; a test's own world is given its asset folder.
    setenv("UNDEAD_WRAPS_ASSETS", test_paths::assets, 0);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
