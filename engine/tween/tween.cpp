#include "engine/tween/tween.h"
namespace engine {
void TweenManager::advance(float, float) {}
}
