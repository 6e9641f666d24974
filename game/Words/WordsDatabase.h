#pragma once
// The word database: random passwords from the puzzle list and the dictionary test against the
// validation list. The game reaches it only as an IWordSource and an IWordPuzzleValidator; the
// scene holds one, on the same object as the remote word list loader.
//
// The two lists are wired through the constructor with the built-in assets
// (`object.AddComponent<WordsDatabase>(puzzleList, validationList)`). The puzzle list may be
// replaced once by the remote list through SetList; the validation list never changes, so a
// password from the remote list need not be in it (the puzzle accepts its own password before it
// asks the dictionary). Its logic needs no scene, so tests may build one on its own.
//
// Invariant: the puzzle list is never null or empty and holds only passwordLength-letter words of
// a-z. The constructor and SetList refuse any other list with std::invalid_argument and keep the
// current one, so every drawn password can be typed on the keyboard and has the asked length.

#include "engine/Core/Component.h"
#include "game/Words/IWordPuzzleValidator.h"
#include "game/Words/IWordSource.h"
#include "game/Words/WordListAsset.h"

#include <memory>
#include <string>

namespace Keyloom::Words {

class WordsDatabase : public Engine::Component, public IWordSource, public IWordPuzzleValidator {
public:
    // The only password length the game plays with; the puzzle factory always asks for it.
    static constexpr int passwordLength = 5;

    // Throws std::invalid_argument if `puzzleWordList` breaks the invariant above or
    // `validationWordList` is null.
    WordsDatabase(std::shared_ptr<const WordListAsset> puzzleWordList,
                  std::shared_ptr<const WordListAsset> validationWordList);

    // A word of the puzzle list drawn uniformly (over distinct words, in set order) with
    // Engine::Random::Shared(). Throws std::invalid_argument for any length other than
    // passwordLength: other lengths are not implemented.
    std::string GetRandomWord(int length) override;
    // Exact membership in the validation list.
    bool IsWord(const std::string& text) const override;
    // Puts `wordList` in place of the puzzle list. Throws std::invalid_argument, keeping the
    // current list, if `wordList` breaks the invariant above.
    void SetList(std::shared_ptr<const WordListAsset> wordList);

    // Whether `wordList` may serve as the puzzle list: not null, not empty, every word
    // passwordLength letters a-z. Lets a loader check a list before it calls SetList.
    static bool IsUsablePuzzleList(const WordListAsset* wordList);

    const WordListAsset& PuzzleWordList() const { return *_puzzleWordList; }
    const WordListAsset& ValidationWordList() const { return *_validationWordList; }

private:
    std::shared_ptr<const WordListAsset> _puzzleWordList;
    std::shared_ptr<const WordListAsset> _validationWordList;
};

}  // namespace Keyloom::Words
