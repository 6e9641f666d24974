// The word-list document, fetched from the remote asset service to replace the puzzle words.
//
// FromJson either throws std::invalid_argument or yields distinct words of 1 to maxWordLength
// letters a-z, within the count limit; such a list survives ToJson and FromJson unchanged, words
// in order and the locked flag included.

#include <cstdint>
#include <stdexcept>
#include <unordered_set>

#include "game/Words/WordListAsset.h"
#include "support/FuzzSupport.h"

using Keyloom::Fuzz::Require;
using Keyloom::Words::WordListAsset;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    WordListAsset asset;
    try {
        asset = WordListAsset::FromJson(Keyloom::Fuzz::AsText(data, size));
    } catch (const std::invalid_argument&) {
        return 0;
    }
    Require(asset.Count() <= WordListAsset::maxWordCount, "the word count is within its limit");
    std::unordered_set<std::string> seen;
    for (const std::string& word : asset) {
        Require(!word.empty() && word.size() <= WordListAsset::maxWordLength, "a word's length is within its limit");
        for (char c : word)
            Require(c >= 'a' && c <= 'z', "a word is lower-case letters a-z");
        Require(seen.insert(word).second, "words are distinct");
        Require(asset.Contains(word), "every listed word is found");
    }

    const WordListAsset again = WordListAsset::FromJson(asset.ToJson());
    Require(again.Words() == asset.Words(), "the words survive ToJson and FromJson");
    Require(again.Locked() == asset.Locked(), "the locked flag survives ToJson and FromJson");
    return 0;
}
