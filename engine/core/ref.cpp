/*
 * Detaches an object from its anchor once, whether expire runs early or only in the destructor.
 */
#include "engine/core/ref.h"

#include <utility>

namespace engine {

Object::~Object() { expire(); }

void Object::expire() {
    if (expired_) return;
    expired_ = true;
    release(std::exchange(anchor_, nullptr));
}

detail::Anchor* Object::renew() {
    ++generation_;
    return std::exchange(anchor_, nullptr);
}

void Object::release(detail::Anchor* anchor) {
    if (!anchor) return;
    anchor->target = nullptr;
    // Otherwise the last Ref to let go deletes it.
    if (anchor->handles == 0) delete anchor;
}

}  // namespace engine
