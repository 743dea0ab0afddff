// How the runner shows values, compares them for expect, reads the store and writes the trace.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "app/runner/StoredPreference.h"
#include "app/runner/TraceWriter.h"
#include "app/runner/ValueMatch.h"
#include "engine/prefs/MemoryPreferenceStore.h"

using namespace app;
using Kind = engine::FieldAccess::Kind;

namespace {

// The kind and the actual text make up the shown value; the expected text is what a script would
// write after `==`.
struct Comparison {
    Kind kind;
    const char* actual;
    const char* expected;
    bool matches;
};

TEST(ValueMatch, NumbersCompareNumericallyFloatsWithin1e4AndTheRestAsText) {
    const Comparison cases[] = {
        {Kind::Int, "3", "3", true},
        {Kind::Int, "3", "3.0", true},
        {Kind::Int, "3", "+3", true},
        {Kind::Int, "3", "3.00001", false},
        {Kind::Int, "3", "three", false},
        {Kind::Float, "0.1", "0.10009", true},
        {Kind::Float, "0.1", "0.1002", false},
        {Kind::Float, "123456.7", "123456.703", true}, // the same float
        {Kind::Float, "2", "2.0", true},
        {Kind::Vector, "1 2 3", "1,2,3", true},
        {Kind::Vector, "1 2 3", "1 2.00005 3", true},
        {Kind::Vector, "1 2 3", "1 2", false},
        {Kind::Vector, "1 2 3", "1 2 4", false},
        {Kind::Bool, "true", "true", true},
        {Kind::Bool, "true", "1", false},
        {Kind::Text, "007", "7", false}, // a text that looks like a number is still a text
        {Kind::Text, "a\nb", "a\\nb", true},
        {Kind::Text, "", "", true},
        {Kind::Reference, "Canvas/status", "Canvas/status", true},
    };
    for (const Comparison& c : cases)
        EXPECT_EQ(valueMatches({c.kind, c.actual}, c.expected), c.matches) << c.actual << " vs " << c.expected;
}

// Zeros and empty strings are stored on purpose: they look like defaults, yet must not read as
// absent. The keys `i` and `f` both hold zero and are told apart by type alone.
TEST(StoredPreference, TellsTheTypeOfEachKeyThroughTheStoresInterface) {
    engine::MemoryPreferenceStore store;
    store.setInt("i", 0);
    store.setInt("big", -7);
    store.setFloat("f", 0.0f);
    store.setFloat("nan", std::numeric_limits<float>::quiet_NaN());
    store.setString("s", "");
    store.setString("t", "-");
    EXPECT_EQ(storedPreference(store, "i"), engine::PreferenceValue{std::int32_t{0}});
    EXPECT_EQ(storedPreference(store, "big"), engine::PreferenceValue{std::int32_t{-7}});
    EXPECT_EQ(storedPreference(store, "f"), engine::PreferenceValue{0.0f});
    EXPECT_EQ(storedPreference(store, "nan"), std::nullopt) << "a float that is not finite reads as absent";
    EXPECT_EQ(storedPreference(store, "s"), engine::PreferenceValue{std::string()});
    EXPECT_EQ(storedPreference(store, "t"), engine::PreferenceValue{std::string("-")});
    EXPECT_EQ(storedPreference(store, "absent"), std::nullopt);
}

TEST(TraceWriter, WritesFrameAndEventFirstAndFloatsAsTheirShortestText) {
    engine::TraceEvent e{12, "sound", {}};
    // Fields come out in the order they are added. 0.1f widened to double is about 0.10000000149
    // but must print as 0.1, whereas a third, which no float holds exactly, keeps its double
    // digits. JSON has no infinity, so that field becomes null.
    e.with("path", std::string("gun/fire"))
        .with("volume", static_cast<double>(0.1f))
        .with("oneShot", true)
        .with("count", std::int64_t{3})
        .with("ratio", 1.0 / 3.0)
        .with("bad", std::numeric_limits<double>::infinity());
    EXPECT_EQ(
        TraceWriter::line(e),
        R"({"f":12,"ev":"sound","path":"gun/fire","volume":0.1,"oneShot":true,"count":3,"ratio":0.3333333333333333,"bad":null})");
}

TEST(TraceWriter, ATextThatIsNotUtf8DoesNotStopTheTrace) {
    engine::TraceEvent e{1, "text", {}};
    // The literal is split because `b` is a hex digit and would otherwise join the \xff escape.
    e.with("text", std::string("a\xff"
                               "b"));
    // The bad byte becomes U+FFFD and what follows it is kept.
    EXPECT_EQ(TraceWriter::line(e), "{\"f\":1,\"ev\":\"text\",\"text\":\"a\xef\xbf\xbd"
                                    "b\"}");
}

} // namespace
