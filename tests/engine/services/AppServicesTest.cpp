// Local wall-clock ticks from the system clock, and the app's identifier and quit request.
#include "engine/services/DesktopAppServices.h"
#include "engine/services/Ticks.h"
#include "tests/support/Lacks.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace engine {
namespace {

struct TickCase {
    const char* moment;
    // The offset is in seconds east of UTC and is added to the UTC seconds to give local time.
    std::int64_t seconds, nanos, utcOffset;
    std::int64_t ticks;
};

// Reference ticks counted with a proleptic Gregorian calendar of its own (days since
// 0001-01-01 times 864e9).
TEST(Ticks, UnixTimeAndOffsetGiveLocalTicksSinceYearOne) {
    // A tick is 100 ns and what is left over is cut off: 999999999 ns gives 9999999 ticks.
    // Nanoseconds count forward even before 1970, so -1 s with 999999900 ns is -10000000 +
    // 9999999, one tick before the epoch.
    const TickCase cases[] = {
        {"1970-01-01T00:00:00 UTC", 0, 0, 0, 621355968000000000},
        {"2026-12-23T00:00:00 UTC", 1797984000, 0, 0, 639335808000000000},
        {"2026-12-23T00:00:00 at UTC+1", 1797984000 - 3600, 0, 3600, 639335808000000000},
        {"2026-12-23T00:00:00 at UTC-5", 1797984000 + 5 * 3600, 0, -5 * 3600, 639335808000000000},
        {"1970-01-01T00:00:00.9999999 UTC", 0, 999999999, 0, 621355968000000000 + 9999999},
        {"carry of nanoseconds", 0, 1500000000, 0, 621355968000000000 + 15000000},
        {"one tick before the epoch", -1, 999999900, 0, 621355968000000000 - 1},
        {"0001-01-01T00:00:00 UTC", -62135596800, 0, 0, 0},
        {"9999-12-31T23:59:59.9999999 UTC", 253402300799, 999999999, 0, maxTicks},
    };
    for (const TickCase& c : cases) EXPECT_EQ(ticksFromUnixSeconds(c.seconds, c.nanos, c.utcOffset), c.ticks) << c.moment;
}

// TZ belongs to the whole process, so the fixture puts it back after each test, keeping "unset"
// (nullopt) apart from "set but empty".
class DesktopAppServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* tz = std::getenv("TZ");
        // Copied into a string, because a later setenv may invalidate the pointer getenv gave.
        savedTz = tz ? std::optional<std::string>(tz) : std::nullopt;
    }
    void TearDown() override {
        if (savedTz) ::setenv("TZ", savedTz->c_str(), 1);
        else ::unsetenv("TZ");
        ::tzset();
    }

    std::optional<std::string> savedTz;
};

// The time zone decides the offset: a zone five and a half hours east of UTC reads that much
// later than UTC itself.
TEST_F(DesktopAppServicesTest, LocalTicksFollowTheTimeZone) {
    SKIP_WHERE_LACKING(TimeZone);
    // One object serves all the zones, so localTicks has to follow a TZ changed after
    // construction.
    DesktopAppServices app;
    struct Zone {
        const char* tz;
        std::int64_t offsetSeconds;
    };
    // POSIX counts TZ offsets westwards, so -5:30 means 19800 seconds east; the part in angle
    // brackets is just the zone's name.
    for (const Zone& zone : {Zone{"UTC0", 0}, Zone{"<+0530>-5:30", 5 * 3600 + 1800}, Zone{"<-08>8", -8 * 3600}}) {
        ::setenv("TZ", zone.tz, 1);
        const std::int64_t utcBefore = ticksFromUnixSeconds(std::time(nullptr), 0, 0);
        const std::int64_t local = app.localTicks();
        // std::time drops the fraction, so the upper bound is a second later and exclusive: a
        // reading at 10.4 s must fall from 10 up to, but not at, 11.
        const std::int64_t utcAfter = ticksFromUnixSeconds(std::time(nullptr) + 1, 0, 0);
        const std::int64_t offset = zone.offsetSeconds * ticksPerSecond;
        EXPECT_GE(local, utcBefore + offset) << zone.tz;
        EXPECT_LT(local, utcAfter + offset) << zone.tz;
    }
}

TEST_F(DesktopAppServicesTest, IdentifierIsASettingAndQuitIsRemembered) {
    DesktopAppServices standard;
    EXPECT_EQ(standard.packageIdentifier(), "com.quillmoor.slidelock");
    DesktopAppServices other("org.example.test");
    EXPECT_EQ(other.packageIdentifier(), "org.example.test");
    EXPECT_FALSE(other.quitRequested());
    // The quit flag belongs to the object: standard must not see the request made on other.
    other.quit();
    EXPECT_TRUE(other.quitRequested());
    EXPECT_FALSE(standard.quitRequested());
}

} // namespace
} // namespace engine
