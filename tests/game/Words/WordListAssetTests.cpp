/*
 * Checks how a word list is built, written as JSON, read back and refused. Lists made from a
 * vector or from text go through the same comparisons of words, count and lock, which pins down
 * that duplicates collapse to their first place. Malformed text must raise std::invalid_argument
 * with a message that says what is wrong. The file tests share a fixture that writes one temporary
 * file and removes it after each test, and they keep a malformed file apart from a missing one,
 * which raises std::runtime_error.
 */
#include "game/Words/WordListAsset.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Keyloom::Words::WordListAsset;
using Words = std::vector<std::string>;

TEST(WordListAsset, CollapsesDuplicatesKeepingFirstOrder)
{
    const WordListAsset asset(Words{"plead", "apple", "plead", "mound", "apple"});
    EXPECT_EQ(asset.Count(), 3u);
    EXPECT_EQ(asset.Words(), (Words{"plead", "apple", "mound"}));
    // Iterating must give the same collapsed sequence as Words(), not the five entries passed in.
    EXPECT_EQ(Words(asset.begin(), asset.end()), asset.Words());
    EXPECT_FALSE(asset.Locked());
}

TEST(WordListAsset, ContainsIsExact)
{
    const WordListAsset asset(Words{"apple"});
    EXPECT_TRUE(asset.Contains("apple"));
    // The lookup neither folds case, trims blanks nor matches a prefix, and the empty string is
    // not a member.
    for (const std::string other : {"Apple", "APPLE", "apple ", "appl", ""})
        EXPECT_FALSE(asset.Contains(other)) << other;
    EXPECT_FALSE(WordListAsset().Contains("apple"));
    EXPECT_TRUE(WordListAsset().Empty());
}

TEST(WordListAsset, ParsesTheStoredForm)
{
    const auto asset = WordListAsset::FromJson(R"({"words": ["plead", "apple", "plead"], "locked": true})");
    EXPECT_EQ(asset.Words(), (Words{"plead", "apple"}));
    EXPECT_EQ(asset.Count(), 2u) << "a stored word twice counts once";
    EXPECT_TRUE(asset.Locked());
}

TEST(WordListAsset, ToleratesAMissingLockAndUnknownMembers)
{
    // A missing "locked" reads as false, and members the parser does not know are passed over
    // without an error.
    const auto asset = WordListAsset::FromJson(R"({"version": 3, "note": "x", "words": ["apple"]})");
    EXPECT_EQ(asset.Words(), Words{"apple"});
    EXPECT_FALSE(asset.Locked());
    EXPECT_EQ(WordListAsset::FromJson(R"({"words": []})").Count(), 0u) << "an empty list is well formed";
}

TEST(WordListAsset, WritesTheStoredFormFromTheSet)
{
    WordListAsset asset(Words{"plead", "apple", "plead"});
    // The exact text is compared, so the member order and the lack of blanks are part of what is
    // checked.
    EXPECT_EQ(asset.ToJson(), R"({"words":["plead","apple"],"locked":false})");
    asset.SetLocked(true);
    const auto again = WordListAsset::FromJson(asset.ToJson());
    EXPECT_EQ(again.Words(), asset.Words());
    EXPECT_TRUE(again.Locked());
    // An empty list still writes its "words" member, without which FromJson would refuse the text.
    EXPECT_EQ(WordListAsset().ToJson(), R"({"words":[],"locked":false})");
}

