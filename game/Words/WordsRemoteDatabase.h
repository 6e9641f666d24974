#pragma once
// The remote puzzle word list: when it starts, it asks the asset loader for the
// list under the key "PuzzleWordList" and, if that list is usable, puts it in place of the
// built-in puzzle list of the WordsDatabase on its own scene object. The game plays on with the
// built-in lists meanwhile; the puzzle list changes at most once per run, and there is no retry.
//
// The loaded text is untrusted. It replaces the puzzle list only when WordListAsset::FromJson
// accepts it and WordsDatabase::IsUsablePuzzleList holds; anything else logs one error line saying
// why and keeps the current list:
//   no text (loading failed)          "Failed to load the word list from the cloud!"
//   not a word list document          "Failed to load the word list from the cloud! (<reason>)"
//   no words                          "Word list is empty!"
//   words the keyboard cannot type    "Word list is not usable as the puzzle list: ..."
// A usable list logs "Fetched database of <count> words" and is installed.
//
// Set in the scene: `assetLoader`, which must outlive this component; without one, the start
// logs a warning and the built-in list stays. A WordsDatabase must sit on the same object.

#include "engine/Core/Component.h"
#include "engine/Core/Handle.h"
#include "engine/Remote/AssetLoader.h"
#include "game/Words/WordsDatabase.h"

#include <optional>
#include <string>
#include <string_view>

namespace Keyloom::Words {

class WordsRemoteDatabase final : public Engine::Component {
public:
    static constexpr std::string_view assetKey = "PuzzleWordList";

    Engine::AssetLoader* assetLoader = nullptr;

protected:
    void OnCreated() override;
    void OnStarted() override;

private:
    // The completion handler: applies the rules above to a loaded text (none: loading failed).
    void OnWordListLoaded(const std::optional<std::string>& text);

    Engine::Handle<WordsDatabase> _wordsDatabase;
};

}  // namespace Keyloom::Words
