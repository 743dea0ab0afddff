/*
 * Turns SQLite result codes into exceptions. A failed prepare, step or exec goes to fail, which
 * takes its text from reasonFor and picks the exception type from the code. That text belongs to
 * the connection's latest error, so it is read before any other call on the connection. A failed
 * open throws StoreError directly, never Damaged.
 */
#include "engine/prefs/SqliteCalls.h"

#include "engine/prefs/StoreError.h"

#include <cerrno>
#include <utility>

namespace engine::sqlite {

namespace fs = std::filesystem;

namespace {

// Extended codes keep the primary code in the low byte: SQLITE_CORRUPT_INDEX is 779, and 779 &
// 0xff is 11, SQLITE_CORRUPT.
bool isDamage(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// SQLite says "disk I/O error" when the shared-memory index cannot grow on a full disk.
bool isDiskFull(sqlite3* db, int rc) {
    const int primary = rc & 0xff;
    if (primary == SQLITE_FULL) return true;
    if (primary != SQLITE_IOERR || !db) return false;
    const int error = sqlite3_system_errno(db);
    return error == ENOSPC || error == EDQUOT;
}

} // namespace

std::string reasonFor(sqlite3* db, int rc) {
    if (isDiskFull(db, rc)) return "the disk is full; free some space on it and start the game again";
    return db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
}

void fail(sqlite3* db, int rc, const fs::path& file, std::string_view doing) {
    std::string reason = reasonFor(db, rc);
    if (isDamage(rc)) throw Damaged(reason);
    throw StoreError("cannot " + std::string(doing) + " preference store " + file.string() + ": " + reason);
}

Connection::Connection(const fs::path& file) {
    const int rc = sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        // A failed open can still leave a handle: its message is read first, then it is closed
        // here, as the destructor does not run when a constructor throws.
        std::string reason = reasonFor(db_, rc);
        close();
        throw StoreError("cannot open preference store " + file.string() + ": " + reason);
    }
    sqlite3_extended_result_codes(db_, 1);
}

// The caller must close the handle from now on; the destructor finds null and does nothing.
sqlite3* Connection::release() { return std::exchange(db_, nullptr); }

void Connection::close() {
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

Statement::Statement(sqlite3* db, const char* sql, const fs::path& file) {
    const int rc = sqlite3_prepare_v2(db, sql, -1, &statement_, nullptr);
    if (rc != SQLITE_OK) fail(db, rc, file, "read");
}

// The view points into SQLite's own memory and ends with the next step, reset or finalize of the
// statement, so copy what must outlast the row. SQL NULL gives an empty view. The text is fetched
// before its length, so that the byte count is that of the UTF-8 form.
std::string_view columnText(sqlite3_stmt* st, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, column));
    return text ? std::string_view(text, static_cast<std::size_t>(sqlite3_column_bytes(st, column))) : std::string_view();
}

void exec(sqlite3* db, const char* sql, const fs::path& file) {
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) fail(db, rc, file, "set up");
}

} // namespace engine::sqlite
