// App services for tests: a clock that moves only when told to, and a record of quit requests.
#pragma once
#include "engine/services/Services.h"
#include "engine/services/Ticks.h"

#include <string>
#include <utility>

namespace engine {

class FakeAppServices final : public AppServices {
public:
    explicit FakeAppServices(std::int64_t localTicks = unixEpochTicks, std::string packageIdentifier = "com.quillmoor.slidelock")
        : ticks_(localTicks), packageIdentifier_(std::move(packageIdentifier)) {}

    std::string packageIdentifier() const override { return packageIdentifier_; }
    void quit() override { ++quitCount_; }
    bool quitRequested() const override { return quitCount_ > 0; }
    bool canQuit() const override { return canQuit_; }
    std::int64_t localTicks() const override { return ticks_; }

    void setLocalTicks(std::int64_t ticks) { ticks_ = ticks; }
    void advanceTicks(std::int64_t ticks) { ticks_ += ticks; }
    // As a platform that cannot end the app (a web page) when false.
    void setCanQuit(bool can) { canQuit_ = can; }

private:
    std::int64_t ticks_;
    std::string packageIdentifier_;
    int quitCount_ = 0;
    bool canQuit_ = true;
};

} // namespace engine
