/*
 * Draws passwords from one word list and looks guesses up in another. Both ways of setting the
 * puzzle list, the constructor and SetList, pass through RequireUsablePuzzleList before anything
 * is stored. GetRandomWord therefore draws without checking the list again.
 */
#include "game/Words/WordsDatabase.h"

#include "engine/Core/Random.h"

#include <fmt/core.h>

#include <climits>
#include <stdexcept>
#include <utility>

namespace Keyloom::Words {

namespace {

// "crane" passes, "cranes" fails on its length and "Crane" on its capital.
bool IsPassword(const std::string& word)
{
    if (word.size() != static_cast<std::size_t>(WordsDatabase::passwordLength))
        return false;
    for (char c : word) {
        if (c < 'a' || c > 'z')
            return false;
    }
    return true;
}

void RequireUsablePuzzleList(const WordListAsset* wordList)
{
    if (!WordsDatabase::IsUsablePuzzleList(wordList))
        throw std::invalid_argument(fmt::format(
            "WordsDatabase: a puzzle word list must hold at least one word and only words of {} letters a-z",
            WordsDatabase::passwordLength));
}

}  // namespace

WordsDatabase::WordsDatabase(std::shared_ptr<const WordListAsset> puzzleWordList,
                             std::shared_ptr<const WordListAsset> validationWordList)
{
    RequireUsablePuzzleList(puzzleWordList.get());
    if (!validationWordList)
        throw std::invalid_argument("WordsDatabase: the validation word list is missing");
    _puzzleWordList = std::move(puzzleWordList);
    _validationWordList = std::move(validationWordList);
}

bool WordsDatabase::IsUsablePuzzleList(const WordListAsset* wordList)
{
    // The upper bound exists for GetRandomWord, which casts the count to int for the random draw;
    // a larger count would not fit.
    if (!wordList || wordList->Empty() || wordList->Count() > static_cast<std::size_t>(INT_MAX))
        return false;
    for (const auto& word : *wordList) {
        if (!IsPassword(word))
            return false;
    }
    return true;
}

std::string WordsDatabase::GetRandomWord(int length)
{
    if (length != passwordLength)
        throw std::invalid_argument(fmt::format(
            "WordsDatabase::GetRandomWord: only {}-letter words are implemented, not {}", passwordLength, length));
    // The invariant keeps the list non-empty, so the draw cannot fail.
    const auto& words = _puzzleWordList->Words();
    return words[static_cast<std::size_t>(Engine::Random::Shared().Next(static_cast<int>(words.size())))];
}

bool WordsDatabase::IsWord(const std::string& text) const
{
    return _validationWordList->Contains(text);
}

void WordsDatabase::SetList(std::shared_ptr<const WordListAsset> wordList)
{
    // Checked before the move, so a throw leaves the current list untouched. After the swap, a
    // reference obtained earlier from PuzzleWordList() dangles if nobody else owns the old list.
    RequireUsablePuzzleList(wordList.get());
    _puzzleWordList = std::move(wordList);
}

}  // namespace Keyloom::Words
