// `Collectable`: what the counter sweep collects. The coin implements it; the sweep knows it only
// by this, so the counter does not depend on how a coin flies or pays.
#pragma once

class Collectable {
public:
    /// The finger swept over it; a pickup that cannot be taken yet ignores the call.
    virtual void Get_To_UI() = 0;
    /// Taken and on its way to the takings: pays now and is gone. For a day that is about to
    /// stop its time, which would leave it hanging in the air, unpaid. Anything else ignores it.
    virtual void pay_now() = 0;

protected:
    Collectable() = default;
    Collectable(const Collectable&) = default;
    Collectable& operator=(const Collectable&) = default;
    ~Collectable() = default;
};
