#include "engine/prefs/MemoryPreferenceStore.h"

namespace engine {

std::int32_t MemoryPreferenceStore::getInt(std::string_view key, std::int32_t defaultValue) const {
    const auto* v = values_.find<std::int32_t>(key);
    return v ? *v : defaultValue;
}

float MemoryPreferenceStore::getFloat(std::string_view key, float defaultValue) const {
    const auto* v = values_.find<float>(key);
    return v ? *v : defaultValue;
}

std::string MemoryPreferenceStore::getString(std::string_view key, std::string_view defaultValue) const {
    const auto* v = values_.find<std::string>(key);
    return v ? *v : std::string(defaultValue);
}

void MemoryPreferenceStore::setInt(std::string_view key, std::int32_t value) { values_.setInt(key, value); }

void MemoryPreferenceStore::setFloat(std::string_view key, float value) { values_.setFloat(key, value); }

void MemoryPreferenceStore::setString(std::string_view key, std::string_view value) { values_.setString(key, value); }

bool MemoryPreferenceStore::hasKey(std::string_view key) const { return values_.contains(key); }

void MemoryPreferenceStore::deleteKey(std::string_view key) { values_.erase(key); }

void MemoryPreferenceStore::deleteAll() { values_.clear(); }

} // namespace engine
