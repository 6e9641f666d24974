#include "engine/Platform/desktop/DesktopPreferenceStore.h"

#include "engine/Platform/desktop/SqliteError.h"

#include <sqlite3.h>

namespace Engine {
namespace {

FailSafePreferenceStore::Problem ProblemOf(const std::exception& error)
{
    return {SqlitePreferenceStore::CauseOf(error), error.what()};
}

}  // namespace

DesktopPreferenceStore DesktopPreferenceStore::Open(const std::filesystem::path& file,
                                                    const std::optional<std::string>& folderProblem,
                                                    const SqlitePreferenceStore::WarningSink& warn)
{
    DesktopPreferenceStore opened;
    opened.describe = &SqlitePreferenceStore::CauseOf;
    if (folderProblem)
        opened.whyNotSaving = ProblemOf(SqliteError(SQLITE_READONLY, *folderProblem));
    if (file.empty())
        return opened;
    opened.reopen = [file, warn] { return std::make_unique<SqlitePreferenceStore>(file, warn); };
    try {
        auto store = std::make_unique<SqlitePreferenceStore>(file, warn);
        if (store->IsReadOnly() && !opened.whyNotSaving)
            opened.whyNotSaving = ProblemOf(SqliteError(SQLITE_READONLY, "the preference store is read-only"));
        opened.store = std::move(store);
    } catch (const std::exception& error) {
        // A folder that cannot be written, or a disk too full for SQLite's -shm file, can still be
        // read: play on what was saved rather than on an empty store. Not while another copy holds
        // the file locked: it may be writing it.
        const auto* sqlite = dynamic_cast<const SqliteError*>(&error);
        const int code = sqlite ? sqlite->PrimaryCode() : SQLITE_CANTOPEN;
        if (opened.whyNotSaving || (code != SQLITE_BUSY && code != SQLITE_LOCKED)) {
            try {
                opened.store = std::make_unique<SqlitePreferenceStore>(file, SqliteDatabase::ReadOnlySnapshot{}, warn);
            } catch (const std::exception&) {
            }
        }
        if (!opened.whyNotSaving)
            opened.whyNotSaving = ProblemOf(error);
    }
    return opened;
}

}  // namespace Engine
