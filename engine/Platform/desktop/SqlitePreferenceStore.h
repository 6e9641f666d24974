#pragma once
// The preference store on disk for the Linux build: one SQLite database file, normally
// `<data directory>/preferences.db`. Use it for the game proper; tests that do not care about files
// use MemoryPreferenceStore, which has the same semantics.
//
// Durability: the database runs in WAL mode with synchronous=FULL, and every Set and Delete is
// its own transaction, committed (and synced to disk) before the call returns. A process killed
// at any moment (SIGKILL, power loss) keeps every write that had returned. A transaction of the
// store (BeginTransaction) is one SQLite transaction, begun IMMEDIATE: it holds the database's
// write lock from its first read on, so a read-change-write inside it cannot interleave with a
// second copy of the game on the same file.
//
// Schema (user_version 1):
//   prefs(key TEXT PRIMARY KEY, kind INTEGER NOT NULL, value)
//   kind 1: int,    value is the INTEGER itself
//   kind 2: float,  value is the INTEGER holding the float's 32 IEEE bits (so every float,
//                   -0 and NaN payloads included, comes back bit for bit; SQLite would turn a
//                   NaN REAL into NULL)
//   kind 3: string, value is TEXT (the caller's bytes, unchanged)
// Rows of an unknown kind are read as missing, so a newer build's values do not confuse this one.
//
// A file that cannot serve as the store (not a database, corrupt, or a schema this build cannot
// migrate) is never deleted: it is renamed to `<file>.corrupt-<YYYYmmdd-HHMMSS>` (local time,
// `-1`, `-2`... appended when that name is taken) together with its -wal, -shm and -journal
// files, a warning goes to the warning sink, and a fresh store is created in its place.
//
// No threads: one object per file, used from the frame loop.

#include "engine/Platform/desktop/SqliteDatabase.h"
#include "engine/Platform/desktop/SqliteStatement.h"
#include "engine/Prefs/PreferenceStore.h"

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace Engine {

class SqlitePreferenceStore final : public PreferenceStore {
public:
    // Receives one line per operational problem met while opening (file moved aside, WAL not
    // available, file read-only). When empty, the lines go to standard error.
    using WarningSink = std::function<void(std::string_view)>;

    static constexpr int SchemaVersion = 1;
    // How long a write waits for another process (a second copy of the game) holding the lock.
    static constexpr int BusyTimeoutMilliseconds = 250;

    // Opens the store in `file`, creating the file and its folder when missing, and moving an
    // unusable file aside as described above. Throws std::runtime_error (a SqliteError when
    // SQLite is the cause) when no store can be opened at all: the folder cannot be created,
    // the file is locked or unreadable, or a moved-aside file's fresh replacement fails too.
    // The caller decides what to do then (e.g. play on with a MemoryPreferenceStore).
    explicit SqlitePreferenceStore(std::filesystem::path file, WarningSink warn = {});
    // Opens an existing store for reading only, as it was at its last clean close, where the
    // folder cannot be written (so the normal open fails): the game shows what was saved, and
    // every write fails with SQLITE_READONLY. Throws a SqliteError when there is no usable store
    // to read.
    SqlitePreferenceStore(std::filesystem::path file, SqliteDatabase::ReadOnlySnapshot, WarningSink warn = {});
    ~SqlitePreferenceStore() override;
    SqlitePreferenceStore(const SqlitePreferenceStore&) = delete;
    SqlitePreferenceStore& operator=(const SqlitePreferenceStore&) = delete;

    // Writes. Each one is committed before it returns. On failure (disk full, read-only file or
    // folder, I/O error, the lock held by another process for longer than the busy timeout)
    // nothing changes and a SqliteError (a std::runtime_error) is thrown whose message names
    // the file, the key and SQLite's own message; the store stays usable for later calls.
    void SetInt(std::string_view key, int value) override;
    void SetFloat(std::string_view key, float value) override;
    void SetString(std::string_view key, std::string_view value) override;
    void DeleteKey(std::string_view key) override;

    // Reads. A missing key, or one holding another kind, yields the default. An I/O error while
    // reading throws a SqliteError naming the key, like the writes.
    int GetInt(std::string_view key, int defaultValue) const override;
    float GetFloat(std::string_view key, float defaultValue) const override;
    std::string GetString(std::string_view key, std::string_view defaultValue) const override;
    // A row of an unknown kind, or whose value does not fit its kind, holds nothing readable.
    std::optional<PreferenceKind> KindOf(std::string_view key) const override;

    // Writes are durable when they return, so there is nothing left to do.
    void Save() override {}

    const std::filesystem::path& File() const { return _file; }
    // A few words a player understands for an error of this store ("the disk is full").
    static std::string CauseOf(const std::exception& error);
    // True when SQLite could open the file for reading only: every write will fail.
    bool IsReadOnly() const { return _database.IsReadOnly(); }

protected:
    // Waits up to the busy timeout for another process's lock; a SqliteError when it stays taken.
    void BeginOutermost() override;
    void CommitOutermost() override;
    void RollbackOutermost() noexcept override;

private:
    enum class Kind : int { Int = 1, Float = 2, String = 3 };

    // Binds the key and runs `_selectValue`: the kind the key holds, as KindOf, in which case
    // column 1 of `_selectValue` is its value. The caller resets the statement.
    std::optional<PreferenceKind> SelectValue(std::string_view key) const;
    template <typename Bind>
    void Write(std::string_view key, Kind kind, const Bind& bindValue);

    std::filesystem::path _file;
    WarningSink _warn;
    SqliteDatabase _database;
    // Prepared once; statements die before the database (declaration order).
    mutable SqliteStatement _selectValue;
    SqliteStatement _upsert;
    SqliteStatement _delete;
};

}  // namespace Engine
