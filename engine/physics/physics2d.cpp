#include "engine/physics/physics2d.h"
namespace engine {
void Physics2D::step() {}
}
