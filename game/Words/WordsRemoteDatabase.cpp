/*
 * Fetches a puzzle word list at start and swaps it into the WordsDatabase on the same scene
 * object. OnCreated finds that database, OnStarted sends the request, and OnWordListLoaded judges
 * the answer step by step. Any failed step logs and returns before SetList, so the list in use
 * changes only at the very end.
 */
#include "game/Words/WordsRemoteDatabase.h"

#include "engine/Core/SceneObject.h"
#include "utils/Runtime/DebugX.h"

#include <fmt/core.h>

#include <memory>
#include <stdexcept>

namespace Keyloom::Words {

using Ostrel::Utils::DebugX;

void WordsRemoteDatabase::OnCreated()
{
    _wordsDatabase = Object().GetComponent<WordsDatabase>();
    if (!_wordsDatabase)
        DebugX::LogError("WordsRemoteDatabase needs a WordsDatabase on its own scene object '" + Object().Name()
                         + "'; the remote word list cannot be used");
}

void WordsRemoteDatabase::OnStarted()
{
    if (!assetLoader) {
        DebugX::LogWarning(
            "No asset loader is wired to the WordsRemoteDatabase; the built-in puzzle word list stays in use");
        return;
    }
    // The loader answers on a later frame; by then this component may be gone.
    Engine::Handle<WordsRemoteDatabase> self(this);
    assetLoader->Load(assetKey, [self](std::optional<std::string> text) {
        if (WordsRemoteDatabase* alive = self.Get())
            alive->OnWordListLoaded(text);
    });
}

void WordsRemoteDatabase::OnWordListLoaded(const std::optional<std::string>& text)
{
    WordsDatabase* database = _wordsDatabase.Get();
    if (!database)
        return;  // said when created, or the database has gone with its object
    if (!text) {
        DebugX::LogError("Failed to load the word list from the cloud!");
        return;
    }
    std::shared_ptr<const WordListAsset> list;
    try {
        // FromJson reports a malformed document with std::invalid_argument, which is caught here
        // so that it does not reach the loader that called back.
        list = std::make_shared<const WordListAsset>(WordListAsset::FromJson(*text));
    } catch (const std::invalid_argument& error) {
        DebugX::LogError(fmt::format("Failed to load the word list from the cloud! ({})", error.what()));
        return;
    }
    if (list->Empty()) {
        DebugX::LogError("Word list is empty!");
        return;
    }
    // FromJson admits words of 1 to 32 letters, so a list containing "planet" gets this far. That
    // one word refuses the whole list here, before SetList would throw for it.
    if (!WordsDatabase::IsUsablePuzzleList(list.get())) {
        DebugX::LogError(
            fmt::format("Word list is not usable as the puzzle list: every word must have {} letters a-z; the "
                        "current list stays in use",
                        WordsDatabase::passwordLength));
        return;
    }
    // The count is logged before the move, which leaves `list` null.
    DebugX::Log(fmt::format("Fetched database of {} words", list->Count()));
    database->SetList(std::move(list));
}

}  // namespace Keyloom::Words
