// UI widgets and their pointer events.
#pragma once

namespace engine {

class World;

class UiSystem {
public:
    explicit UiSystem(World& world) : world_(world) {}
    /// Delivers the frame's pointer enter, leave, press and release to widgets.
    void process_pointer();

private:
    World& world_;
};

}  // namespace engine
