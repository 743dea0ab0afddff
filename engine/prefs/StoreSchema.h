// The layout of the preference store's file, shared by the store that writes it and the
// inspection that reads it: one table kv of key, kind and value.
#pragma once
#include "engine/prefs/PreferenceMap.h"

#include <cstdint>
#include <string>
#include <type_traits>
#include <variant>

namespace engine::storeSchema {

// The kind column holds the index of the value's alternative in PreferenceValue.
constexpr int kKindInt = 0;
constexpr int kKindFloat = 1;
constexpr int kKindString = 2;
static_assert(std::is_same_v<std::variant_alternative_t<kKindInt, PreferenceValue>, std::int32_t>);
static_assert(std::is_same_v<std::variant_alternative_t<kKindFloat, PreferenceValue>, float>);
static_assert(std::is_same_v<std::variant_alternative_t<kKindString, PreferenceValue>, std::string>);

constexpr const char* createTableSql = "CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY, kind INTEGER, value) WITHOUT ROWID";
constexpr const char* upsertSql =
    "INSERT INTO kv(key, kind, value) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value";
constexpr const char* eraseSql = "DELETE FROM kv WHERE key = ?1";
constexpr const char* eraseAllSql = "DELETE FROM kv";

} // namespace engine::storeSchema
