/*
 * Hands each call to one PreferenceMap, so the rules on missing keys, other types and non-finite
 * floats are the map's, and no write here raises StoreError.
 */
#include "engine/prefs/MemoryPreferenceStore.h"

namespace engine {

std::int32_t MemoryPreferenceStore::getInt(std::string_view key, std::int32_t defaultValue) const {
    return values_.getInt(key, defaultValue);
}

float MemoryPreferenceStore::getFloat(std::string_view key, float defaultValue) const {
    return values_.getFloat(key, defaultValue);
}

std::string MemoryPreferenceStore::getString(std::string_view key, std::string_view defaultValue) const {
    return values_.getString(key, defaultValue);
}

void MemoryPreferenceStore::setInt(std::string_view key, std::int32_t value) { values_.setInt(key, value); }

void MemoryPreferenceStore::setFloat(std::string_view key, float value) { values_.setFloat(key, value); }

void MemoryPreferenceStore::setString(std::string_view key, std::string_view value) { values_.setString(key, value); }

// True whatever type the key holds, even where a getter gives its default: after setInt("a", 1),
// hasKey("a") is true while getFloat("a", 2) returns 2.
bool MemoryPreferenceStore::hasKey(std::string_view key) const { return values_.contains(key); }

void MemoryPreferenceStore::deleteKey(std::string_view key) { values_.erase(key); }

void MemoryPreferenceStore::deleteAll() { values_.clear(); }

} // namespace engine
