/*
 * Drives the asset loader through real HTTP requests to a server on the same machine and checks
 * what the game receives, what ends up in the disk cache, what was asked of the server and what
 * was logged. A test sets the server's answer, builds a loader over the fixture's scene, HTTP
 * client and cache folder, and runs frames until the callback has come. A restart of the game is
 * played by a second loader over the same cache folder, since the files there are all that the two
 * share. The last part feeds bytes straight to the picture check, with a stub in place of the
 * image decoder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "support/LoopbackServer.h"
#include "support/RemoteTest.h"
#include "support/SilentListener.h"
#include "support/PngBytes.h"
#include "engine/Remote/HttpAssetLoader.h"
#include "engine/Platform/desktop/CurlHttpClient.h"
#include "engine/Remote/PngCheck.h"

namespace {

using namespace std::chrono_literals;
using Engine::HttpAssetLoader;
using Engine::CurlHttpClient;
using Engine::HttpClient;
using Engine::PngCheck;
using Engine::Testing::LoopbackServer;
using Engine::Testing::PngHeader;
using Engine::Testing::SilentListener;

const std::string WordList = R"({"words":["crane","slate"],"locked":false})";
const std::string OtherWordList = R"({"words":["pious"],"locked":false})";

// Reads in binary mode, so the comparison sees the exact bytes on disk. A file that cannot be
// opened gives an empty string, which then fails the comparison with the expected text.
std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class HttpAssetLoaderTest : public Engine::Testing::RemoteTest {
protected:
    LoopbackServer server;
    CurlHttpClient http{scene, QuickHttpOptions()};
    // Just a path: nothing creates the folder here, so a test can tell from its absence that the
    // loader wrote nothing.
    std::filesystem::path cacheFolder = dataDir.Path() / "cache" / "assets";

    // Loaders from one test share the scene, the client and the cache folder, and differ in their
    // base address at most. The result is constructed directly in the caller's variable, without a
    // move.
    HttpAssetLoader MakeLoader(std::string baseUrl)
    {
        HttpAssetLoader::Options options;
        options.baseUrl = std::move(baseUrl);
        options.cacheFolder = cacheFolder;
        // Small enough that a test body can exceed it cheaply: the oversized answer further down
        // has 8206 bytes.
        options.maxAssetBytes = 4096;
        options.maxBinaryBytes = 4096;
        return HttpAssetLoader(scene, http, options);
    }

    // Loads and runs frames until the callback has run; nothing inside means "completed with nothing".
    std::optional<std::string> Load(HttpAssetLoader& loader, std::string_view key)
    {
        // A separate flag is needed because an empty result is a valid outcome: `result` alone
        // could not tell "completed with nothing" from "not completed yet".
        bool done = false;
        std::optional<std::string> result;
        loader.Load(key, [&](std::optional<std::string> text) {
            result = std::move(text);
            done = true;
        });
        RunUntil([&] { return done; });
        return result;
    }
    std::optional<std::string> LoadBinary(HttpAssetLoader& loader, std::string_view path, Engine::AssetLoader::BinaryCheck check)
    {
        bool done = false;
        std::optional<std::string> result;
        // True means that the callback will come, even for a path that is then refused; a loader
        // that serves no files returns false, and waiting for it would be pointless.
        EXPECT_TRUE(loader.LoadBinary(path, [&](std::optional<std::string> bytes) {
            result = std::move(bytes);
            done = true;
        }, std::move(check)));
        RunUntil([&] { return done; });
        return result;
    }

    void ServeEtagged(const std::string& path, const std::string& body, const std::string& etag)
    {
        // The handler runs later, when a request arrives, so it holds copies of the body and the
        // tag and not references to the parameters.
        server.Serve(path, [body, etag](const httplib::Request& req, httplib::Response& res) {
            res.set_header("ETag", etag);
            // A request without the header gives an empty string here, which does not match the
            // tag, so a first download gets the full body. A matching tag gets a 304 without a
            // body, which leaves the loader nothing but its own copy to deliver.
            if (req.get_header_value("If-None-Match") == etag) {
                res.status = 304;
                return;
            }
            res.set_content(body, "application/json");
        });
    }
};

TEST_F(HttpAssetLoaderTest, LoadsByKeyAndKeepsTheLastGoodCopyOnDisk)
{
    // The key is turned into the base address plus the key plus ".json". This base ends in a slash
    // while others in these tests do not, and both forms must work.
    server.Serve("/assets/PuzzleWordList.json", 200, WordList, {{"ETag", "\"w1\""}});
    auto loader = MakeLoader(server.Url("/assets/"));

    EXPECT_EQ(Load(loader, "PuzzleWordList"), WordList);
    EXPECT_EQ(ReadFile(cacheFolder / "PuzzleWordList.json"), WordList);
    // The sidecar file that is stored with each document. The tests below show that the loader
    // remembers the tag, the address and a hash between runs.
    EXPECT_TRUE(std::filesystem::exists(cacheFolder / "PuzzleWordList.json.meta"));
    // Written through temporary files renamed into place: none may be left behind.
    for (const auto& entry : std::filesystem::directory_iterator(cacheFolder))
        EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
    EXPECT_TRUE(log.empty());
}

TEST_F(HttpAssetLoaderTest, AnUnchangedAssetIsServedFromTheCacheAfterA304)
{
    ServeEtagged("/PuzzleWordList.json", WordList, "\"w1\"");
    {
        // Ends with its block, so the second loader knows only what was written to disk.
        auto first = MakeLoader(server.Url());
        ASSERT_EQ(Load(first, "PuzzleWordList"), WordList);
    }
    // The next run: the server only confirms, and the copy on disk is what the game gets.
    auto second = MakeLoader(server.Url());
    EXPECT_EQ(Load(second, "PuzzleWordList"), WordList);

    // Two requests in all: the first has no tag to offer, the second repeats the server's tag
    // exactly, including its quotes.
    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_TRUE(requests[0].Header("If-None-Match").empty());
    EXPECT_EQ(requests[1].Header("If-None-Match"), "\"w1\"");
    EXPECT_TRUE(log.empty());
}

TEST_F(HttpAssetLoaderTest, ACopyFromAnotherAddressIsNeitherRevalidatedNorUsed)
{
    ServeEtagged("/a/PuzzleWordList.json", WordList, "\"w1\"");
    {
        auto first = MakeLoader(server.Url("/a"));
        ASSERT_EQ(Load(first, "PuzzleWordList"), WordList);
    }
    // Same key and same cache folder, but nothing is served under this address. The word list on
    // disk came from the other one, so the load must end with nothing although a good file lies
    // there.
    auto elsewhere = MakeLoader(server.Url("/b"));
    EXPECT_EQ(Load(elsewhere, "PuzzleWordList"), std::nullopt);
    // The tag belongs to the other address as well. Had it been sent, a 304 could have confirmed a
    // document that this address never delivered.
    EXPECT_TRUE(server.Requests().back().Header("If-None-Match").empty());
}

TEST_F(HttpAssetLoaderTest, TheCachedCopyStandsInWhenTheServerIsDown)
{
    // Taken once and used for both loaders: a cached copy counts only for the address it came
    // from, so the address must not change between the runs.
    const std::string base = server.Url();
    // Served without an ETag, so this also shows that a document without a tag is cached and can
    // stand in later.
    server.Serve("/PuzzleWordList.json", 200, WordList);
    {
        auto online = MakeLoader(base);
        ASSERT_EQ(Load(online, "PuzzleWordList"), WordList);
    }
    server.Stop();

    auto offline = MakeLoader(base);
    EXPECT_EQ(Load(offline, "PuzzleWordList"), WordList);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("using the cached copy"), std::string::npos) << log[0];
}

TEST_F(HttpAssetLoaderTest, ADamagedCacheFileIsDiscardedNotDelivered)
{
    const std::string base = server.Url();
    server.Serve("/PuzzleWordList.json", 200, WordList);
    {
        auto online = MakeLoader(base);
        ASSERT_EQ(Load(online, "PuzzleWordList"), WordList);
    }
    server.Stop();
    // Same size, one byte changed: only the hash can tell.
    std::string damaged = WordList;
    // Position 12 is the "r" of "crane", so the text becomes "cxane": still valid JSON of the same
    // length, which neither a parser nor a size check would notice.
    damaged[12] = 'x';
    // The temporary stream is closed at the end of the statement, so the damaged text is on disk
    // before the next loader reads it.
    std::ofstream(cacheFolder / "PuzzleWordList.json", std::ios::binary | std::ios::trunc) << damaged;

    auto offline = MakeLoader(base);
    EXPECT_EQ(Load(offline, "PuzzleWordList"), std::nullopt);
    EXPECT_EQ(LinesContaining("discarded").size(), 1u);
    // Both files must go: a sidecar left behind would describe a document that is no longer there.
    EXPECT_FALSE(std::filesystem::exists(cacheFolder / "PuzzleWordList.json"));
    EXPECT_FALSE(std::filesystem::exists(cacheFolder / "PuzzleWordList.json.meta"));
}

// After one good download, each bad answer leaves the game with the good copy, one warning, and
// the good copy still on disk.
struct BadAnswer {
    const char* name;
    int status;
    std::string body;
};

// Combines the fixture above with a parameter. WithParamInterface adds just the parameter, where
// TestWithParam would bring in a second ::testing::Test base.
class HttpAssetLoaderBadAnswerTest : public HttpAssetLoaderTest, public ::testing::WithParamInterface<BadAnswer> {};

TEST_P(HttpAssetLoaderBadAnswerTest, KeepsTheLastGoodCopy)
{
    const BadAnswer& bad = GetParam();
    server.Serve("/PuzzleWordList.json", 200, WordList);
    auto loader = MakeLoader(server.Url());
    ASSERT_EQ(Load(loader, "PuzzleWordList"), WordList);

    // Replaces the good answer at the same path. The same loader is used again, which shows that
    // it asks the server at each load and does not simply repeat what it delivered before.
    server.Serve("/PuzzleWordList.json", bad.status, bad.body);
    EXPECT_EQ(Load(loader, "PuzzleWordList"), WordList);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("using the cached copy"), std::string::npos) << log[0];
    // A bad answer must be judged before the cache is touched; if it were stored first, the next
    // offline start would have nothing to fall back on.
    EXPECT_EQ(ReadFile(cacheFolder / "PuzzleWordList.json"), WordList);
}

TEST_P(HttpAssetLoaderBadAnswerTest, WithNoCopyCompletesWithNothing)
{
    const BadAnswer& bad = GetParam();
    // The same bad answers with nothing cached before them: nothing may be delivered, and nothing
    // may be stored for a later run to find.
    server.Serve("/PuzzleWordList.json", bad.status, bad.body);
    auto loader = MakeLoader(server.Url());
    EXPECT_EQ(Load(loader, "PuzzleWordList"), std::nullopt);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("no cached copy"), std::string::npos) << log[0];
    EXPECT_FALSE(std::filesystem::exists(cacheFolder / "PuzzleWordList.json"));
}

// Two bad status codes, and then bodies that arrive with status 200 and must be refused for their
// content. The nested brackets come to 4000 bytes, under the limit of 4096, so size is not what
// gets them refused. The oversized document is the reverse: well-formed JSON of 8206 bytes (11 +
// 8192 + 3) that fails on its size.
INSTANTIATE_TEST_SUITE_P(
    Asset, HttpAssetLoaderBadAnswerTest,
                         ::testing::Values(BadAnswer{"NotFound", 404, "{}"}, BadAnswer{"ServerError", 500, "{}"},
                                           BadAnswer{"TruncatedJson", 200, R"({"words":["crane","sla)"},
                                           BadAnswer{"ArrayNotObject", 200, R"(["crane","slate"])"},
                                           BadAnswer{"NotJson", 200, "<html>maintenance</html>"},
                                           BadAnswer{"DeeplyNested", 200, std::string(2000, '[') + std::string(2000, ']')},
                                           BadAnswer{"LargerThanLimit", 200, R"({"words":[")" + std::string(8192, 'a') + R"("]})"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HttpAssetLoaderTest, KeysThatCouldBecomeOtherPathsAreRefusedWithoutARequest)
{
    auto loader = MakeLoader(server.Url());
    // Bait: "../../secret" resolved from the cache folder, two levels below the data folder, would
    // lead to exactly this file.
    std::ofstream(dataDir.Path() / "secret.json") << R"({"secret":true})";
    const std::vector<std::string> keys = {"",         "..",       "../secret", "../../secret", "a/b",
                                           ".hidden",  "a b",      "a%2F..%2Fb", "a\\b",        "name?x=1",
                                           "key#frag", "a..b",     std::string(HttpAssetLoader::MaxKeyLength + 1, 'k')};
    for (const std::string& key : keys) {
        // Cleared for each key, so the count below belongs to this key alone.
        log.clear();
        EXPECT_EQ(Load(loader, key), std::nullopt) << key;
        EXPECT_EQ(LinesContaining("refused").size(), 1u) << key;
    }
    // The refusal comes before any request is sent and before the cache folder is created, so a
    // bad key has no effect beyond its one log line.
    EXPECT_TRUE(server.Requests().empty());
    EXPECT_FALSE(std::filesystem::exists(cacheFolder));
}

TEST_F(HttpAssetLoaderTest, LoadsFromAFileFolder)
{
    const auto folder = dataDir.Path() / "assets";
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "GameCollectionDatabase.json") << R"({"collections":[]})";
    auto loader = MakeLoader("file://" + folder.string() + "/");

    // A file base follows the same naming as an HTTP one: the key gets ".json" appended. A file
    // that does not exist completes with nothing instead of throwing.
    EXPECT_EQ(Load(loader, "GameCollectionDatabase"), R"({"collections":[]})");
    EXPECT_EQ(Load(loader, "Missing"), std::nullopt);
}

TEST_F(HttpAssetLoaderTest, RefusesABaseThatIsNotHttpHttpsOrFile)
{
    // The base is checked when the loader is constructed, so a wrong setting fails at the start
    // and not at the first load. A bare folder path is refused too: local folders need the file
    // scheme.
    EXPECT_THROW(MakeLoader(""), std::invalid_argument);
    EXPECT_THROW(MakeLoader("ftp://example.com/assets"), std::invalid_argument);
    EXPECT_THROW(MakeLoader("/var/www/assets"), std::invalid_argument);
}

TEST_F(HttpAssetLoaderTest, PicturesAreCheckedCachedAndFallBackLikeDocuments)
{
    const std::string picture = PngHeader(64, 48);
    server.Serve("/pictures/cats/tom.png", 200, picture);
    int decodes = 0;
    // The limits are the bytes, the width and the height. The stub decoder reports the same 64x48
    // as the header, so the check passes, and it counts how often it is asked.
    auto check = PngCheck::Make({4096, 128, 128}, [&decodes](std::string_view) {
        ++decodes;
        return std::optional<PngCheck::Size>(PngCheck::Size{64, 48});
    });
    auto loader = MakeLoader(server.Url());

    EXPECT_EQ(LoadBinary(loader, "pictures/cats/tom.png", check), picture);
    // Files keep their folder structure, under "files" in the cache, apart from the documents that
    // lie directly in the cache folder.
    EXPECT_EQ(ReadFile(cacheFolder / "files" / "pictures" / "cats" / "tom.png"), picture);
    EXPECT_EQ(decodes, 1);

    // Garbage where the picture was: the cached picture stays in use. A file's trouble is kept for
    // its caller, which sums up many files in one line, rather than logged file by file.
    server.Serve("/pictures/cats/tom.png", 200, "<html>not a picture</html>");
    EXPECT_EQ(LoadBinary(loader, "pictures/cats/tom.png", check), picture);
    // The streamed part is evaluated only when the check fails, so log.front() is not called on an
    // empty log.
    EXPECT_TRUE(log.empty()) << log.front();
    EXPECT_NE(loader.LastFileFailure().find("not a PNG"), std::string::npos) << loader.LastFileFailure();
}

TEST_F(HttpAssetLoaderTest, PathsOfFilesAreCheckedLikeKeys)
{
    auto loader = MakeLoader(server.Url());
    // Unlike keys, these paths may contain slashes, so each segment counts: no "..", no empty
    // segment, no leading dot or slash. A name ending in ".meta" is refused as well, since that
    // ending marks the cache's sidecar files.
    for (const char* path : {"../x.png", "pictures/../../x.png", "/etc/passwd", "pictures//tom.png", "pictures/.tom.png",
                             "pictures/tom.png.meta", "pictures/tom.png?x"}) {
        log.clear();
        // The empty check is harmless here: the path is refused before there are any bytes to
        // judge.
        EXPECT_EQ(LoadBinary(loader, path, {}), std::nullopt) << path;
        EXPECT_EQ(LinesContaining("refused").size(), 1u) << path;
    }
    EXPECT_TRUE(server.Requests().empty());
}

TEST_F(HttpAssetLoaderTest, TheOfflineLoaderServesNoFiles)
{
    Engine::OfflineAssetLoader offline(scene);
    bool called = false;
    // False is the whole answer: the callback must not follow, neither at once nor during the
    // frames run afterwards.
    EXPECT_FALSE(offline.LoadBinary("pictures/cats/tom.png", [&](std::optional<std::string>) { called = true; }, {}));
    RunFrames(3);
    EXPECT_FALSE(called);
}

TEST_F(HttpAssetLoaderTest, DestroyingTheLoaderCancelsItsLoads)
{
    server.Serve("/PuzzleWordList.json", [](const httplib::Request&, httplib::Response& res) {
        // Delays the answer so that the request is still open when the loader is destroyed at the
        // end of the block below.
        std::this_thread::sleep_for(30ms);
        res.set_content(WordList, "application/json");
    });
    // Declared outside the block, so a callback that came too late would still write to a live
    // variable and be caught by the check.
    bool called = false;
    {
        auto loader = MakeLoader(server.Url());
        loader.Load("PuzzleWordList", [&](std::optional<std::string>) { called = true; });
        RunFrames(1);
        // Its failure waits for the next frame, which this loader will not see.
        loader.Load("../bad", [&](std::optional<std::string>) { called = true; });
    }
    // Enough frames for the delayed answer to arrive and for the refused key's failure to fall
    // due; neither may call back into a loader that is gone.
    RunFrames(60);
    EXPECT_FALSE(called);
    // The client outlives the loader, so the cancelled request must also have left its list.
    EXPECT_EQ(http.PendingRequests(), 0u);
}

// The picture check alone, without a loader.
struct PictureCase {
    const char* name;
    std::string bytes;
    // What the stub decoder claims to have found, independent of the bytes; nullopt plays a
    // picture that fails to decode.
    std::optional<PngCheck::Size> decoded;
    const char* refusal;  // empty: accepted
};

class AssetPngCheckTest : public ::testing::TestWithParam<PictureCase> {};

TEST_P(AssetPngCheckTest, JudgesBytes)
{
    const PictureCase& c = GetParam();
    // The limits are 1024 bytes and 256x256 pixels; the cases below are built around these
    // numbers.
    const PngCheck::Limits limits{1024, 256, 256};
    const auto decoded = c.decoded;
    const std::string verdict = PngCheck::Check(c.bytes, limits, [decoded](std::string_view) { return decoded; });
    // Compares the text and not the pointer. An empty verdict means accepted; otherwise the
    // verdict has to contain the expected reason, so a refusal on the wrong grounds fails too.
    if (std::string_view(c.refusal).empty())
        EXPECT_EQ(verdict, "");
    else
        EXPECT_NE(verdict.find(c.refusal), std::string::npos) << verdict;
}

// Each case breaks one rule. "HeaderLies" passes the size limit by its header's 32x32 while the
// decoder finds 4000x4000, so the two sizes must be compared. Cutting at 33 bytes leaves the
// 8-byte signature and the 25-byte IHDR chunk. "ChunkPastTheEnd" adds a chunk that announces 16
// bytes but holds 2; its length of 10 is given explicitly because the literal starts with NULs,
// where a plain conversion would stop.
INSTANTIATE_TEST_SUITE_P(
    Asset, AssetPngCheckTest,
    ::testing::Values(PictureCase{"Accepted", PngHeader(32, 32), PngCheck::Size{32, 32}, ""},
                      PictureCase{"NotAPng", "GIF89a and some more bytes to pass the length", PngCheck::Size{32, 32}, "not a PNG"},
                      PictureCase{"TruncatedHeader", PngHeader(32, 32).substr(0, 20), PngCheck::Size{32, 32}, "not a PNG"},
                      PictureCase{"TooWide", PngHeader(4096, 16), PngCheck::Size{4096, 16}, "larger than 256x256"},
                      PictureCase{"NoPixels", PngHeader(0, 16), PngCheck::Size{0, 16}, "no pixels"},
                      PictureCase{"TooManyBytes", PngHeader(32, 32) + std::string(2048, 'z'), PngCheck::Size{32, 32}, "larger than 1024 bytes"},
                      PictureCase{"DoesNotDecode", PngHeader(32, 32), std::nullopt, "does not decode"},
                      PictureCase{"HeaderLies", PngHeader(32, 32), PngCheck::Size{4000, 4000}, "other than its header"},
                      // Cut short, the picture would make the image library spin forever (found by
                      // the picture fuzz target): a chunk longer than what is left, or no IEND.
                      PictureCase{"ChunkPastTheEnd", PngHeader(32, 32).substr(0, 33) + std::string("\0\0\0\x10tRNS\x01\x02", 10),
                                  PngCheck::Size{32, 32}, "cut short"},
                      PictureCase{"NoEnd", PngHeader(32, 32).substr(0, 33), PngCheck::Size{32, 32}, "cut short"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
