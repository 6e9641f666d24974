/*
 * These tests cover how the defaults for the remote configuration are read from a JSON document or
 * file and then passed to the manager. A bad value costs only itself, or its pair, and leaves one
 * warning; a document that cannot be used at all leaves the built-in values and one error. The
 * tests compare whole objects and whole log lines, so a change to a message or to a built-in value
 * shows up here. Each load is watched by a LogRecorder made just before it.
 */
#include "game/Config/RemoteConfigDefaults.h"

#include "game/Collection/GameStateTestSupport.h"
#include "game/Config/RemoteConfigManager.h"
#include "support/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using Keyloom::Config::RemoteConfigDefaults;
using KeyloomTests::LogRecorder;

// The three numbers share a type and are told apart by position only: least games, most games,
// then tries.
RemoteConfigDefaults Make(std::int32_t min, std::int32_t max, std::int32_t tries, std::string version)
{
    RemoteConfigDefaults defaults;
    defaults.minGamesBetweenCollectibleUnlocks = min;
    defaults.maxGamesBetweenCollectibleUnlocks = max;
    defaults.maxTries = tries;
    defaults.latestVersion = std::move(version);
    return defaults;
}

// Guards the file in the assets folder: it must load without a single log line, so a misspelt key
// or a value out of range there fails this test.
TEST(RemoteConfigDefaults, TheShippedFileLoadsCleanlyAndHoldsTogether)
{
    // Made before the load so that it catches the lines written during it.
    LogRecorder log;
    const auto defaults =
        RemoteConfigDefaults::LoadFile(std::filesystem::path(KEYLOOM_ASSETS_DIR) / "config/RemoteConfigDefaults.json");
    // The front line is read only when the check fails, and then there is at least one line, so an
    // empty list is never asked for its front.
    EXPECT_TRUE(log.lines.empty()) << log.lines.front();
    EXPECT_GE(defaults.maxTries, 1);
    EXPECT_GE(defaults.minGamesBetweenCollectibleUnlocks, 0);
    // Strictly greater: equal limits are refused by the reader as well, as the case with 5 and 5
    // below shows.
    EXPECT_GT(defaults.maxGamesBetweenCollectibleUnlocks, defaults.minGamesBetweenCollectibleUnlocks);
    EXPECT_TRUE(RemoteConfigDefaults::IsVersionText(defaults.latestVersion));
}

// The built-in values are what remains when a document fails, so they have to meet the same rules
// as a loaded one.
TEST(RemoteConfigDefaults, TheCompiledInFallbackHoldsTogether)
{
    const RemoteConfigDefaults fallback;
    EXPECT_GE(fallback.maxTries, 1);
    EXPECT_GE(fallback.minGamesBetweenCollectibleUnlocks, 0);
    EXPECT_GT(fallback.maxGamesBetweenCollectibleUnlocks, fallback.minGamesBetweenCollectibleUnlocks);
    EXPECT_TRUE(RemoteConfigDefaults::IsVersionText(fallback.latestVersion));
}

