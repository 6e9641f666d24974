#include "engine/Platform/desktop/SqlitePreferenceStore.h"

#include "engine/Core/LogLine.h"
#include "engine/Core/Services.h"

#include "engine/Platform/desktop/SqliteError.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <climits>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <fstream>
#include <system_error>
#include <utility>

namespace Engine {
namespace {

namespace fs = std::filesystem;

// Why a file cannot serve as the store; caught only inside this file, where it leads to the
// file being moved aside.
class UnusableFile : public std::runtime_error {
    using std::runtime_error::runtime_error;
};

constexpr const char* companionSuffixes[] = {"-wal", "-shm", "-journal"};

fs::path WithSuffix(const fs::path& file, std::string_view suffix)
{
    return fs::path(file.string() + std::string(suffix));
}

bool Exists(const fs::path& path)
{
    std::error_code ignored;
    return fs::exists(fs::symlink_status(path, ignored));
}

// Resets a statement at the end of a scope, whatever way the scope ends.
class ResetOnExit {
public:
    explicit ResetOnExit(SqliteStatement& statement) : _statement(statement) {}
    ~ResetOnExit() { _statement.Reset(); }
    ResetOnExit(const ResetOnExit&) = delete;
    ResetOnExit& operator=(const ResetOnExit&) = delete;

private:
    SqliteStatement& _statement;
};

std::string QueryText(SqliteDatabase& database, std::string_view sql)
{
    SqliteStatement statement = database.Prepare(sql);
    return statement.Step() ? statement.ColumnText(0) : std::string();
}

std::int64_t QueryInt(SqliteDatabase& database, std::string_view sql)
{
    SqliteStatement statement = database.Prepare(sql);
    return statement.Step() ? statement.ColumnInt64(0) : 0;
}

// True when the prefs table has exactly the columns this build writes, with the key as its
// primary key (without it, INSERT OR REPLACE would pile up duplicate rows).
bool HasExpectedTable(SqliteDatabase& database)
{
    SqliteStatement columns = database.Prepare("SELECT name, pk FROM pragma_table_info('prefs')");
    int found = 0;
    while (columns.Step()) {
        const std::string name = columns.ColumnText(0);
        const std::int64_t primaryKey = columns.ColumnInt64(1);
        if ((name == "key" && primaryKey == 1) || ((name == "kind" || name == "value") && primaryKey == 0))
            ++found;
        else
            return false;
    }
    return found == 3;
}

void CreateSchema(SqliteDatabase& database)
{
    // One transaction, so a second copy of the game starting at the same moment sees either
    // nothing or the whole schema.
    database.Execute("BEGIN IMMEDIATE");
    try {
        database.Execute("CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, kind INTEGER NOT NULL, value)");
        database.Execute("PRAGMA user_version = 1");
        database.Execute("COMMIT");
    } catch (...) {
        if (sqlite3_get_autocommit(database.Handle()) == 0)
            sqlite3_exec(database.Handle(), "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

// Refuses a non-empty regular file that does not begin with SQLite's magic string, before
// SQLite opens it: SQLite would otherwise reset the file's -wal and -shm companions, and those
// are to be moved aside untouched. Anything else (empty, missing, not a regular file) is left
// for SQLite to judge.
void CheckHeader(const fs::path& file)
{
    std::error_code error;
    if (!fs::is_regular_file(file, error) || fs::file_size(file, error) == 0 || error)
        return;
    std::ifstream stream(file, std::ios::binary);
    if (!stream)
        return;
    static constexpr char magic[] = "SQLite format 3";  // With its NUL: the first 16 bytes.
    char header[sizeof magic] = {};
    stream.read(header, sizeof header);
    if (stream.gcount() != static_cast<std::streamsize>(sizeof header) || std::memcmp(header, magic, sizeof magic) != 0)
        throw UnusableFile("it is not an SQLite database");
}

// Opens `file` and makes sure it is a usable store, creating the schema in an empty database.
// Nothing is written until the file has passed every check, so a file that is moved aside keeps
// its bytes. Throws UnusableFile when the file is not one this build can use (the caller moves
// it aside); any other failure (locked, I/O error, read-only and empty) propagates as it is.
SqliteDatabase OpenChecked(const fs::path& file, const SqlitePreferenceStore::WarningSink& warn)
{
    CheckHeader(file);
    SqliteDatabase database(file);
    sqlite3_busy_timeout(database.Handle(), SqlitePreferenceStore::BusyTimeoutMilliseconds);
    // Closing a WAL database checkpoints it into the main file; not while it may be someone else's.
    sqlite3_db_config(database.Handle(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    try {
        // The first statement that reads the file: a damaged header fails here.
        const std::string check = QueryText(database, "PRAGMA quick_check");
        if (check != "ok")
            throw UnusableFile(fmt::format("integrity check failed: {}", check));

        const std::int64_t version = QueryInt(database, "PRAGMA user_version");
        const bool empty = version == 0 && QueryInt(database, "SELECT count(*) FROM sqlite_master") == 0;
        if (version == 0 && !empty)
            throw UnusableFile("it holds another program's tables, not a preference store");
        if (version == SqlitePreferenceStore::SchemaVersion && !HasExpectedTable(database))
            throw UnusableFile("its prefs table does not have the expected columns");
        if (version != 0 && version != SqlitePreferenceStore::SchemaVersion) {
            // Migrations from older versions go here when there are any.
            throw UnusableFile(fmt::format("schema version {} is unknown to this build (it knows {})", version,
                                           SqlitePreferenceStore::SchemaVersion));
        }

        // The file is ours (or empty): from here on it may be written.
        sqlite3_db_config(database.Handle(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
        const bool readOnly = database.IsReadOnly();
        if (readOnly) {
            if (empty)
                throw SqliteError(SQLITE_READONLY,
                                  fmt::format("cannot create the preference store {}: the file is read-only",
                                              file.string()));
            warn(fmt::format("preference store {} is read-only: settings and progress will not be saved; "
                             "make the file and its folder writable",
                             file.string()));
        } else {
            const std::string mode = QueryText(database, "PRAGMA journal_mode = WAL");
            if (mode != "wal")
                warn(fmt::format("preference store {} could not switch to WAL journaling (mode is \"{}\"); "
                                 "writes stay durable but are slower",
                                 file.string(), mode));
        }
        database.Execute("PRAGMA synchronous = FULL");
        // The write-ahead log grows to 1,000 pages (4 MB, a few hundred games) before SQLite's
        // automatic checkpoint, and keeps that size afterwards, beside a store of a few kilobytes:
        // checkpoint after 64 pages, and cut the log back to 256 KB when it restarts.
        database.Execute("PRAGMA wal_autocheckpoint = 64");
        database.Execute("PRAGMA journal_size_limit = 262144");
        if (empty)
            CreateSchema(database);
    } catch (const SqliteError& error) {
        if (error.PrimaryCode() == SQLITE_NOTADB || error.PrimaryCode() == SQLITE_CORRUPT)
            throw UnusableFile(error.what());
        throw;
    }
    return database;
}

std::string LocalTimestamp()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

void Rename(const fs::path& from, const fs::path& to)
{
    std::error_code error;
    fs::rename(from, to, error);
    if (error)
        throw std::runtime_error(fmt::format("cannot move the unusable preference store {} to {}: {}; "
                                             "move or remove it by hand",
                                             from.string(), to.string(), error.message()));
}

// Renames `file` and its companion files to the first free `<file>.corrupt-<timestamp>[-N]`
// name and returns the new name of the main file. The connection must be closed already.
fs::path MoveAside(const fs::path& file)
{
    const std::string base = file.string() + ".corrupt-" + LocalTimestamp();
    fs::path target;
    for (int counter = 0;; ++counter) {
        target = counter == 0 ? fs::path(base) : fs::path(fmt::format("{}-{}", base, counter));
        bool taken = Exists(target);
        for (const char* suffix : companionSuffixes)
            taken = taken || Exists(WithSuffix(target, suffix));
        if (!taken)
            break;
    }
    Rename(file, target);
    // Companions follow under SQLite's own naming, so the moved file opens with its WAL intact.
    for (const char* suffix : companionSuffixes) {
        if (Exists(WithSuffix(file, suffix)))
            Rename(WithSuffix(file, suffix), WithSuffix(target, suffix));
    }
    return target;
}

SqliteDatabase OpenStore(const fs::path& file, const SqlitePreferenceStore::WarningSink& warn)
{
    if (file.has_parent_path()) {
        std::error_code error;
        fs::create_directories(file.parent_path(), error);
        if (error)
            throw std::runtime_error(fmt::format("cannot create the folder {} for the preference store: {}",
                                                 file.parent_path().string(), error.message()));
    }
    try {
        return OpenChecked(file, warn);
    } catch (const UnusableFile& problem) {
        const fs::path movedTo = MoveAside(file);
        warn(fmt::format("preference store {} could not be used ({}); it was moved to {} and a fresh store "
                         "was started, so saved settings and progress are reset",
                         file.string(), problem.what(), movedTo.string()));
    }
    try {
        return OpenChecked(file, warn);
    } catch (const UnusableFile& problem) {
        throw std::runtime_error(
            fmt::format("cannot create a fresh preference store {}: {}", file.string(), problem.what()));
    }
}

SqliteDatabase OpenSnapshot(const fs::path& file, SqliteDatabase::ReadOnlySnapshot snapshot)
{
    SqliteDatabase database(file, snapshot);
    if (QueryInt(database, "PRAGMA user_version") != SqlitePreferenceStore::SchemaVersion || !HasExpectedTable(database))
        throw SqliteError(SQLITE_CANTOPEN, fmt::format("{} is not a preference store this build can read", file.string()));
    return database;
}

SqlitePreferenceStore::WarningSink OrStandardError(SqlitePreferenceStore::WarningSink warn)
{
    if (warn)
        return warn;
    return [](std::string_view line) {
        Services::Log(LogSeverity::Warning, LogLine::Format(LogSeverity::Warning, "SqlitePreferenceStore", line));
    };
}

std::uint32_t FloatBits(float value)
{
    std::uint32_t bits;
    static_assert(sizeof bits == sizeof value);
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

float FloatFromBits(std::uint32_t bits)
{
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

}  // namespace

SqlitePreferenceStore::SqlitePreferenceStore(std::filesystem::path file, WarningSink warn)
    : _file(std::filesystem::absolute(file)),
      _warn(OrStandardError(std::move(warn))),
      _database(OpenStore(_file, _warn)),
      _selectValue(_database.Prepare("SELECT kind, value FROM prefs WHERE key = ?1")),
      _upsert(_database.Prepare("INSERT OR REPLACE INTO prefs(key, kind, value) VALUES(?1, ?2, ?3)")),
      _delete(_database.Prepare("DELETE FROM prefs WHERE key = ?1"))
{
}

SqlitePreferenceStore::SqlitePreferenceStore(std::filesystem::path file, SqliteDatabase::ReadOnlySnapshot snapshot,
                                             WarningSink warn)
    : _file(std::filesystem::absolute(file)),
      _warn(OrStandardError(std::move(warn))),
      _database(OpenSnapshot(_file, snapshot)),
      _selectValue(_database.Prepare("SELECT kind, value FROM prefs WHERE key = ?1")),
      _upsert(_database.Prepare("INSERT OR REPLACE INTO prefs(key, kind, value) VALUES(?1, ?2, ?3)")),
      _delete(_database.Prepare("DELETE FROM prefs WHERE key = ?1"))
{
}

SqlitePreferenceStore::~SqlitePreferenceStore() = default;

std::string SqlitePreferenceStore::CauseOf(const std::exception& error)
{
    const auto* sqlite = dynamic_cast<const SqliteError*>(&error);
    switch (sqlite ? sqlite->PrimaryCode() : -1) {
    case SQLITE_FULL:
        return "the disk is full";
    case SQLITE_READONLY:
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
        return "the data folder cannot be written";
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return "another program holds the saved data";
    case SQLITE_IOERR:
        return "the disk cannot be written";
    default:
        return "the saved data cannot be written";
    }
}

template <typename Bind>
void SqlitePreferenceStore::Write(std::string_view key, Kind kind, const Bind& bindValue)
{
    ResetOnExit reset(_upsert);
    try {
        _upsert.BindText(1, key);
        _upsert.BindInt64(2, static_cast<int>(kind));
        bindValue(_upsert);
        _upsert.Step();
    } catch (const SqliteError& error) {
        throw SqliteError(error.ExtendedCode(), fmt::format("preference store {}: cannot save key \"{}\": {}",
                                                            _file.string(), key, error.what()));
    }
}

void SqlitePreferenceStore::SetInt(std::string_view key, int value)
{
    Write(key, Kind::Int, [value](SqliteStatement& statement) { statement.BindInt64(3, value); });
}

void SqlitePreferenceStore::SetFloat(std::string_view key, float value)
{
    Write(key, Kind::Float, [value](SqliteStatement& statement) { statement.BindInt64(3, FloatBits(value)); });
}

void SqlitePreferenceStore::SetString(std::string_view key, std::string_view value)
{
    Write(key, Kind::String, [value](SqliteStatement& statement) { statement.BindText(3, value); });
}

void SqlitePreferenceStore::DeleteKey(std::string_view key)
{
    ResetOnExit reset(_delete);
    try {
        _delete.BindText(1, key);
        _delete.Step();
    } catch (const SqliteError& error) {
        throw SqliteError(error.ExtendedCode(), fmt::format("preference store {}: cannot delete key \"{}\": {}",
                                                            _file.string(), key, error.what()));
    }
}

void SqlitePreferenceStore::BeginOutermost()
{
    try {
        _database.Execute("BEGIN IMMEDIATE");
    } catch (const SqliteError& error) {
        throw SqliteError(error.ExtendedCode(), fmt::format("preference store {}: cannot begin a transaction: {}",
                                                            _file.string(), error.what()));
    }
}

void SqlitePreferenceStore::CommitOutermost()
{
    try {
        _database.Execute("COMMIT");
    } catch (const SqliteError& error) {
        RollbackOutermost();
        throw SqliteError(error.ExtendedCode(), fmt::format("preference store {}: cannot commit a transaction: {}",
                                                            _file.string(), error.what()));
    }
}

void SqlitePreferenceStore::RollbackOutermost() noexcept
{
    // SQLite may have rolled back by itself already (a full disk does that).
    if (sqlite3_get_autocommit(_database.Handle()) == 0)
        sqlite3_exec(_database.Handle(), "ROLLBACK", nullptr, nullptr, nullptr);
}

std::optional<PreferenceKind> SqlitePreferenceStore::SelectValue(std::string_view key) const
{
    try {
        _selectValue.BindText(1, key);
        if (!_selectValue.Step())
            return std::nullopt;
    } catch (const SqliteError& error) {
        _selectValue.Reset();
        throw SqliteError(error.ExtendedCode(), fmt::format("preference store {}: cannot read key \"{}\": {}",
                                                            _file.string(), key, error.what()));
    }
    const std::int64_t kind = _selectValue.ColumnInt64(0);
    const int type = _selectValue.ColumnType(1);
    if (kind == static_cast<int>(Kind::String))
        return type == SQLITE_TEXT ? std::optional(PreferenceKind::String) : std::nullopt;
    if (type != SQLITE_INTEGER)
        return std::nullopt;
    const std::int64_t value = _selectValue.ColumnInt64(1);
    if (kind == static_cast<int>(Kind::Int) && value >= INT_MIN && value <= INT_MAX)
        return PreferenceKind::Int;
    if (kind == static_cast<int>(Kind::Float) && value >= 0 && value <= UINT32_MAX)
        return PreferenceKind::Float;
    return std::nullopt;
}

int SqlitePreferenceStore::GetInt(std::string_view key, int defaultValue) const
{
    ResetOnExit reset(_selectValue);
    return SelectValue(key) == PreferenceKind::Int ? static_cast<int>(_selectValue.ColumnInt64(1)) : defaultValue;
}

float SqlitePreferenceStore::GetFloat(std::string_view key, float defaultValue) const
{
    ResetOnExit reset(_selectValue);
    if (SelectValue(key) != PreferenceKind::Float)
        return defaultValue;
    return FloatFromBits(static_cast<std::uint32_t>(_selectValue.ColumnInt64(1)));
}

std::string SqlitePreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const
{
    ResetOnExit reset(_selectValue);
    return SelectValue(key) == PreferenceKind::String ? _selectValue.ColumnText(1) : std::string(defaultValue);
}

std::optional<PreferenceKind> SqlitePreferenceStore::KindOf(std::string_view key) const
{
    ResetOnExit reset(_selectValue);
    return SelectValue(key);
}

}  // namespace Engine
