#include "engine/services/DesktopAppServices.h"

#include "engine/services/Ticks.h"

#include <ctime>
#include <utility>

namespace engine {

DesktopAppServices::DesktopAppServices(std::string packageIdentifier) : packageIdentifier_(std::move(packageIdentifier)) {}

std::int64_t DesktopAppServices::localTicks() const {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    // localtime_r need not look at TZ again; tzset does, and returns at once when TZ is unchanged.
    tzset();
    std::tm local{};
    localtime_r(&now.tv_sec, &local);
    return ticksFromUnixSeconds(now.tv_sec, now.tv_nsec, local.tm_gmtoff);
}

} // namespace engine