// Each document goes through FromJson with the source name doc, and both the resulting values and
// the full log are compared.
TEST(RemoteConfigDefaults, EachBadValueFallsBackOnItsOwnWithOneLine)
{
    // Expected values are taken from here where a field falls back, but the messages below spell
    // the built-in values out. A change to one of those has to be made in the texts too.
    const RemoteConfigDefaults fallback;
    // A valid pair that differs from the built-in 3 and 6, so a case that wrongly dropped it would
    // show.
    const std::string good = R"("minGamesBetweenCollectibleUnlocks": 1, "maxGamesBetweenCollectibleUnlocks": 4)";
    struct Case {
        std::string document;
        // Compared as a whole, so a bad field that disturbed one of its neighbours fails the case
        // too.
        RemoteConfigDefaults expected;
        std::vector<std::string> lines;  // every log line's text after the source, in order
    };
    // The tries are probed at both ends: 1 and 10 pass, 0 and 11 do not, and neither do a string,
    // a fraction or the largest 32-bit number. The two limits are judged alone first and then as a
    // pair. With -1 and 4 only the minimum falls back, giving 3 and 4, which still fit together;
    // with 5 and 5 each is fine alone, but the pair is not, so both go back to 3 and 6. An unknown
    // key costs a warning and no value.
    const Case cases[] = {
        {R"({"maxTries": 8, )" + good + R"(, "latestVersion": "2.1"})", Make(1, 4, 8, "2.1"), {}},
        {R"({"maxTries": 1, )" + good + R"(, "latestVersion": "2.1.0.7"})", Make(1, 4, 1, "2.1.0.7"), {}},
        {R"({"maxTries": "8", )" + good + R"(, "latestVersion": "2.1"})",
         Make(1, 4, fallback.maxTries, "2.1"),
         {"WARNING - DesignFile - doc: \"maxTries\" is a JSON string, not an integer; the built-in value 6 stays"}},
        {R"({"maxTries": 0, )" + good + R"(, "latestVersion": "2.1"})",
         Make(1, 4, fallback.maxTries, "2.1"),
         {"WARNING - DesignFile - doc: \"maxTries\" is 0, but it must be a whole number from 1 to 10; the built-in value 6 stays"}},
        {R"({"maxTries": 10, )" + good + R"(, "latestVersion": "2.1"})", Make(1, 4, 10, "2.1"), {}},
        {R"({"maxTries": 11, )" + good + R"(, "latestVersion": "2.1"})",
         Make(1, 4, fallback.maxTries, "2.1"),
         {"WARNING - DesignFile - doc: \"maxTries\" is 11, but it must be a whole number from 1 to 10; the built-in value 6 stays"}},
        {R"({"maxTries": 2147483647, )" + good + R"(, "latestVersion": "2.1"})",
         Make(1, 4, fallback.maxTries, "2.1"),
         {"WARNING - DesignFile - doc: \"maxTries\" is 2147483647, but it must be a whole number from 1 to 10; the built-in value 6 stays"}},
        {R"({"maxTries": 6.5, )" + good + R"(, "latestVersion": "2.1"})",
         Make(1, 4, fallback.maxTries, "2.1"),
         {"WARNING - DesignFile - doc: \"maxTries\" is a JSON number, not an integer; the built-in value 6 stays"}},
        {R"({"maxTries": 8, "minGamesBetweenCollectibleUnlocks": 5, "maxGamesBetweenCollectibleUnlocks": 5, "latestVersion": "2.1"})",
         Make(3, 6, 8, "2.1"),
         {"WARNING - DesignFile - doc: \"minGamesBetweenCollectibleUnlocks\" (5) must be less than \"maxGamesBetweenCollectibleUnlocks\" (5); the built-in values 3 and 6 stay"}},
        {R"({"maxTries": 8, "minGamesBetweenCollectibleUnlocks": -1, "maxGamesBetweenCollectibleUnlocks": 4, "latestVersion": "2.1"})",
         Make(3, 4, 8, "2.1"),
         {"WARNING - DesignFile - doc: \"minGamesBetweenCollectibleUnlocks\" is -1, but it must be a whole number of at least 0; the built-in value 3 stays"}},
        {R"({"maxTries": 8, )" + good + R"(, "latestVersion": "v2.1"})",
         Make(1, 4, 8, fallback.latestVersion),
         {"WARNING - DesignFile - doc: \"latestVersion\" is \"v2.1\", not a version such as 1.2 or 1.2.3; the built-in value 0.1.0 stays"}},
        {R"({"maxTries": 8, )" + good + R"(})",
         Make(1, 4, 8, fallback.latestVersion),
         {"WARNING - DesignFile - doc: \"latestVersion\" is missing; the built-in value 0.1.0 stays"}},
        {R"({"maxTries": 8, "maxTry": 9, )" + good + R"(, "latestVersion": "2.1"})",
         Make(1, 4, 8, "2.1"),
         {"WARNING - DesignFile - doc: unknown key \"maxTry\" is ignored (the keys are maxTries, minGamesBetweenCollectibleUnlocks, maxGamesBetweenCollectibleUnlocks and latestVersion)"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.document);
        // A new recorder for each case, so the lines of one document are not counted against the
        // next.
        LogRecorder log;
        EXPECT_EQ(RemoteConfigDefaults::FromJson(c.document, "doc"), c.expected);
        // Compares the number of lines and their order too, so an extra warning fails the case
        // even if the expected one is there.
        EXPECT_EQ(log.lines, c.lines);
    }
}

// Here nothing of the document is kept, not even a good value: the cut-off text holds a valid
// maxTries of 8, yet the result is the full set of built-in values.
TEST(RemoteConfigDefaults, AnUnusableDocumentKeepsTheWholeFallbackWithOneError)
{
    // The last text is well-formed JSON with objects five deep. It is refused as a whole, where a
    // plain unknown key would only be ignored with a warning.
    for (const std::string document :
         {"", "not json", "[]", "6", R"({"maxTries": 8)", R"({"a": {"b": {"c": {"d": {}}}}})"}) {
        SCOPED_TRACE(document);
        LogRecorder log;
        EXPECT_EQ(RemoteConfigDefaults::FromJson(document, "doc"), RemoteConfigDefaults{});
        ASSERT_EQ(log.lines.size(), 1u);
        // Searching backwards from position 0 can only match at the very start, so this tests for
        // a prefix. The rest of the line, which gives the cause, is left open.
        EXPECT_EQ(
            log.lines[0].rfind("ERROR - DesignFile - Cannot use the designer file doc: ", 0), 0u)
            << log.lines[0];
    }
}

// Covers the failures that come from the file itself: it is not there, it is too large, or the
// path is a folder.
TEST(RemoteConfigDefaults, AMissingOrHugeFileKeepsTheFallbackWithOneError)
{
    const Engine::Testing::TemporaryDirectory folder;
    const auto& directory = folder.Path();
    // Lies in the temporary folder, which has to outlive the loads below.
    const auto huge = directory / "huge.json";
    {
        // The enclosing block closes the stream, so the whole text is on disk before the file is
        // loaded.
        std::ofstream out(huge);
        // The run of ones alone fills the limit, and the 21 characters around it push the file
        // over. The text is valid JSON, so it is the size and not the syntax that is put to the
        // test.
        out << R"({"latestVersion": ")" << std::string(Keyloom::Config::RemoteConfigValues::maxDocumentBytes, '1')
            << R"("})";
    }
    for (const auto& path : {directory / "missing.json", huge, directory}) {
        SCOPED_TRACE(path.string());
        LogRecorder log;
        EXPECT_EQ(RemoteConfigDefaults::LoadFile(path), RemoteConfigDefaults{});
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_EQ(log.lines[0].rfind("ERROR - DesignFile - ", 0), 0u) << log.lines[0];
        // The place of the path in the line is left open, since the prefix check above only fixes
        // how the line begins.
        EXPECT_NE(log.lines[0].find(path.string()), std::string::npos) << "the line names the file";
    }
}

