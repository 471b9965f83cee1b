#include "engine/platform/still_screen.h"

#include <algorithm>

#include "engine/render/render_system.h"
#include "engine/world/world.h"

namespace engine {

bool StillScreen::needs_drawing(World& world, bool owed) {
    const std::uint64_t digest = world.render().frame_digest();
    changed_ = !shown_any_ || digest != shown_;
    shown_ = digest;
    shown_any_ = true;
    return changed_ || owed;
}

double StillScreen::may_wait(const World& world) const {
    // A picture that just changed may go on changing in ways the world cannot see (a component
    // moving something in its update): only a step that leaves it as it was shows it stands.
    if (changed_) return 0;
    return std::min(world.still_for(), kLongestWait);
}

}  // namespace engine
