// `Collectable`: what the counter sweep collects. The coin implements it; the sweep knows it only
// by this, so the counter does not depend on how a coin flies or pays.
#pragma once

class Collectable {
public:
    /// The finger swept over it; a pickup that cannot be taken yet ignores the call.
    virtual void Get_To_UI() = 0;

protected:
    Collectable() = default;
    Collectable(const Collectable&) = default;
    Collectable& operator=(const Collectable&) = default;
    ~Collectable() = default;
};
