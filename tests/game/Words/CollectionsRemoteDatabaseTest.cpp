// The remote collection database against a loader that answers when the test says so: which
// documents replace the scheduler's database, what each piece's picture key becomes, and that the
// replacement waits for every picture.

#include "game/Collection/CollectionsRemoteDatabase.h"

#include "engine/Core/Scene.h"
#include "engine/Remote/AssetLoader.h"
#include "game/Collection/CollectionManager.h"
#include "game/Collection/GameStateTestSupport.h"
#include "support/TemporaryDirectory.h"
#include "support/PngBytes.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Engine::Testing::PngHeader;
using Keyloom::Collection::CollectionManager;
using Keyloom::Collection::GameCollection;
using Keyloom::Collection::GameCollectionDatabase;
using Keyloom::Collection::CollectionsRemoteDatabase;

// A loader that answers documents and pictures from tables when the test says so, as a real one
// answers on some later frame. Like the real one it hands over only bytes that pass the check.
class FakeAssetLoader final : public Engine::AssetLoader {
public:
    // Only records the request. The callback never runs inside Load, so a component cannot come to
    // depend on an immediate answer.
    void Load(std::string_view key, Callback onComplete) override
    {
        keys.emplace_back(key);
        _documents.push_back({std::string(key), std::move(onComplete)});
    }

    bool LoadBinary(std::string_view relativePath, BinaryCallback onComplete, BinaryCheck check) override
    {
        // A refused request is not queued and its callback is never called; the false result is
        // the caller's only answer.
        if (!servesFiles)
            return false;
        asked.emplace_back(relativePath);
        _pictures.push_back({std::string(relativePath), std::move(onComplete), std::move(check)});
        return true;
    }

    void AnswerDocuments()
    {
        // The list is moved out first, so a callback that calls Load again adds to a fresh list
        // and does not disturb the loop.
        auto pending = std::move(_documents);
        _documents.clear();
        for (auto& [key, callback] : pending) {
            const auto it = documents.find(key);
            // A key missing from the table and a key stored with no value both answer with
            // nothing, as a failed load does.
            callback(it == documents.end() ? std::nullopt : it->second);
        }
    }

    // Answers the oldest picture request; false when none is waiting.
    bool AnswerOnePicture()
    {
        if (_pictures.empty())
            return false;
        // The request leaves the queue before its callback runs, because the callback may ask for
        // more pictures and change the queue.
        PictureRequest request = std::move(_pictures.front());
        _pictures.pop_front();
        std::optional<std::string> bytes;
        // The check returns the reason for a refusal, so an empty string means the bytes pass.
        // Refused bytes reach the callback as nothing, just like a missing file.
        if (const auto it = pictures.find(request.path); it != pictures.end() && request.check(it->second).empty())
            bytes = it->second;
        request.callback(bytes);
        return true;
    }
    std::size_t PicturesWaiting() const { return _pictures.size(); }

    std::map<std::string, std::optional<std::string>> documents;
    std::map<std::string, std::string> pictures;
    bool servesFiles = true;
    // The request logs keep growing and are not shortened by answers, so tests can count what was
    // asked for over the whole run.
    std::vector<std::string> keys;
    std::vector<std::string> asked;

private:
    // The check is kept with the request because the bytes are looked up and judged only when the
    // answer is given.
    struct PictureRequest {
        std::string path;
        BinaryCallback callback;
        BinaryCheck check;
    };
    std::vector<std::pair<std::string, Callback>> _documents;
    std::deque<PictureRequest> _pictures;
};
struct Piece {
    std::string name;
    std::string picture;
};

// One collection per entry, named by its first member, its pieces in a grid of one row.
std::string Document(const std::vector<std::pair<std::string, std::vector<Piece>>>& collections)
{
    nlohmann::json list = nlohmann::json::array();
    for (const auto& [name, pieces] : collections) {
        nlohmann::json collectibles = nlohmann::json::array();
        for (const auto& piece : pieces)
            collectibles.push_back({{"name", piece.name}, {"picture", piece.picture}});
        list.push_back({{"name", name},
                        {"size", {{"x", std::max<std::size_t>(1, pieces.size())}, {"y", 1}}},
                        {"collectibles", collectibles}});
    }
    return nlohmann::json{{"collections", list}}.dump();
}

