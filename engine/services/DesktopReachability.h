// Network reachability on a desktop: online while any interface other than loopback is up with
// an address that can route beyond the link; --offline forces it off.
#pragma once
#include "engine/services/Services.h"

namespace engine {

class DesktopReachability final : public Reachability {
public:
    explicit DesktopReachability(bool forceOffline = false) : forceOffline_(forceOffline) {}

    // Asks the system each time (getifaddrs); false when it cannot be asked.
    bool online() const override;

private:
    bool forceOffline_;
};

} // namespace engine
