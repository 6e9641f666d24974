/*
 * Runs the component that swaps a fetched word list into the WordsDatabase beside it, from the
 * request to the log line that reports the outcome. A frame of the scene makes the component start
 * and ask its loader for "PuzzleWordList"; the fake loader holds the callback until the test calls
 * AnswerAll, which leaves a gap in which to look at the state or destroy the component. A usable
 * document replaces the puzzle list; in the other outcomes the built-in list object stays, which
 * the tests check by address. The validation list is untouched throughout.
 */
#include "game/Words/WordsRemoteDatabase.h"

#include "engine/Core/Random.h"
#include "engine/Core/Scene.h"
#include "engine/Remote/AssetLoader.h"
#include "game/Collection/GameStateTestSupport.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

using Keyloom::Words::WordListAsset;
using Keyloom::Words::WordsDatabase;
using Keyloom::Words::WordsRemoteDatabase;

// A loader that answers from a table of documents when the test says so, as a real one answers on
// some later frame.
class FakeAssetLoader final : public Engine::AssetLoader {
public:
    void Load(std::string_view key, Callback onComplete) override
    {
        keys.emplace_back(key);
        _pending.push_back({std::string(key), std::move(onComplete)});
    }

    // Answers every pending load with its document (nothing for a key the table lacks).
    void AnswerAll()
    {
        // Takes the batch out before calling anything: a callback may call Load again, which would
        // otherwise grow the vector under the loop. Such a load waits for the next AnswerAll.
        auto pending = std::move(_pending);
        _pending.clear();
        for (auto& [key, callback] : pending) {
            const auto it = documents.find(key);
            callback(it == documents.end() ? std::nullopt : it->second);
        }
    }

    // A key mapped to nullopt and a key that is absent get the same answer, so a table of cases
    // can store "nothing loaded" like any document.
    std::map<std::string, std::optional<std::string>> documents;
    std::vector<std::string> keys;

private:
    std::vector<std::pair<std::string, Callback>> _pending;
};

std::string Document(const std::vector<std::string>& words)
{
    return WordListAsset(words).ToJson();
}

// `count` distinct five-letter words "aaaaa", "aaaab", ...
std::vector<std::string> Generated(int count)
{
    std::vector<std::string> words;
    for (int n = 0; n < count; ++n) {
        std::string word(5, 'a');
        for (int i = 4, rest = n; i >= 0 && rest > 0; --i, rest /= 26)
            word[static_cast<std::size_t>(i)] = static_cast<char>('a' + rest % 26);
        words.push_back(word);
    }
    return words;
}

// Sets up one scene object with a database on it, whose two lists hold the same built-in words.
// Members are initialised in the order they are declared and the later ones use the earlier, so
// builtIn, builtInList, scene, object and database must keep that order.
class WordsRemoteDatabaseTest : public KeyloomTests::GameStateTest {
protected:
    const std::vector<std::string> builtIn{"apple", "crane"};
    std::shared_ptr<const WordListAsset> builtInList = std::make_shared<const WordListAsset>(builtIn);
    Engine::Scene scene;
    FakeAssetLoader loader;
    Engine::SceneObject& object = scene.CreateObject("Words");
    WordsDatabase& database =
        object.AddComponent<WordsDatabase>(builtInList, std::make_shared<const WordListAsset>(builtIn));

    // Puts the component on the database's own object, where it looks for one. The loader must be
    // set before the first frame, since that is when the component asks.
    WordsRemoteDatabase& AddRemote(Engine::AssetLoader* assetLoader)
    {
        auto& remote = object.AddComponent<WordsRemoteDatabase>();
        remote.assetLoader = assetLoader;
        return remote;
    }
    // Leaves out lines that other sources log, such as the offline loader's warning.
    std::vector<std::string> OwnLines() const { return log.Matching(" - WordsRemoteDatabase - "); }
};

