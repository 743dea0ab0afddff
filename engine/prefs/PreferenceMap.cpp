#include "engine/prefs/PreferenceMap.h"

namespace engine {

PreferenceValue& PreferenceMap::slot(std::string_view key) {
    // Rewriting a key is the common case (the stock after every shot): find first so that
    // only a new key allocates.
    auto it = values_.find(key);
    if (it == values_.end()) it = values_.emplace(std::string(key), PreferenceValue{}).first;
    return it->second;
}

void PreferenceMap::setInt(std::string_view key, std::int32_t value) { slot(key) = value; }

void PreferenceMap::setFloat(std::string_view key, float value) { slot(key) = value; }

void PreferenceMap::setString(std::string_view key, std::string_view value) {
    PreferenceValue& v = slot(key);
    if (auto* s = std::get_if<std::string>(&v)) s->assign(value); // keeps the old capacity
    else v.emplace<std::string>(value);
}

void PreferenceMap::erase(std::string_view key) {
    auto it = values_.find(key);
    if (it != values_.end()) values_.erase(it);
}

} // namespace engine
