#include "engine/core/ref.h"

namespace engine {

Object::~Object() { expire(); }

void Object::expire() {
    if (expired_) return;
    expired_ = true;
    if (!anchor_) return;
    anchor_->target = nullptr;
    if (anchor_->handles == 0) delete anchor_;
    anchor_ = nullptr;
}

}  // namespace engine
