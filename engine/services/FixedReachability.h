// Network reachability for tests and the headless runner: whatever it was last set to.
#pragma once
#include "engine/services/Services.h"

namespace engine {

class FixedReachability final : public Reachability {
public:
    explicit FixedReachability(bool online = true) : online_(online) {}

    bool online() const override { return online_; }
    void setOnline(bool online) { online_ = online; }

private:
    bool online_;
};

} // namespace engine