void WriteFile(const fs::path& path, const std::string& bytes)
{
    fs::create_directories(path.parent_path());
    // Binary mode keeps the bytes exact, and the temporary stream is closed at the end of the
    // statement, so the file is complete when the function returns.
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Later members use earlier ones: both folders come from scratch, and the manager needs the object
// and builtIn. Their order has to be kept.
class CollectionsRemoteDatabaseTest : public KeyloomTests::GameStateTest {
protected:
    Engine::Testing::TemporaryDirectory scratch;
    fs::path assetsFolder = scratch.Path() / "assets";
    // Not created here, so a test can tell from its existence whether the component wrote
    // anything.
    fs::path cacheFolder = scratch.Path() / "data" / "cache" / "pictures";
    // Tests compare the manager's database with this pointer. Equality means the very same object
    // is still in use, not merely one with equal contents.
    std::shared_ptr<const GameCollectionDatabase> builtIn = std::make_shared<const GameCollectionDatabase>(
        std::vector<std::shared_ptr<GameCollection>>{GameCollection::Create({{"Relay", "collections/c/relay.png"}},
                                                                            "Circuits", "", {1, 1})});
    Engine::Scene scene;
    FakeAssetLoader loader;
    Engine::SceneObject& object = scene.CreateObject("Collection");
    CollectionManager& manager = object.AddComponent<CollectionManager>(builtIn);

    // Call this before Run, since the wiring must be in place when the first frame starts the
    // component. The small limits, 4096 bytes and 64 by 64 pixels, let tests exceed them with tiny
    // data.
    CollectionsRemoteDatabase& AddRemote()
    {
        auto& remote = object.AddComponent<CollectionsRemoteDatabase>();
        remote.assetLoader = &loader;
        remote.pictureCacheFolder = cacheFolder;
        remote.assetsFolder = assetsFolder;
        remote.pictureLimits = {4096, 64, 64};
        return remote;
    }

    // Starts the component, answers the document, then the pictures one by one; the database
    // must stay the built-in one while any picture is still out.
    void Run()
    {
        scene.RunFrame(0.1);
        loader.AnswerDocuments();
        // The database is checked before each answer, the last one included, so it may be replaced
        // only once no picture is waiting. The bound turns endless new requests into a failure
        // instead of a hang.
        for (int watchdog = 0; watchdog < 10000 && loader.PicturesWaiting() > 0; ++watchdog) {
            EXPECT_EQ(manager.CollectionDatabase(), builtIn) << "replaced before every picture had answered";
            loader.AnswerOnePicture();
        }
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_EQ(loader.PicturesWaiting(), 0u) << "watchdog: pictures kept being asked for";
    }

    // Picture key of each piece of the current database, by collection and piece name.
    std::map<std::string, std::string> Keys() const
    {
        std::map<std::string, std::string> keys;
        for (const auto& collection : manager.Collections())
            for (const auto& piece : collection->Collectibles())
                keys[collection->CollectionName() + "/" + piece->Name()] = piece->Icon();
        return keys;
    }

    // Keeps the lines tagged with this component, so that messages from others do not upset the
    // exact counts in the tests.
    std::vector<std::string> OwnLines() const { return log.Matching(" - CollectionsRemoteDatabase - "); }
};

TEST_F(CollectionsRemoteDatabaseTest, ReplacesTheDatabaseOnlyWithAUsableDocument)
{
    const std::string good = PngHeader(8, 8);
    // Each collection names a picture of its own that the loader can serve. The success case
    // therefore logs no line about failed pictures, and one expected line fits every case.
    std::vector<std::pair<std::string, std::vector<Piece>>> five;
    for (const char* name : {"Alpha", "Bravo", "Charlie", "Delta", "Echo"})
        five.push_back({name, {{"Piece", std::string("collections/") + name + ".png"}}});
    struct Case {
        const char* name;
        std::optional<std::string> document;
        std::size_t collections;  // 0: the built-in database stays
        std::string line;         // the one line logged; a prefix where the reason follows
    };
    const Case cases[] = {
        {"nothing loaded", std::nullopt, 0,
         "ERROR - CollectionsRemoteDatabase - Failed to load the Collection Database from the cloud!"},
        {"an HTML error page", "<html>503 Service Unavailable</html>", 0,
         "ERROR - CollectionsRemoteDatabase - Failed to load the Collection Database from the cloud! (collection "
         "database: not a JSON document"},
        {"collections of the wrong type", R"({"collections": {"name": "Alpha"}})", 0,
         "ERROR - CollectionsRemoteDatabase - Failed to load the Collection Database from the cloud! (collection "
         "database: \"collections\" is a JSON object, not an array"},
        {"no collections", R"({"collections": []})", 0,
         "ERROR - CollectionsRemoteDatabase - Collection Database fetched from the cloud is empty!"},
        {"a picture path that climbs out", Document({{"Alpha", {{"Piece", "../../outside.png"}}}}), 0,
         "ERROR - CollectionsRemoteDatabase - Failed to load the Collection Database from the cloud! (collection "
         "database: collections[0].collectibles[0].picture \"../../outside.png\" is not a relative path"},
        {"an absolute picture path", Document({{"Alpha", {{"Piece", "/etc/passwd"}}}}), 0,
         "ERROR - CollectionsRemoteDatabase - Failed to load the Collection Database from the cloud! (collection "
         "database: collections[0].collectibles[0].picture \"/etc/passwd\" is not a relative path"},
        {"five collections", Document(five), 5,
         "INFO - CollectionsRemoteDatabase - Fetched collection database of 5 collections"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case gets its own scene and loader, since a component started by one case must not
        // answer for the next. The log is shared, so it is cleared before the frame runs.
        Engine::Scene own;
        FakeAssetLoader ownLoader;
        ownLoader.documents["GameCollectionDatabase"] = c.document;
        for (const auto& [name, pieces] : five)
            ownLoader.pictures[pieces[0].picture] = good;
        auto& ownObject = own.CreateObject("Collection");
        auto& ownManager = ownObject.AddComponent<CollectionManager>(builtIn);
        auto& remote = ownObject.AddComponent<CollectionsRemoteDatabase>();
        remote.assetLoader = &ownLoader;
        remote.pictureCacheFolder = cacheFolder;
        log.lines.clear();

        own.RunFrame(0.1);
        EXPECT_EQ(ownLoader.keys, std::vector<std::string>{"GameCollectionDatabase"});
        ownLoader.AnswerDocuments();
        // The answering happens in the loop condition: it stops at the first false, which for a
        // refused document is at once.
        for (int watchdog = 0; watchdog < 100 && ownLoader.AnswerOnePicture(); ++watchdog) {
        }

        const auto lines = OwnLines();
        ASSERT_EQ(lines.size(), 1u);
        // rfind with position 0 can match only at the start, so this tests for a prefix and lets
        // the detailed reason after it vary.
        EXPECT_EQ(lines[0].rfind(c.line, 0), 0u) << lines[0];
        if (c.collections == 0) {
            EXPECT_EQ(ownManager.CollectionDatabase(), builtIn);
            EXPECT_TRUE(ownLoader.asked.empty()) << "no picture of a refused document is fetched";
        } else {
            ASSERT_EQ(ownManager.Collections().size(), c.collections);
            // The last of the five in document order, which shows that the order is kept.
            EXPECT_EQ(ownManager.Collections()[4]->CollectionName(), "Echo");
        }
        EXPECT_FALSE(fs::exists(scratch.Path() / "outside.png"));
    }
}

TEST_F(CollectionsRemoteDatabaseTest, EachPieceGetsItsCachedPictureOrKeepsTheBuiltInOne)
{
    // What a piece's picture key may become: the absolute path of a fetched file, the document's
    // own relative path when the assets folder has that file, or the shared placeholder.
    enum class Key { Cached, BuiltIn, Placeholder };
    struct PieceCase {
        const char* name;
        std::string picture;
        std::optional<std::string> served;  // none: the server has no such file
        bool builtIn;                       // the assets folder has a file of that name
        Key expected;
    };
    const std::string good = PngHeader(32, 16);
    // Covers served pictures with and without a built-in file, and failures of both kinds. The
    // limits are passed one at a time: 65 pixels is one over the width of 64, and the 5000 added
    // bytes alone exceed 4096 while the header still says 8 by 8.
    const PieceCase cases[] = {
        {"a good picture", "collections/alpha/good.png", good, false, Key::Cached},
        {"a good picture over a built-in one", "collections/alpha/newer.png", PngHeader(16, 16), true, Key::Cached},
        {"not a PNG, with a built-in one", "collections/bravo/gif.png", "GIF89a and enough more bytes to pass", true,
         Key::BuiltIn},
        {"not a PNG, without one", "collections/bravo/text.png", "just some text, long enough to be read in full",
         false, Key::Placeholder},
        {"wider than the limit", "collections/charlie/wide.png", PngHeader(65, 8), true, Key::BuiltIn},
        {"more bytes than the limit", "collections/charlie/big.png", PngHeader(8, 8) + std::string(5000, 'z'), false,
         Key::Placeholder},
        {"missing, with a built-in one", "collections/delta/gone.png", std::nullopt, true, Key::BuiltIn},
        {"missing, without one", "collections/delta/never.png", std::nullopt, false, Key::Placeholder},
        {"a hidden file name", "collections/echo/.hidden.png", good, false, Key::Placeholder},
    };
    std::vector<std::pair<std::string, std::vector<Piece>>> collections;
    for (const auto& c : cases) {
        // "collections/" is 12 characters long. For "collections/alpha/good.png" the next slash is
        // at 17, so 17 - 12 = 5 characters are taken: "alpha".
        const std::string collection = c.picture.substr(12, c.picture.find('/', 12) - 12);
        // Only the last collection is compared, so cases of one folder must stand next to each
        // other in the table; otherwise a collection would be listed twice.
        if (collections.empty() || collections.back().first != collection)
            collections.push_back({collection, {}});
        collections.back().second.push_back({c.name, c.picture});
        if (c.served)
            loader.pictures[c.picture] = *c.served;
        // Only the existence of this file matters to the test; its content is never compared.
        if (c.builtIn)
            WriteFile(assetsFolder / c.picture, "built-in");
    }
    // The same picture named twice is fetched once.
    collections.back().second.push_back({"the good picture again", cases[0].picture});
    loader.documents["GameCollectionDatabase"] = Document(collections);
    ASSERT_EQ(collections.size(), 5u);
    AddRemote();

    Run();

    const auto keys = Keys();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Rebuilds the "alpha/a good picture" form that Keys uses, from the folder in the path and
        // the case's name.
        const auto it = keys.find(c.picture.substr(12, c.picture.find('/', 12) - 12) + "/" + c.name);
        ASSERT_NE(it, keys.end());
        const std::string& key = it->second;
        switch (c.expected) {
        case Key::Cached:
            EXPECT_TRUE(fs::path(key).is_absolute()) << key;
            EXPECT_EQ(fs::path(key), fs::absolute(CollectionsRemoteDatabase::CachedPicturePath(cacheFolder, c.picture)));
            // Reading served is valid here because every case that expects Cached has bytes to
            // serve.
            EXPECT_EQ(ReadFile(key), *c.served);
            EXPECT_EQ(key.find("collections"), std::string::npos) << "the file name comes from a hash, not the path";
            break;
        case Key::BuiltIn: EXPECT_EQ(key, c.picture); break;
        case Key::Placeholder: EXPECT_EQ(key, CollectionsRemoteDatabase::placeholderPictureKey); break;
        }
    }
    EXPECT_EQ(keys.at("echo/the good picture again"), keys.at("alpha/a good picture"));
    EXPECT_EQ(std::count(loader.asked.begin(), loader.asked.end(), cases[0].picture), 1);

    // Walks all of the data folder, not just the picture folder, so a file written in a wrong
    // place beneath it is found too.
    std::size_t files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(scratch.Path() / "data")) {
        if (!entry.is_regular_file())
            continue;
        ++files;
        EXPECT_EQ(entry.path().parent_path(), cacheFolder) << "nothing is written outside the picture folder";
    }
    // Only good.png and newer.png are kept. The refused pictures leave nothing behind, not even a
    // temporary file.
    EXPECT_EQ(files, 2u);
    // Nine different pictures are named by ten pieces, as the repeated one counts once. Two are
    // kept, which leaves 9 - 2 = 7 for the warning.
    EXPECT_EQ(OwnLines(),
              (std::vector<std::string>{
                  "INFO - CollectionsRemoteDatabase - Fetched collection database of 5 collections",
                  "WARNING - CollectionsRemoteDatabase - 7 of the 9 pictures of the fetched collections could not be "
                  "fetched or kept; their pieces keep the built-in pictures, or a placeholder where there is none"}));
}

