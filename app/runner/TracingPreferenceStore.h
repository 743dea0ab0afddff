// A preference store that reports each write of the game as a "pref" event (key and value; a
// deletion as "deleted": true, erasing everything as "deleteAll": true) and keeps the values in
// the store it wraps.
#pragma once
#include <functional>

#include "engine/core/Trace.h"
#include "engine/prefs/PreferenceStore.h"

namespace app {

class TracingPreferenceStore final : public engine::PreferenceStore {
public:
    using EventHook = std::function<void(engine::TraceEvent)>;

    // `inner` must outlive this store. A write that throws is not reported.
    TracingPreferenceStore(engine::PreferenceStore& inner, EventHook onEvent) : inner_(inner), onEvent_(std::move(onEvent)) {}

    std::int32_t getInt(std::string_view key, std::int32_t defaultValue = 0) const override {
        return inner_.getInt(key, defaultValue);
    }
    float getFloat(std::string_view key, float defaultValue = 0.0f) const override { return inner_.getFloat(key, defaultValue); }
    std::string getString(std::string_view key, std::string_view defaultValue = {}) const override {
        return inner_.getString(key, defaultValue);
    }

    void setInt(std::string_view key, std::int32_t value) override;
    void setFloat(std::string_view key, float value) override;
    void setString(std::string_view key, std::string_view value) override;

    bool hasKey(std::string_view key) const override { return inner_.hasKey(key); }
    void deleteKey(std::string_view key) override;
    void deleteAll() override;

private:
    void report(engine::TraceEvent e) const {
        if (onEvent_) onEvent_(std::move(e));
    }
    engine::PreferenceStore& inner_;
    EventHook onEvent_;
};

} // namespace app
