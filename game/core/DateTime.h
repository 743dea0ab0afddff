// A local wall-clock time with 100 ns ticks counted from 0001-01-01T00:00:00 (proleptic
// Gregorian): the times kept in the preference store.
#pragma once
#include <compare>
#include <cstdint>

namespace engine {
class SceneHost;
}

namespace game {

struct DateTime {
    static constexpr std::int64_t ticksPerHour = 36'000'000'000;

    std::int64_t ticks = 0;

    // The local time now, from the app services of the host.
    static DateTime now(engine::SceneHost& host);

    auto operator<=>(const DateTime&) const = default;
};

// The length of later - earlier in hours, with its fraction; negative when later is earlier.
double hoursBetween(DateTime later, DateTime earlier);

} // namespace game
