#include "engine/anim/animator.h"
namespace engine {
void AnimationSystem::advance(float, float) {}
}
