#include "app/run.h"

#include <cstdio>

namespace app {

int run(const Options&) {
    std::fprintf(stderr, "undead-wraps: nothing to run yet\n");
    return 0;
}

}  // namespace app
