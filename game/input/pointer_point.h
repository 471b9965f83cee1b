// Where the pointer is in the kitchen's world, for whatever follows it.
#pragma once

#include <optional>

#include "engine/core/math.h"

namespace engine {
class World;
}

/// The pointer's world position through the main camera (depth 0), or nothing without a camera.
std::optional<engine::Vec3> pointer_world_point(engine::World& world);
