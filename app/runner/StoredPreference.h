// What a preference store holds under a key, with its type, read through the store's public
// interface only (a key stored with another type reads as the default, so two reads with
// different defaults tell the types apart).
#pragma once
#include <optional>
#include <string_view>

#include "engine/prefs/PreferenceMap.h"
#include "engine/prefs/PreferenceStore.h"

namespace app {

// Nothing when the key is absent.
std::optional<engine::PreferenceValue> storedPreference(const engine::PreferenceStore& store, std::string_view key);

} // namespace app
