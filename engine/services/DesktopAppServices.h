// The app's own services on a desktop: its package identifier (a setting), the quit request
// that the frame loop polls, and the local wall-clock time from the system clock and time zone.
#pragma once
#include "engine/services/Services.h"

#include <string>

namespace engine {

class DesktopAppServices final : public AppServices {
public:
    static constexpr const char* defaultPackageIdentifier = "com.quillmoor.slidelock";

    explicit DesktopAppServices(std::string packageIdentifier = defaultPackageIdentifier);

    std::string packageIdentifier() const override { return packageIdentifier_; }
    void quit() override { quitRequested_ = true; }
    bool quitRequested() const override { return quitRequested_; }
    // Follows the TZ variable as it is at each call.
    std::int64_t localTicks() const override;

private:
    std::string packageIdentifier_;
    bool quitRequested_ = false;
};

} // namespace engine
