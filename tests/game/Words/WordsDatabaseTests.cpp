/*
 * Checks a database built from two word lists: passwords are drawn from the puzzle list, guesses
 * are looked up in the validation list, and neither question consults the other list. Draws take
 * their numbers from the shared generator, so tests that care about the sequence seed it first and
 * step a private generator with the same seed beside it. The rest covers what construction and
 * SetList refuse, and that a refused list leaves the old one in force.
 */
#include "game/Words/WordsDatabase.h"

#include "engine/Core/Random.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Keyloom::Words::WordListAsset;
using Keyloom::Words::WordsDatabase;
using Words = std::vector<std::string>;

std::shared_ptr<const WordListAsset> List(const Words& words)
{
    return std::make_shared<const WordListAsset>(words);
}

// `count` distinct five-letter words: "aaaaa", "aaaab", ... (base 26).
Words GeneratedWords(int count, char first = 'a')
{
    // Writes n in base 26 with `first` as the digit zero, filling from the right: 27 is 1 * 26 + 1
    // and gives "aaabb". The words therefore come out in ascending order, which lets a test use a
    // position here as a position in the stored set.
    Words words;
    for (int n = 0; n < count; ++n) {
        std::string word(5, first);
        int rest = n;
        for (int i = 4; i >= 0 && rest > 0; --i, rest /= 26)
            word[static_cast<std::size_t>(i)] = static_cast<char>(first + rest % 26);
        words.push_back(word);
    }
    return words;
}

WordsDatabase MakeDatabase(const Words& puzzle, const Words& validation)
{
    return WordsDatabase(List(puzzle), List(validation));
}

TEST(WordsDatabase, IsWordAsksTheValidationList)
{
    WordsDatabase database = MakeDatabase({"apple"}, {"mound", "plead"});
    EXPECT_TRUE(database.IsWord("mound"));
    EXPECT_TRUE(database.IsWord("plead"));
    EXPECT_FALSE(database.IsWord("MOUND")) << "the upper-case form of a listed word is not a word";
    EXPECT_FALSE(database.IsWord("Mound"));
    EXPECT_FALSE(database.IsWord("apple")) << "the puzzle list is not the dictionary";
    EXPECT_FALSE(database.IsWord(""));
}

TEST(WordsDatabase, DrawsOnlyFiveLetterPasswords)
{
    WordsDatabase database = MakeDatabase({"apple"}, {});
    // Both neighbours of 5 are tried as well as zero and a negative length; each is refused by an
    // exception, not by an empty word.
    for (const int length : {-1, 0, 1, 4, 6, 100}) {
        SCOPED_TRACE(length);
        EXPECT_THROW(database.GetRandomWord(length), std::invalid_argument);
    }
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(database.GetRandomWord(5), "apple");
}

TEST(WordsDatabase, SeededDrawsAreReproducible)
{
    const Words words = GeneratedWords(50);
    WordsDatabase database = MakeDatabase(words, {});
    constexpr std::uint64_t seed = 20240611;

    Engine::Random::Shared().Seed(seed);
    Words first;
    for (int i = 0; i < 40; ++i)
        first.push_back(database.GetRandomWord(5));

    // Puts the shared generator back to its starting state; without this the second run would go
    // on from where the first left it.
    Engine::Random::Shared().Seed(seed);
    Words second;
    for (int i = 0; i < 40; ++i)
        second.push_back(database.GetRandomWord(5));
    EXPECT_EQ(first, second);

    // One uniform draw over the list, in set order, per password.
    Engine::Random reference(seed);
    Words expected;
    for (int i = 0; i < 40; ++i)
        expected.push_back(words[static_cast<std::size_t>(reference.Next(static_cast<int>(words.size())))]);
    EXPECT_EQ(first, expected);
}