TEST_F(CollectionsRemoteDatabaseTest, APictureThatDecodesToAnotherSizeIsRefused)
{
    // Both pictures carry the same 8 by 8 header and pass every check on it; only decoding can
    // tell them apart.
    const std::string honest = PngHeader(8, 8) + "honest";
    const std::string liar = PngHeader(8, 8) + "liar";
    loader.pictures["collections/a/honest.png"] = honest;
    loader.pictures["collections/a/liar.png"] = liar;
    loader.documents["GameCollectionDatabase"] =
        Document({{"Alpha", {{"Honest", "collections/a/honest.png"}, {"Liar", "collections/a/liar.png"}}}});
    AddRemote().pictureDecoder = [](std::string_view bytes) {
        // The last four bytes choose the answer: "liar" decodes to 4000 by 4000, against the
        // header's 8 by 8, while "honest" ends in "nest" and decodes to the size it claims. Both
        // texts are long enough for the subtraction not to wrap.
        const bool lies = bytes.substr(bytes.size() - 4) == "liar";
        return std::optional<Engine::PngCheck::Size>(Engine::PngCheck::Size{lies ? 4000 : 8, lies ? 4000 : 8});
    };

    Run();

    const auto keys = Keys();
    EXPECT_EQ(ReadFile(keys.at("Alpha/Honest")), honest);
    EXPECT_EQ(keys.at("Alpha/Liar"), CollectionsRemoteDatabase::placeholderPictureKey);
}

