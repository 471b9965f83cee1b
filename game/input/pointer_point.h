// Where the pointer is in the kitchen's world, for whatever follows it.
#pragma once

#include <optional>
#include <vector>

#include "engine/core/math.h"

namespace engine {
class World;
}

/// The pointer's world position through the main camera (depth 0), or nothing without a camera.
std::optional<engine::Vec3> pointer_world_point(engine::World& world);
/// The pointer's path during this frame (`Pointer::trail`) in world positions, depth 0; empty
/// without a camera.
std::vector<engine::Vec3> pointer_world_trail(engine::World& world);
