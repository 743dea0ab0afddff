/*
 * Passes each write to the wrapped store, then describes it in a "pref" event handed to report,
 * with key and text copied into strings so the event does not depend on the caller's views.
 */
#include "app/runner/TracingPreferenceStore.h"

namespace app {

using engine::TraceEvent;

void TracingPreferenceStore::setInt(std::string_view key, std::int32_t value) {
    inner_.setInt(key, value);
    report(TraceEvent{0, "pref", {}}.with("key", std::string(key)).with("value", std::int64_t{value}));
}

void TracingPreferenceStore::setFloat(std::string_view key, float value) {
    inner_.setFloat(key, value);
    // Widening a float to double is exact, which lets TraceWriter find the float again and write
    // 0.1f as 0.1.
    report(TraceEvent{0, "pref", {}}.with("key", std::string(key)).with("value", static_cast<double>(value)));
}

void TracingPreferenceStore::setString(std::string_view key, std::string_view value) {
    inner_.setString(key, value);
    report(TraceEvent{0, "pref", {}}.with("key", std::string(key)).with("value", std::string(value)));
}

void TracingPreferenceStore::deleteKey(std::string_view key) {
    inner_.deleteKey(key);
    // Reported whether or not the key existed, since nothing here asks the store first.
    report(TraceEvent{0, "pref", {}}.with("key", std::string(key)).with("deleted", true));
}

void TracingPreferenceStore::deleteAll() {
    inner_.deleteAll();
    report(TraceEvent{0, "pref", {}}.with("deleteAll", true));
}

} // namespace app