TEST_F(CollectionsRemoteDatabaseTest, PicturesTheNewDatabaseNoLongerNamesAreDeleted)
{
    const std::string kept = "collections/a/kept.png";
    // The older copy sits under the very name the new picture will get, so the content read at the
    // end shows whether it was overwritten.
    WriteFile(CollectionsRemoteDatabase::CachedPicturePath(cacheFolder, kept), "an older copy");
    const fs::path stale = CollectionsRemoteDatabase::CachedPicturePath(cacheFolder, "collections/a/gone.png");
    WriteFile(stale, "from an earlier run");
    // A temporary file's name is the cached name with a suffix, by which pruning can tell an
    // abandoned one from a foreign file such as notes.txt.
    const fs::path leftover = stale.string() + ".tmp-Ab12Cd";
    WriteFile(leftover, "from a crash");
    const fs::path foreign = cacheFolder / "notes.txt";
    WriteFile(foreign, "not ours");
    loader.pictures[kept] = PngHeader(8, 8);
    loader.documents["GameCollectionDatabase"] = Document({{"Alpha", {{"Kept", kept}}}});
    AddRemote();

    Run();

    EXPECT_EQ(ReadFile(Keys().at("Alpha/Kept")), PngHeader(8, 8)) << "the older copy is replaced";
    EXPECT_FALSE(fs::exists(stale));
    EXPECT_FALSE(fs::exists(leftover));
    EXPECT_TRUE(fs::exists(foreign)) << "only files of its own naming are deleted";
}

