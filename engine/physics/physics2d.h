// 2D colliders, overlap queries and trigger contacts.
#pragma once

namespace engine {

class World;

class Physics2D {
public:
    explicit Physics2D(World& world) : world_(world) {}
    /// Finds the frame's trigger contacts and delivers begin, stay and end.
    void step();

private:
    World& world_;
};

}  // namespace engine