// No values are fetched here, so what the manager returns can only come from the defaults it was
// given.
TEST(RemoteConfigDefaults, TheManagerTakesItsEntryDefaultsFromThem)
{
    // Four values that differ from each other and from the built-in ones, so a swapped or
    // forgotten entry cannot pass unnoticed.
    Keyloom::Config::RemoteConfigManager manager(Make(2, 9, 4, "3.4"));
    // The keys are pinned as text because values are looked up by them: renaming one here without
    // renaming it at the source would leave the default in force.
    EXPECT_EQ(manager.minGamesBetweenCollectibleUnlocks.key, "minGamesBetweenCollectibleUnlocks");
    EXPECT_EQ(manager.maxGamesBetweenCollectibleUnlocks.key, "maxGamesBetweenCollectibleUnlocks");
    EXPECT_EQ(manager.maxTries.key, "maxTries");
    EXPECT_EQ(manager.latestVersion.key, "latestVersion");
    EXPECT_EQ(manager.MinGamesBetweenCollectibleUnlocks(), 2);
    EXPECT_EQ(manager.MaxGamesBetweenCollectibleUnlocks(), 9);
    EXPECT_EQ(manager.MaxTries(), 4);
    EXPECT_EQ(manager.LatestVersion(), "3.4");
}

TEST(RemoteConfigDefaults, IsVersionTextTakesTwoToFourDottedNumbers)
{
    // Zeros are fine in each place, and a part may have more than one digit.
    for (const char* yes : {"0.1", "1.2.3", "1.2.3.4", "10.20", "0.0.0.0"})
        EXPECT_TRUE(RemoteConfigDefaults::IsVersionText(yes)) << yes;
    // Refused are too few or too many parts, empty parts, letters, signs and a trailing space. The
    // last text has the right shape, but its first part is ten digits long, so length counts as
    // well.
    for (const char* no :
         {"", "1", "1.", ".1", "1..2", "1.2.3.4.5", "v1.2", "1.2-beta", "1.2 ", "-1.2", "1234567890.1"})
        EXPECT_FALSE(RemoteConfigDefaults::IsVersionText(no)) << no;
}

}  // namespace