// A picture folder that is a link was followed, and pictures were written where it pointed.
TEST_F(CollectionsRemoteDatabaseTest, APictureFolderThatIsALinkIsNeitherWrittenNorPruned)
{
    const fs::path elsewhere = scratch.Path() / "elsewhere";
    // This file has a name that pruning deletes in an ordinary picture folder, as the test above
    // shows. That it survives here is due to the link and not to its name.
    const fs::path theirs = CollectionsRemoteDatabase::CachedPicturePath(elsewhere, "collections/a/gone.png");
    WriteFile(theirs, "someone else's file");
    // Only the parent is created, because the link itself has to take the place of the picture
    // folder.
    fs::create_directories(cacheFolder.parent_path());
    fs::create_directory_symlink(elsewhere, cacheFolder);
    loader.pictures["collections/a/one.png"] = PngHeader(8, 8);
    WriteFile(assetsFolder / "collections/a/one.png", "built-in");
    loader.documents["GameCollectionDatabase"] = Document({{"Alpha", {{"One", "collections/a/one.png"}}}});
    AddRemote();

    Run();

    EXPECT_EQ(Keys().at("Alpha/One"), "collections/a/one.png") << "the built-in picture stays";
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(elsewhere))
        files.push_back(entry.path());
    // Comparing the whole listing catches both a new file and a deleted one.
    EXPECT_EQ(files, std::vector<fs::path>{theirs}) << "nothing written where the link points, nothing deleted";
    // The pictures' one summary line says why.
    const auto lines = OwnLines();
    ASSERT_FALSE(lines.empty());
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& line) { return line.find("symbolic link") != std::string::npos; }))
        << ::testing::PrintToString(lines);
}