TEST_F(WordsRemoteDatabaseTest, ReplacesThePuzzleListOnlyWithAUsableOne)
{
    struct Case {
        const char* name;
        std::optional<std::string> document;
        bool replaced;
        std::string line;  // the one line logged; a prefix where the reason follows
    };
    // The cases get further one after another: no document, text that does not parse, the wrong
    // shape, then well-formed lists that cannot serve as puzzles. The last shows that an extra
    // member does no harm and a duplicate counts once, hence 2 words from 3.
    const Case cases[] = {
        {"nothing loaded", std::nullopt, false,
         "ERROR - WordsRemoteDatabase - Failed to load the word list from the cloud!"},
        {"not JSON", "<html>503</html>", false,
         "ERROR - WordsRemoteDatabase - Failed to load the word list from the cloud! (word list: not a JSON document"},
        {"no words member", R"({"list": ["mound"]})", false,
         "ERROR - WordsRemoteDatabase - Failed to load the word list from the cloud! (word list: the document has no "
         "\"words\""},
        {"words not an array", R"({"words": "mound"})", false,
         "ERROR - WordsRemoteDatabase - Failed to load the word list from the cloud! (word list: \"words\" is a JSON "
         "string"},
        {"an upper-case word", R"({"words": ["Mound"]})", false,
         "ERROR - WordsRemoteDatabase - Failed to load the word list from the cloud! (word list: \"words\"[0] is not"},
        {"no words", R"({"words": []})", false, "ERROR - WordsRemoteDatabase - Word list is empty!"},
        {"a six-letter word", R"({"words": ["mound", "plead", "sprint"]})", false,
         "ERROR - WordsRemoteDatabase - Word list is not usable as the puzzle list: every word must have 5 letters "
         "a-z"},
        {"usable, with a duplicate", R"({"words": ["mound", "plead", "mound"], "locked": true})", true,
         "INFO - WordsRemoteDatabase - Fetched database of 2 words"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own scene, because a component asks when it starts and a list
        // replaced in one case must not carry over into the next.
        Engine::Scene own;
        FakeAssetLoader ownLoader;
        ownLoader.documents["PuzzleWordList"] = c.document;
        auto& ownObject = own.CreateObject("Words");
        auto& ownDatabase = ownObject.AddComponent<WordsDatabase>(builtInList, builtInList);
        ownObject.AddComponent<WordsRemoteDatabase>().assetLoader = &ownLoader;
        // The log belongs to the fixture and outlives a case; old lines would break the count of
        // one below.
        log.lines.clear();

        own.RunFrame(0.1);  // starts, asks
        EXPECT_EQ(ownLoader.keys, std::vector<std::string>{"PuzzleWordList"});
        EXPECT_EQ(&ownDatabase.PuzzleWordList(), builtInList.get()) << "the built-in list is in force until the answer";
        ownLoader.AnswerAll();

        const auto lines = log.Matching(" - WordsRemoteDatabase - ");
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].rfind(c.line, 0), 0u) << lines[0];
        if (c.replaced) {
            EXPECT_NE(&ownDatabase.PuzzleWordList(), builtInList.get());
            EXPECT_EQ(ownDatabase.PuzzleWordList().Words(), (std::vector<std::string>{"mound", "plead"}));
        } else {
            EXPECT_EQ(&ownDatabase.PuzzleWordList(), builtInList.get());
        }
        EXPECT_EQ(ownDatabase.ValidationWordList().Words(), builtIn) << "the validation list is never replaced";
    }
}

TEST_F(WordsRemoteDatabaseTest, EveryLaterPasswordComesFromTheFetchedList)
{
    const auto remoteWords = Generated(2000);
    loader.documents["PuzzleWordList"] = Document(remoteWords);
    AddRemote(&loader);
    scene.RunFrame(0.1);
    loader.AnswerAll();
    EXPECT_EQ(OwnLines(), std::vector<std::string>{"INFO - WordsRemoteDatabase - Fetched database of 2000 words"});

    const std::set<std::string> remote(remoteWords.begin(), remoteWords.end());
    // The generator is not seeded here, so the check is one that holds for whichever words are
    // drawn: membership, not a sequence.
    for (int i = 0; i < 200; ++i) {
        const std::string password = database.GetRandomWord(5);
        EXPECT_EQ(remote.count(password), 1u) << password;
    }
    EXPECT_FALSE(database.IsWord(remoteWords[1])) << "the dictionary stays the built-in validation list";
}

TEST_F(WordsRemoteDatabaseTest, WithoutALoaderTheBuiltInListStays)
{
    AddRemote(nullptr);
    scene.RunFrame(0.1);
    // A second frame shows that the warning is given once and not per frame.
    scene.RunFrame(0.1);
    EXPECT_EQ(&database.PuzzleWordList(), builtInList.get());
    EXPECT_EQ(OwnLines(), std::vector<std::string>{"WARNING - WordsRemoteDatabase - No asset loader is wired to the "
                                                   "WordsRemoteDatabase; the built-in puzzle word list stays in use"});
}

TEST_F(WordsRemoteDatabaseTest, AnAnswerForAComponentThatHasGoneIsDropped)
{
    loader.documents["PuzzleWordList"] = Document({"mound"});
    auto& remote = AddRemote(&loader);
    scene.RunFrame(0.1);  // asked
    scene.Destroy(remote);
    scene.RunFrame(0.1);  // destroyed at the end of this frame
    // The loader still holds the callback and calls it now, after its component is gone. The
    // document is usable, so a changed list or a log line would show that the answer had been
    // acted on.
    loader.AnswerAll();
    EXPECT_EQ(&database.PuzzleWordList(), builtInList.get());
    EXPECT_TRUE(OwnLines().empty());
}

TEST_F(WordsRemoteDatabaseTest, TheOfflineLoaderLeavesTheBuiltInList)
{
    Engine::OfflineAssetLoader offline(scene);
    AddRemote(&offline);
    scene.RunFrame(0.1);
    scene.RunFrame(0.1);
    EXPECT_EQ(&database.PuzzleWordList(), builtInList.get());
    // Offline is not a failure: the loader's own warning says it once, nothing else is logged.
    EXPECT_TRUE(OwnLines().empty());
}

TEST_F(WordsRemoteDatabaseTest, ItNeedsAWordsDatabaseOnItsOwnObject)
{
    // The fixture's object does have a WordsDatabase, so this also shows that the component does
    // not search the rest of the scene.
    auto& elsewhere = scene.CreateObject("Elsewhere").AddComponent<WordsRemoteDatabase>();
    elsewhere.assetLoader = &loader;
    loader.documents["PuzzleWordList"] = Document({"mound"});
    scene.RunFrame(0.1);
    loader.AnswerAll();
    EXPECT_EQ(&database.PuzzleWordList(), builtInList.get());
    const auto lines = OwnLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].rfind(
                  "ERROR - WordsRemoteDatabase - WordsRemoteDatabase needs a WordsDatabase on its own scene object "
                  "'Elsewhere'",
                  0),
              0u)
        << lines[0];
}

}  // namespace
