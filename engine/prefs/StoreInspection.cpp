#include "engine/prefs/StoreInspection.h"

#include "engine/prefs/SqliteCalls.h"
#include "engine/prefs/StoreSchema.h"

#include <sqlite3.h>

#include <limits>
#include <string>

namespace engine {

namespace fs = std::filesystem;
using sqlite::columnText;
using sqlite::Damaged;
using sqlite::eachRow;

namespace {

// True when the file holds our table; false for an empty database, which becomes a new store.
bool checkSchema(sqlite3* db, const fs::path& file) {
    int tables = 0;
    bool hasKv = false;
    eachRow(db, "SELECT name FROM sqlite_schema WHERE type = 'table'", file, [&](sqlite3_stmt* st) {
        ++tables;
        hasKv = hasKv || columnText(st, 0) == "kv";
    });
    if (!hasKv) {
        if (tables > 0) throw Damaged("it has no table kv");
        return false;
    }
    std::string columns;
    bool keyed = false;
    eachRow(db, "PRAGMA table_info(kv)", file, [&](sqlite3_stmt* st) {
        if (!columns.empty()) columns += ", ";
        columns += columnText(st, 1);
        keyed = keyed || (columnText(st, 1) == "key" && sqlite3_column_int(st, 5) == 1);
    });
    if (columns != "key, kind, value" || !keyed)
        throw Damaged("table kv has the columns (" + columns + ") instead of (key, kind, value) keyed by key");
    return true;
}

PreferenceMap loadRows(sqlite3* db, const fs::path& file) {
    PreferenceMap values;
    eachRow(db, "SELECT key, kind, value FROM kv", file, [&](sqlite3_stmt* st) {
        if (sqlite3_column_type(st, 0) != SQLITE_TEXT) throw Damaged("table kv has a key that is not text");
        const std::string_view key = columnText(st, 0);
        auto bad = [&](const char* what) { throw Damaged("key \"" + std::string(key) + "\" has " + what); };
        if (sqlite3_column_type(st, 1) != SQLITE_INTEGER) bad("no kind");
        const int valueType = sqlite3_column_type(st, 2);
        switch (sqlite3_column_int64(st, 1)) {
        case storeSchema::kKindInt: {
            const sqlite3_int64 v = sqlite3_column_int64(st, 2);
            if (valueType != SQLITE_INTEGER || v < std::numeric_limits<std::int32_t>::min() ||
                v > std::numeric_limits<std::int32_t>::max())
                bad("an integer kind but no 32-bit integer value");
            values.setInt(key, static_cast<std::int32_t>(v));
            break;
        }
        case storeSchema::kKindFloat:
            // SQLite stores a NaN as NULL.
            if (valueType == SQLITE_NULL) values.setFloat(key, std::numeric_limits<float>::quiet_NaN());
            else if (valueType == SQLITE_FLOAT || valueType == SQLITE_INTEGER)
                values.setFloat(key, static_cast<float>(sqlite3_column_double(st, 2)));
            else bad("a float kind but no number value");
            break;
        case storeSchema::kKindString:
            if (valueType != SQLITE_TEXT) bad("a string kind but no text value");
            values.setString(key, columnText(st, 2));
            break;
        default: bad("an unknown kind");
        }
    });
    return values;
}

} // namespace

// Reading in exclusive locking mode keeps the log's index in memory, so the -shm file is never
// opened; with no checkpoint on close the file and its -wal stay as they were too.
void openForInspection(sqlite3* db, const fs::path& file) {
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    int persist = 1;
    sqlite3_file_control(db, "main", SQLITE_FCNTL_PERSIST_WAL, &persist);
    sqlite::exec(db, "PRAGMA locking_mode = EXCLUSIVE", file);
}

InspectedStore inspectAndLoad(sqlite3* db, const fs::path& file) {
    std::string problem;
    eachRow(db, "PRAGMA quick_check", file, [&](sqlite3_stmt* st) {
        if (problem.empty() && columnText(st, 0) != "ok") problem = columnText(st, 0);
    });
    if (!problem.empty()) throw Damaged("quick_check: " + problem);
    InspectedStore found;
    found.isNew = !checkSchema(db, file);
    if (!found.isNew) found.values = loadRows(db, file);
    return found;
}

} // namespace engine