TEST_F(CollectionsRemoteDatabaseTest, APictureThatCannotBeWrittenKeepsTheBuiltInOne)
{
    // A plain file stands where the parent of the picture folder belongs, so creating the folder
    // fails whatever rights the test runs with.
    WriteFile(scratch.Path() / "data" / "cache", "a file where the folder should be");
    loader.pictures["collections/a/one.png"] = PngHeader(8, 8);
    WriteFile(assetsFolder / "collections/a/one.png", "built-in");
    loader.documents["GameCollectionDatabase"] = Document({{"Alpha", {{"One", "collections/a/one.png"}}}});
    AddRemote();

    Run();

    EXPECT_EQ(Keys().at("Alpha/One"), "collections/a/one.png");
    // One line sums the pictures up, with why the first one failed.
    const auto lines = OwnLines();
    // The collections are still delivered: a failed write costs the picture only, and is reported
    // in a second line after the usual one.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "INFO - CollectionsRemoteDatabase - Fetched collection database of 1 collections");
    EXPECT_NE(lines[1].find("1 of the 1 pictures"), std::string::npos) << lines[1];
    EXPECT_NE(lines[1].find("(the first: 'collections/a/one.png' cannot be kept: cannot create the folder"), std::string::npos)
        << lines[1];
}

TEST_F(CollectionsRemoteDatabaseTest, OnlyTheFirstPicturesOfAHugeDatabaseAreFetched)
{
    std::vector<std::pair<std::string, std::vector<Piece>>> collections;
    // Three collections of 16 * 16 = 256 pieces, each with a different picture, make 768 names,
    // more than the 512 that may be fetched.
    for (int c = 0; c < 3; ++c) {
        std::vector<Piece> pieces;
        for (int p = 0; p < 16 * 16; ++p)
            pieces.push_back({"P" + std::to_string(p), "c" + std::to_string(c) + "/" + std::to_string(p) + ".png"});
        collections.push_back({"C" + std::to_string(c), pieces});
    }
    nlohmann::json document = nlohmann::json::parse(Document(collections));
    for (auto& collection : document["collections"])
        collection["size"] = {{"x", 16}, {"y", 16}};
    loader.documents["GameCollectionDatabase"] = document.dump();
    AddRemote();

    Run();

    // No picture is in the loader's table, so all the requests fail, yet the total stays at the
    // limit: failures do not make room for further pictures.
    EXPECT_EQ(loader.asked.size(), CollectionsRemoteDatabase::maxPictures);
    ASSERT_EQ(manager.Collections().size(), 3u);
    // The last of the 768 pieces lies beyond the limit and has no built-in file, so it falls back
    // to the placeholder.
    EXPECT_EQ(Keys().at("C2/P255"), CollectionsRemoteDatabase::placeholderPictureKey);
    EXPECT_EQ(OwnLines().front(),
              "WARNING - CollectionsRemoteDatabase - The fetched collections name 768 pictures; only the first 512 "
              "are fetched, and the other pieces keep their built-in pictures");
}

