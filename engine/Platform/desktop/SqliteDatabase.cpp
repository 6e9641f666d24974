#include "engine/Platform/desktop/SqliteDatabase.h"

#include "engine/Platform/desktop/SqliteError.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <cctype>
#include <string>
#include <utility>

namespace Engine {

namespace {

// The path as a "file:" URI: every byte outside the unreserved set percent-encoded.
std::string FileUri(const std::string& path)
{
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string uri = "file:";
    for (const char c : path) {
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            uri += c;
        } else {
            uri += '%';
            uri += hex[byte >> 4];
            uri += hex[byte & 0xf];
        }
    }
    return uri;
}

}  // namespace

SqliteDatabase::SqliteDatabase(const std::filesystem::path& file)
{
    // An absolute path never looks like a URI, even in builds where SQLite accepts URIs by default.
    Open(std::filesystem::absolute(file).string(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX);
}

SqliteDatabase::SqliteDatabase(const std::filesystem::path& file, ReadOnlySnapshot)
{
    Open(FileUri(std::filesystem::absolute(file).string()) + "?immutable=1",
         SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX);
}

void SqliteDatabase::Open(const std::string& name, int flags)
{
    const int result = sqlite3_open_v2(name.c_str(), &_database, flags, nullptr);
    if (result != SQLITE_OK) {
        const int code = _database ? sqlite3_extended_errcode(_database) : result;
        const std::string message = _database ? sqlite3_errmsg(_database) : sqlite3_errstr(result);
        sqlite3_close_v2(_database);  // sqlite3_open_v2 hands out a handle even when it fails.
        _database = nullptr;
        throw SqliteError(code, fmt::format("cannot open {}: {}", name, message));
    }
    sqlite3_extended_result_codes(_database, 1);
}

SqliteDatabase::~SqliteDatabase() { sqlite3_close_v2(_database); }

SqliteDatabase::SqliteDatabase(SqliteDatabase&& other) noexcept : _database(std::exchange(other._database, nullptr)) {}

SqliteDatabase& SqliteDatabase::operator=(SqliteDatabase&& other) noexcept
{
    if (this != &other) {
        sqlite3_close_v2(_database);
        _database = std::exchange(other._database, nullptr);
    }
    return *this;
}

void SqliteDatabase::Execute(std::string_view sql)
{
    // Through a prepared statement rather than sqlite3_exec so the text need not be terminated.
    SqliteStatement statement(_database, sql);
    while (statement.Step()) {
    }
}

SqliteStatement SqliteDatabase::Prepare(std::string_view sql) { return SqliteStatement(_database, sql); }

bool SqliteDatabase::IsReadOnly() const { return sqlite3_db_readonly(_database, "main") == 1; }

}  // namespace Engine