TEST(WordsDatabase, DrawsOverDistinctWords)
{
    // "apple" stored twice is one word of two, not two of three.
    WordsDatabase database = MakeDatabase({"apple", "mound", "apple"}, {});
    EXPECT_EQ(database.PuzzleWordList().Count(), 2u);

    constexpr std::uint64_t seed = 7;
    Engine::Random::Shared().Seed(seed);
    Engine::Random reference(seed);
    // In sorted order, because the drawn number is an index into the stored set: 0 is "apple", 1
    // is "mound".
    const Words distinct = {"apple", "mound"};
    std::map<std::string, int> counts;
    // One standard deviation is sqrt(10000 * 0.5 * 0.5) = 50. If the duplicate counted, "apple"
    // would come up about 6,667 times, far outside 5,000 plus or minus 250.
    constexpr int draws = 10000;
    for (int i = 0; i < draws; ++i) {
        const std::string word = database.GetRandomWord(5);
        ASSERT_EQ(word, distinct[static_cast<std::size_t>(reference.Next(2))]);
        ++counts[word];
    }
    // Five standard deviations of a fair coin over 10,000 draws is 250.
    EXPECT_NEAR(counts["apple"], draws / 2, 250);
    EXPECT_NEAR(counts["mound"], draws / 2, 250);
}

TEST(WordsDatabase, SetListReplacesThePuzzleListOnly)
{
    WordsDatabase database = MakeDatabase({"apple"}, {"mound"});
    const Words remote = GeneratedWords(2000, 'a');
    auto remoteList = List(remote);
    ASSERT_EQ(remoteList->Count(), 2000u);
    database.SetList(remoteList);
    // Compares addresses: the database shares the list it was given and makes no copy.
    EXPECT_EQ(&database.PuzzleWordList(), remoteList.get());

    Engine::Random::Shared().Seed(99);
    for (int i = 0; i < 500; ++i) {
        const std::string word = database.GetRandomWord(5);
        ASSERT_TRUE(remoteList->Contains(word)) << word;
        // The 2,000 generated words run from "aaaaa" to "aacyx", so "apple" could come from the
        // old list alone.
        ASSERT_NE(word, "apple");
    }
    EXPECT_TRUE(database.IsWord("mound"));
    EXPECT_FALSE(database.IsWord(remote[1])) << "the validation list never changes";
}

TEST(WordsDatabase, RefusesPuzzleListsItCannotDrawFrom)
{
    struct Bad {
        std::string name;
        std::shared_ptr<const WordListAsset> list;
    };
    // One bad word spoils a list, whether it stands first or second. The last three words have
    // five characters, so length cannot be what refuses them.
    const std::vector<Bad> bad = {
        {"null", nullptr},
        {"empty", List({})},
        {"a six-letter word", List({"apple", "apples"})},
        {"a four-letter word", List({"pear", "apple"})},
        {"a capital", List({"Apple"})},
        {"a non-letter", List({"appl3"})},
        {"a blank", List({"app e"})},
    };
    for (const auto& b : bad) {
        SCOPED_TRACE(b.name);
        EXPECT_FALSE(WordsDatabase::IsUsablePuzzleList(b.list.get()));
        // An empty validation list is acceptable, so the exception can come from the puzzle list
        // alone.
        EXPECT_THROW(WordsDatabase(b.list, List({})), std::invalid_argument);

        WordsDatabase database = MakeDatabase({"apple"}, {});
        EXPECT_THROW(database.SetList(b.list), std::invalid_argument);
        EXPECT_EQ(database.PuzzleWordList().Words(), Words{"apple"}) << "the current list stays";
        EXPECT_EQ(database.GetRandomWord(5), "apple");
    }
    EXPECT_TRUE(WordsDatabase::IsUsablePuzzleList(List({"apple", "mound"}).get()));
}

TEST(WordsDatabase, NeedsAValidationList)
{
    EXPECT_THROW(WordsDatabase(List({"apple"}), nullptr), std::invalid_argument);
    // An empty dictionary is allowed: only the password itself is then accepted as a guess.
    EXPECT_FALSE(MakeDatabase({"apple"}, {}).IsWord("apple"));
}

}  // namespace
