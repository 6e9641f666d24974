#pragma once
// The exception the SQLite wrappers throw: a std::runtime_error that also carries SQLite's
// extended result code, so a caller can tell "this file is not a database" (SQLITE_NOTADB,
// SQLITE_CORRUPT) from "the disk is full" or "the database is locked" without parsing text.

#include <stdexcept>
#include <string>

namespace Engine {

class SqliteError : public std::runtime_error {
public:
    SqliteError(int extendedCode, const std::string& message)
        : std::runtime_error(message), _extendedCode(extendedCode)
    {
    }

    // SQLite's extended result code (SQLITE_IOERR_WRITE, ...); `PrimaryCode` drops the extension.
    int ExtendedCode() const { return _extendedCode; }
    int PrimaryCode() const { return _extendedCode & 0xff; }

private:
    int _extendedCode;
};

}  // namespace Engine
