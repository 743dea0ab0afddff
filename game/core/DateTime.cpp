#include "game/core/DateTime.h"

#include "engine/services/Services.h"
#include "game/core/GameServices.h"

namespace game {

DateTime DateTime::now(engine::SceneHost& host) { return DateTime{GameServices::app(host).localTicks()}; }

double hoursBetween(DateTime later, DateTime earlier) {
    std::int64_t difference = 0;
    // Valid times never overflow; a made-up one falls back to the (rounded) double difference.
    if (__builtin_sub_overflow(later.ticks, earlier.ticks, &difference))
        return (static_cast<double>(later.ticks) - static_cast<double>(earlier.ticks)) /
               static_cast<double>(DateTime::ticksPerHour);
    return static_cast<double>(difference) / static_cast<double>(DateTime::ticksPerHour);
}

} // namespace game
