// Animator controllers the scenes share: small, named motions of UI pieces.
#pragma once

#include <memory>

#include "engine/anim/animator_controller.h"

namespace content::anims {

/// Trigger "punch": the object swells to 1.3 and settles back in a quarter second; a child named
/// "Flash" shows meanwhile.
std::shared_ptr<const engine::AnimatorController> punch();

/// Bool "flow": while set, the children "Warning" and "Flash" blink in turn and the child "Time"
/// pulses: the clock's last ten seconds. Setting it raises the event "blink_clock" once.
std::shared_ptr<const engine::AnimatorController> clock_warning();

/// Trigger "start": the child "Banner" drops in from above, holds, and rises out again.
std::shared_ptr<const engine::AnimatorController> day_banner();

/// Trigger "isclick": the object bounces for a second and then raises "complite_anim" (the
/// one-time gift's reward).
std::shared_ptr<const engine::AnimatorController> reward_pop();

}  // namespace content::anims