TEST(WordListAsset, RefusesDocumentsOfTheWrongShape)
{
    struct Bad {
        std::string name;
        std::string text;
        std::string reason;  // a part of the message
    };
    const std::string tooLongWord(WordListAsset::maxWordLength + 1, 'a');
    const std::vector<Bad> bad = {
        {"empty text", "", "not a JSON document"},
        {"not JSON", "words: apple", "not a JSON document"},
        {"trailing text", R"({"words": []} x)", "not a JSON document"},
        {"unterminated", R"({"words": ["apple")", "not a JSON document"},
        {"an array", R"(["apple"])", "not an object"},
        {"a string", R"("apple")", "not an object"},
        {"null", "null", "not an object"},
        {"no words", R"({"locked": false})", "no \"words\" member"},
        {"words misspelt", R"({"Words": ["apple"]})", "no \"words\" member"},
        {"words a string", R"({"words": "apple"})", "not an array"},
        {"words an object", R"({"words": {"apple": 1}})", "not an array"},
        {"words null", R"({"words": null})", "not an array"},
        {"a number", R"({"words": ["apple", 5]})", "\"words\"[1] is a JSON number, not a string"},
        {"a null word", R"({"words": [null]})", "not a string"},
        {"nested array", R"({"words": [["apple"]]})", "nests deeper"},
        {"nested object", R"({"words": [{"w": "apple"}]})", "nests deeper"},
        {"capital", R"({"words": ["apple", "Paris"]})", "\"words\"[1] is not 1 to 32 lower-case letters a-z"},
        {"apostrophe", R"({"words": ["don't"]})", "lower-case letters"},
        {"accent", R"({"words": ["caf\u00e9s"]})", "lower-case letters"},
        {"raw UTF-8", "{\"words\": [\"caf\xc3\xa9s\"]}", "lower-case letters"},
        {"blank", R"({"words": ["app e"]})", "lower-case letters"},
        {"digit", R"({"words": ["appl3"]})", "lower-case letters"},
        {"empty word", R"({"words": [""]})", "lower-case letters"},
        {"NUL inside", R"({"words": ["app\u0000e"]})", "lower-case letters"},
        {"too long", "{\"words\": [\"" + tooLongWord + "\"]}", "lower-case letters"},
        {"locked a string", R"({"words": ["apple"], "locked": "no"})", "\"locked\" is a JSON string, not a boolean"},
        {"locked a number", R"({"words": ["apple"], "locked": 0})", "not a boolean"},
        {"deep nesting", std::string(100000, '[') + std::string(100000, ']'), "nests deeper"},
        {"oversized", std::string(WordListAsset::maxDocumentBytes + 1, ' '), "more than the limit"},
    };
    for (const auto& b : bad) {
        SCOPED_TRACE(b.name);
        // A try block is used in place of EXPECT_THROW because the message has to be read as well.
        // ADD_FAILURE reports an accepted document and lets the remaining rows run.
        try {
            WordListAsset::FromJson(b.text);
            ADD_FAILURE() << "accepted";
        } catch (const std::invalid_argument& error) {
            const std::string message = error.what();
            EXPECT_EQ(message.rfind("word list: ", 0), 0u) << message;
            EXPECT_NE(message.find(b.reason), std::string::npos) << message;
        }
    }
}

TEST(WordListAsset, RefusesTooManyWords)
{
    std::string text = "{\"words\": [";
    // The loop runs up to and including maxWordCount, one word more than allowed. Every word is
    // "a" and would collapse to one, so the limit applies to the entries as stored, not to the
    // distinct words.
    for (std::size_t i = 0; i <= WordListAsset::maxWordCount; ++i)
        text += i ? ",\"a\"" : "\"a\"";
    text += "]}";
    // Makes sure the text is within the byte limit, so that the refusal can only come from the
    // number of words.
    ASSERT_LE(text.size(), WordListAsset::maxDocumentBytes);
    EXPECT_THROW(WordListAsset::FromJson(text), std::invalid_argument);
}

TEST(WordListAsset, AcceptsTheLimits)
{
    // One letter and maxWordLength letters are the two ends of the accepted range.
    const std::string longest(WordListAsset::maxWordLength, 'z');
    const auto asset = WordListAsset::FromJson("{\"words\": [\"a\", \"" + longest + "\"]}");
    EXPECT_EQ(asset.Words(), (Words{"a", longest}));
}

class WordListAssetFile : public ::testing::Test {
protected:
    // Removing a file that does not exist is no error, so a test that never calls Write ends
    // cleanly too.
    void TearDown() override { std::filesystem::remove(_path); }
    std::filesystem::path Write(const std::string& text)
    {
        // The temporary stream closes at the end of this statement, so the file is complete before
        // its path is handed to LoadFile.
        std::ofstream(_path, std::ios::binary) << text;
        return _path;
    }
    // The process id keeps test processes running side by side from sharing a file. Tests within
    // one process use the same path and rely on TearDown between them.
    std::filesystem::path _path = std::filesystem::temp_directory_path()
        / ("keyloom-wordlist-test-" + std::to_string(::getpid()) + ".json");
};

TEST_F(WordListAssetFile, LoadsAFile)
{
    const auto asset = WordListAsset::LoadFile(Write(R"({"words": ["apple", "mound"], "locked": false})"));
    EXPECT_EQ(asset.Words(), (Words{"apple", "mound"}));
}

TEST_F(WordListAssetFile, NamesTheFileOfAMalformedDocument)
{
    const auto path = Write(R"({"words": [1]})");
    try {
        WordListAsset::LoadFile(path);
        ADD_FAILURE() << "accepted";
    } catch (const std::invalid_argument& error) {
        // The error keeps the type FromJson throws and adds the path, so whoever reads the message
        // knows which file to mend.
        EXPECT_NE(std::string(error.what()).find(path.string()), std::string::npos) << error.what();
    }
}

TEST_F(WordListAssetFile, ReportsAMissingFile)
{
    // The suffix gives a name that no test here writes.
    EXPECT_THROW(WordListAsset::LoadFile(_path.string() + ".missing"), std::runtime_error);
}

}  // namespace
