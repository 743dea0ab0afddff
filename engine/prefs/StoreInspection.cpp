#include "engine/prefs/StoreInspection.h"

#include "engine/prefs/SqliteCalls.h"
#include "engine/prefs/StoreSchema.h"

#include <sqlite3.h>

#include <limits>
#include <string>
#include <vector>

namespace engine {

namespace fs = std::filesystem;
using sqlite::columnText;
using sqlite::Damaged;
using sqlite::eachRow;

namespace {

// True when the file holds our table; false for an empty database, which becomes a new store.
// A newer version may add tables and columns: the table is usable as long as it has the three
// columns, keyed by key alone, and every other column may be left out of a new row.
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
    int ours = 0;
    int keyColumns = 0;
    bool keyedByKey = false;
    std::string required;
    eachRow(db, "PRAGMA table_info(kv)", file, [&](sqlite3_stmt* st) {
        const std::string_view name = columnText(st, 1);
        if (!columns.empty()) columns += ", ";
        columns += name;
        const bool known = name == "key" || name == "kind" || name == "value";
        ours += known ? 1 : 0;
        if (sqlite3_column_int(st, 5) > 0) ++keyColumns;
        keyedByKey = keyedByKey || (name == "key" && sqlite3_column_int(st, 5) == 1);
        // Not null, no default and not the key: a row this version inserts would be refused.
        if (!known && sqlite3_column_int(st, 3) != 0 && sqlite3_column_type(st, 4) == SQLITE_NULL &&
            sqlite3_column_int(st, 5) == 0)
            required = name;
    });
    if (ours != 3 || !keyedByKey || keyColumns != 1)
        throw Damaged("table kv has the columns (" + columns + ") instead of (key, kind, value) keyed by key");
    if (!required.empty())
        throw Damaged("table kv has a column " + required + " that every row must fill, which this version cannot");
    return true;
}

PreferenceMap loadRows(sqlite3* db, const fs::path& file) {
    PreferenceMap values;
    // The query passes only the rows this version understands, so each value is of its kind.
    eachRow(db, storeSchema::selectUnderstoodSql, file, [&](sqlite3_stmt* st) {
        const std::string_view key = columnText(st, 0);
        switch (sqlite3_column_int(st, 1)) {
        case storeSchema::kKindInt: values.setInt(key, sqlite3_column_int(st, 2)); break;
        case storeSchema::kKindFloat:
            // SQLite stores a NaN as NULL.
            if (sqlite3_column_type(st, 2) == SQLITE_NULL) values.setFloat(key, std::numeric_limits<float>::quiet_NaN());
            else values.setFloat(key, static_cast<float>(sqlite3_column_double(st, 2)));
            break;
        default: values.setString(key, columnText(st, 2)); break;
        }
    });
    return values;
}

void listOtherRows(sqlite3* db, const fs::path& file, InspectedStore& found) {
    eachRow(db, storeSchema::selectOthersSql, file, [&](sqlite3_stmt* st) {
        found.otherKeys.emplace_back(columnText(st, 0));
        found.otherTextKeys = found.otherTextKeys || sqlite3_column_int(st, 1) != 0;
    });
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
    if (!found.isNew) {
        found.values = loadRows(db, file);
        listOtherRows(db, file, found);
    }
    return found;
}

PreferenceMap readStoreValues(const std::filesystem::path& file) {
    sqlite::Connection db(file);
    openForInspection(db.get(), file);
    return inspectAndLoad(db.get(), file).values;
}

} // namespace engine
