#pragma once
// One open SQLite connection, closed when the object dies. A thin owner of `sqlite3*` for the
// engine's own use (the SQLite preference store): open a file, run fixed SQL, prepare
// statements. Every failure is a SqliteError carrying SQLite's extended result code.
//
// Statements prepared from a database must die before it (declare them after it).

#include "engine/Platform/desktop/SqliteStatement.h"

#include <filesystem>
#include <string>
#include <string_view>

struct sqlite3;

namespace Engine {

class SqliteDatabase {
public:
    // Opens `file` for reading and writing, creating an empty database if it does not exist.
    // Opening does not read the file yet: a file that is not a database fails on first use.
    // The path is taken literally (never as a "file:" URI).
    explicit SqliteDatabase(const std::filesystem::path& file);
    // Opens an existing `file` for reading only, as a file nothing else changes (SQLite's
    // "immutable"): it needs no lock and no -shm file, so a read-only folder can be read. A WAL
    // left beside the file by a crash is not read.
    struct ReadOnlySnapshot {};
    SqliteDatabase(const std::filesystem::path& file, ReadOnlySnapshot);
    ~SqliteDatabase();
    SqliteDatabase(SqliteDatabase&& other) noexcept;
    SqliteDatabase& operator=(SqliteDatabase&& other) noexcept;
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;

    // Runs fixed SQL text with no parameters (pragmas, schema). Never pass text built from data.
    void Execute(std::string_view sql);
    SqliteStatement Prepare(std::string_view sql);

    // True when SQLite fell back to read-only access (the file or its folder is not writable).
    bool IsReadOnly() const;
    sqlite3* Handle() const { return _database; }

private:
    void Open(const std::string& name, int flags);

    sqlite3* _database = nullptr;
};

}  // namespace Engine
