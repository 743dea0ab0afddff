// The clock of the preference store's times: 100 ns ticks since 0001-01-01T00:00:00 of the
// proleptic Gregorian calendar, counted in local wall-clock time.
#pragma once
#include <cstdint>

namespace engine {

inline constexpr std::int64_t ticksPerSecond = 10'000'000;
inline constexpr std::int64_t unixEpochTicks = 621'355'968'000'000'000; // 1970-01-01T00:00:00
inline constexpr std::int64_t maxTicks = 3'155'378'975'999'999'999; // 9999-12-31T23:59:59.9999999

// The local ticks of a moment given as Unix seconds and nanoseconds (UTC) and the local
// offset from UTC in seconds (east positive). Nanoseconds outside [0, 1e9) are carried into the
// seconds. Valid for moments from year 1 to year 9999.
constexpr std::int64_t ticksFromUnixSeconds(std::int64_t seconds, std::int64_t nanos, std::int64_t utcOffsetSeconds) {
    std::int64_t carry = nanos / 1'000'000'000;
    std::int64_t rest = nanos % 1'000'000'000;
    if (rest < 0) {
        rest += 1'000'000'000;
        --carry;
    }
    return unixEpochTicks + (seconds + carry + utcOffsetSeconds) * ticksPerSecond + rest / 100;
}

} // namespace engine
