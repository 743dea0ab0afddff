// What the preference store's pieces share of SQLite: its errors turned into StoreError (or
// into damage, when the file is not a store of ours), a connection and a statement that close
// themselves, and reading rows.
#pragma once
#include <sqlite3.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine::sqlite {

// The file holds something other than a store of ours: set it aside and start afresh.
struct Damaged : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The reason SQLite gives for rc, with a full disk said in words a player can act on.
std::string reasonFor(sqlite3* db, int rc);

// Throws Damaged when rc means the file is not a database or is corrupt, else StoreError
// "cannot <doing> preference store <file>: <reason>".
[[noreturn]] void fail(sqlite3* db, int rc, const std::filesystem::path& file, std::string_view doing);

class Connection {
public:
    // Opens the file for reading and writing, creating it; throws StoreError naming the file.
    explicit Connection(const std::filesystem::path& file);
    ~Connection() { close(); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    sqlite3* get() const { return db_; }
    sqlite3* release();
    void close();

private:
    sqlite3* db_ = nullptr;
};

class Statement {
public:
    Statement(sqlite3* db, const char* sql, const std::filesystem::path& file);
    ~Statement() { sqlite3_finalize(statement_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    operator sqlite3_stmt*() const { return statement_; }

private:
    sqlite3_stmt* statement_ = nullptr;
};

std::string_view columnText(sqlite3_stmt* st, int column);

// Calls onRow for each row of a read-only statement; read errors that mean damage throw Damaged.
template <class OnRow>
void eachRow(sqlite3* db, const char* sql, const std::filesystem::path& file, OnRow onRow) {
    Statement st(db, sql, file);
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) onRow(static_cast<sqlite3_stmt*>(st));
    if (rc != SQLITE_DONE) fail(db, rc, file, "read");
}

void exec(sqlite3* db, const char* sql, const std::filesystem::path& file);

} // namespace engine::sqlite