TEST_F(CollectionsRemoteDatabaseTest, ALoaderThatServesNoFilesStillDeliversTheDatabase)
{
    // LoadBinary now returns false and calls nothing back. The component has to count that as an
    // answer, or it would wait for pictures that never come and never replace the database.
    loader.servesFiles = false;
    WriteFile(assetsFolder / "collections/a/one.png", "built-in");
    loader.documents["GameCollectionDatabase"] =
        Document({{"Alpha", {{"One", "collections/a/one.png"}, {"Two", "collections/a/two.png"}}}});
    AddRemote();

    Run();

    // With nothing fetched, each piece is decided by the assets folder alone: one.png exists there
    // and two.png does not.
    EXPECT_EQ(Keys(), (std::map<std::string, std::string>{
                          {"Alpha/One", "collections/a/one.png"},
                          {"Alpha/Two", std::string(CollectionsRemoteDatabase::placeholderPictureKey)}}));
}

TEST_F(CollectionsRemoteDatabaseTest, PicturesAnsweredAfterTheComponentHasGoneChangeNothing)
{
    loader.pictures["collections/a/one.png"] = PngHeader(8, 8);
    loader.documents["GameCollectionDatabase"] = Document({{"Alpha", {{"One", "collections/a/one.png"}}}});
    auto& remote = AddRemote();
    scene.RunFrame(0.1);
    loader.AnswerDocuments();
    // The document has been answered and its picture asked for, so the loader still holds a
    // callback that belongs to this component.
    scene.Destroy(remote);
    scene.RunFrame(0.1);  // destroyed at the end of this frame
    // Runs the callback after its component has gone. It must do nothing then: neither use the
    // component, nor write the picture, nor replace the database.
    while (loader.AnswerOnePicture()) {
    }
    EXPECT_EQ(manager.CollectionDatabase(), builtIn);
    EXPECT_FALSE(fs::exists(cacheFolder));
}

TEST_F(CollectionsRemoteDatabaseTest, WiringProblemsAreSaidOnceAndTheBuiltInDatabaseStays)
{
    struct Case {
        const char* name;
        bool onTheManagersObject;
        bool withLoader;
        std::string line;
    };
    const Case cases[] = {
        {"no loader", true, false,
         "WARNING - CollectionsRemoteDatabase - No asset loader is wired to the CollectionsRemoteDatabase; the "
         "built-in collections stay in use"},
        {"no manager beside it", false, true,
         "ERROR - CollectionsRemoteDatabase - CollectionsRemoteDatabase needs a CollectionManager on its own scene "
         "object 'Elsewhere'; the remote collection database cannot be used"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Scene own;
        FakeAssetLoader ownLoader;
        ownLoader.documents["GameCollectionDatabase"] = Document({{"Alpha", {{"One", "collections/a/one.png"}}}});
        auto& managerObject = own.CreateObject("Collection");
        auto& ownManager = managerObject.AddComponent<CollectionManager>(builtIn);
        // The second object is created only when the condition is false. The component is then in
        // the same scene as the manager but not on its object, which is not enough for it to find
        // the manager.
        auto& remote = (c.onTheManagersObject ? managerObject : own.CreateObject("Elsewhere"))
                           .AddComponent<CollectionsRemoteDatabase>();
        remote.assetLoader = c.withLoader ? &ownLoader : nullptr;
        log.lines.clear();

        own.RunFrame(0.1);
        // Answers whatever may have been asked for, so the checks below hold even if the component
        // requested the document in spite of its wiring.
        ownLoader.AnswerDocuments();
        while (ownLoader.AnswerOnePicture()) {
        }
        EXPECT_EQ(ownManager.CollectionDatabase(), builtIn);
        // Comparing the whole list shows that the message comes exactly once and with nothing else
        // from this component.
        EXPECT_EQ(OwnLines(), std::vector<std::string>{c.line});
    }
}

}  // namespace
