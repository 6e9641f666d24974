#pragma once
// One prepared SQLite statement, finalized when the object dies. Values only ever reach SQL
// through the Bind functions (parameters are numbered from 1, as in SQLite); SQL text is fixed
// by the caller at prepare time and never assembled from data.
//
// Use: bind, `Step` until it returns false (or as far as needed), read columns of the current
// row, then `Reset` before the next use. A statement that has not been reset after a row keeps
// a read transaction open, so callers reset as soon as they have what they need.

#include <cstdint>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace Engine {

class SqliteStatement {
public:
    // Prepares `sql` (one statement) on `database`; throws SqliteError on a syntax or schema error.
    SqliteStatement(sqlite3* database, std::string_view sql);
    ~SqliteStatement();
    SqliteStatement(SqliteStatement&& other) noexcept;
    SqliteStatement& operator=(SqliteStatement&& other) noexcept;
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    // The text is copied by SQLite, so the view need only live for the call.
    void BindText(int index, std::string_view text);
    void BindInt64(int index, std::int64_t value);

    // Runs the statement to its next row: true when a row is ready to read, false when done.
    // Throws SqliteError with SQLite's message on any failure (busy, I/O error, disk full...).
    bool Step();
    // Readies the statement for another run and clears its bindings. Never throws.
    void Reset() noexcept;

    // Columns of the current row, numbered from 0. Valid until the next Step or Reset.
    int ColumnType(int column) const;  // SQLITE_INTEGER, SQLITE_TEXT, ...
    std::int64_t ColumnInt64(int column) const;
    std::string ColumnText(int column) const;

private:
    void Check(int result, const char* what) const;

    sqlite3* _database = nullptr;
    sqlite3_stmt* _statement = nullptr;
};

}  // namespace Engine
