#pragma once
// The desktop's preference store opened as well as it can be: the SQLite file in the data folder
// for reading and writing; when that fails, except because another copy of the game holds the file
// (it may be writing it), the file as it was last saved, for reading only, so the game shows what
// was saved; else none, and the game plays on values in memory. What keeps it from saving is told
// in a player's words and the store's own, for the fail-safe store above it to report.

#include "engine/Platform/desktop/SqlitePreferenceStore.h"
#include "engine/Prefs/FailSafePreferenceStore.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace Engine {

struct DesktopPreferenceStore {
    // The file, its read-only snapshot, or none.
    std::unique_ptr<PreferenceStore> store;
    // Opens the file again; empty when there is no file to open.
    FailSafePreferenceStore::Reopen reopen;
    // Why nothing will be saved, when that is known from the start.
    std::optional<FailSafePreferenceStore::Problem> whyNotSaving;
    // The player's words for an error the file meets later ("the disk is full").
    FailSafePreferenceStore::Describe describe;

    // `file` is empty when there is no data folder to keep it in; `folderProblem` says why the
    // data folder could not be prepared, when it could not (a folder that exists is still read).
    static DesktopPreferenceStore Open(const std::filesystem::path& file, const std::optional<std::string>& folderProblem,
                                       const SqlitePreferenceStore::WarningSink& warn);
};

}  // namespace Engine
