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

// A row this version understands: a text key, one of the kinds above and a value of that kind (a
// float may be stored as an integer, and a NaN is stored as NULL). Any other row is what a newer
// version of the game may write: it is read past, and no statement here changes or deletes it.
// Written once, in SQL, so that reading and every write agree on it.
#define SLIDELOCK_UNDERSTOOD_ROW                                                                \
    "(typeof(key) = 'text' AND typeof(kind) = 'integer' AND ("                                  \
    "(kind = 0 AND typeof(value) = 'integer' AND value BETWEEN -2147483648 AND 2147483647) OR " \
    "(kind = 1 AND typeof(value) IN ('real', 'integer', 'null')) OR "                           \
    "(kind = 2 AND typeof(value) = 'text')))"

constexpr const char* createTableSql = "CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY, kind INTEGER, value) WITHOUT ROWID";
constexpr const char* upsertSql =
    "INSERT INTO kv(key, kind, value) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value";
// The same for a store with rows of text keys this version does not understand: such a row is
// kept, as the update is skipped. (A key of another type never meets the text keys bound here.)
constexpr const char* guardedUpsertSql =
    "INSERT INTO kv(key, kind, value) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value WHERE " SLIDELOCK_UNDERSTOOD_ROW;
constexpr const char* eraseSql = "DELETE FROM kv WHERE key = ?1 AND " SLIDELOCK_UNDERSTOOD_ROW;
constexpr const char* eraseAllSql = "DELETE FROM kv WHERE " SLIDELOCK_UNDERSTOOD_ROW;
constexpr const char* selectUnderstoodSql = "SELECT key, kind, value FROM kv WHERE " SLIDELOCK_UNDERSTOOD_ROW;
constexpr const char* selectOthersSql =
    "SELECT quote(key), typeof(key) = 'text' FROM kv WHERE NOT " SLIDELOCK_UNDERSTOOD_ROW " ORDER BY key";

#undef SLIDELOCK_UNDERSTOOD_ROW

} // namespace engine::storeSchema
