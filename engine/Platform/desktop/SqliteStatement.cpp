/*
 * Thin layer over SQLite's C statement API that turns its result codes into SqliteError. A
 * statement is compiled in the constructor, then cycles through binding, stepping, column reads
 * and Reset until the destructor finalizes it. The database pointer is borrowed, used only to
 * fetch error details, so the connection must outlive the statement.
 */
#include "engine/Platform/desktop/SqliteStatement.h"

#include "engine/Platform/desktop/SqliteError.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <utility>

namespace Engine {

SqliteStatement::SqliteStatement(sqlite3* database, std::string_view sql) : _database(database)
{
    const int result = sqlite3_prepare_v2(database, sql.data(), static_cast<int>(sql.size()), &_statement, nullptr);
    if (result != SQLITE_OK) {
        // The destructor does not run when a constructor throws, so the handle is released here;
        // finalizing null does nothing.
        sqlite3_finalize(_statement);
        _statement = nullptr;
        throw SqliteError(sqlite3_extended_errcode(database),
                          fmt::format("cannot prepare \"{}\": {}", sql, sqlite3_errmsg(database)));
    }
}

SqliteStatement::~SqliteStatement() { sqlite3_finalize(_statement); }

// The source is left with null pointers, so its destructor finalizes nothing and the handle has
// one owner.
SqliteStatement::SqliteStatement(SqliteStatement&& other) noexcept
    : _database(std::exchange(other._database, nullptr)), _statement(std::exchange(other._statement, nullptr))
{
}

SqliteStatement& SqliteStatement::operator=(SqliteStatement&& other) noexcept
{
    if (this != &other) {
        // The old statement is finalized before its pointer is overwritten, or it would leak and
        // keep the connection busy.
        sqlite3_finalize(_statement);
        _database = std::exchange(other._database, nullptr);
        _statement = std::exchange(other._statement, nullptr);
    }
    return *this;
}

void SqliteStatement::Check(int result, const char* what) const
{
    if (result != SQLITE_OK)
        throw SqliteError(sqlite3_extended_errcode(_database), fmt::format("{}: {}", what, sqlite3_errmsg(_database)));
}

void SqliteStatement::BindText(int index, std::string_view text)
{
    // sqlite3_bind_text reads `size` bytes, so embedded NULs and a non-terminated view are fine.
    Check(sqlite3_bind_text64(_statement, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8),
          "cannot bind a text parameter");
}

void SqliteStatement::BindInt64(int index, std::int64_t value)
{
    Check(sqlite3_bind_int64(_statement, index, value), "cannot bind an integer parameter");
}

bool SqliteStatement::Step()
{
    const int result = sqlite3_step(_statement);
    if (result == SQLITE_ROW)
        return true;
    // SQLITE_DONE is the normal end, and the only success for an INSERT or DELETE without rows.
    if (result == SQLITE_DONE)
        return false;
    throw SqliteError(sqlite3_extended_errcode(_database), sqlite3_errmsg(_database));
}

void SqliteStatement::Reset() noexcept
{
    // sqlite3_reset repeats the error of a failed step; that error was already reported by Step.
    sqlite3_reset(_statement);
    // sqlite3_reset keeps bound values; clearing them makes a parameter left unbound next time
    // NULL instead of the previous run's value.
    sqlite3_clear_bindings(_statement);
}

int SqliteStatement::ColumnType(int column) const { return sqlite3_column_type(_statement, column); }

// SQLite converts rather than fails, so NULL reads as 0; check ColumnType first where that
// matters.
std::int64_t SqliteStatement::ColumnInt64(int column) const { return sqlite3_column_int64(_statement, column); }

std::string SqliteStatement::ColumnText(int column) const
{
    // Ask for the text before its length: the conversion to text may change the byte count.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(_statement, column));
    const int size = sqlite3_column_bytes(_statement, column);
    // A null pointer (SQL NULL) becomes an empty string; the explicit size keeps embedded NULs.
    return text ? std::string(text, static_cast<std::size_t>(size)) : std::string();
}

}  // namespace Engine
