// The screens' designer files: the shipped ones load without a word, each file is told once when
// it is unusable, the settings of Shell.json fall back one by one, and the lists fall back whole.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/scene/ShellDesign.h"
#include "support/LogRecorder.h"
#include "support/TemporaryDirectory.h"

namespace {

using Keyloom::App::ShellDesign;
using KeyloomTests::LogRecorder;

// Each test gets a fresh copy of the shipped ui folder, so it can damage one designer file while
// the others stay good, and the damage never reaches the real assets or the next test. `shipped`
// is loaded from the untouched originals and serves as the reference for files a test leaves
// alone.
class ShellDesignTest : public ::testing::Test {
protected:
    ShellDesignTest() { std::filesystem::copy(std::filesystem::path(KEYLOOM_ASSETS_DIR) / "ui", folder.Path(), std::filesystem::copy_options::recursive); }

    // Replaces the whole file. The temporary stream closes at the end of the statement, so the
    // text is on disk before the following LoadFolder reads it.
    void Write(const char* file, const std::string& text) { std::ofstream(folder.Path() / file, std::ios::trunc) << text; }

    Engine::Testing::TemporaryDirectory folder;
    // Loaded while the fixture is constructed, before a test body creates its LogRecorder, so this
    // load adds nothing to the line counts the tests check.
    const ShellDesign shipped = ShellDesign::LoadFolder(std::filesystem::path(KEYLOOM_ASSETS_DIR) / "ui");
};

TEST_F(ShellDesignTest, TheShippedFilesLoadWithoutAWord)
{
    LogRecorder log;
    const auto design = ShellDesign::LoadFolder(folder.Path());
    // GoogleTest evaluates the streamed message only on failure, so front() is not called on an
    // empty list.
    EXPECT_TRUE(log.lines.empty()) << log.lines.front();
    EXPECT_GE(design.colorSchemes.size(), 3u);
    EXPECT_FALSE(design.credits.empty());
    EXPECT_FALSE(design.clips.empty());
    EXPECT_EQ(design.exampleWord.size(), 5u);
    // Searching backwards from position 0 can match at index 0 only, which makes this a prefix
    // test.
    EXPECT_EQ(design.storeUrl.rfind("https://", 0), 0u);
}

TEST_F(ShellDesignTest, ABadSettingOfTheShellFallsBackOnItsOwn)
{
    // Three settings are bad, each in its own way: http in place of https, a path that climbs out
    // with "..", and a capital letter in the second entry of the word. That gives the three log
    // lines expected below, and index 1 in the last of them.
    Write("Shell.json", R"({"storeUrl": "http://store.example", "helpText": "Read me.", "muteSprite": "../../etc/passwd",
                            "exampleWord": [{"letter": "a", "state": "CorrectLetter"}, {"letter": "B", "state": "CorrectLetter"}]})");
    LogRecorder log;
    const auto design = ShellDesign::LoadFolder(folder.Path());
    EXPECT_EQ(design.helpText, "Read me.") << "a good setting beside bad ones is taken";
    EXPECT_EQ(design.storeUrl, "");
    // Compared with a default-constructed design rather than a literal, so the test still holds
    // when the built-in value changes.
    EXPECT_EQ(design.muteSprite, ShellDesign{}.muteSprite);
    EXPECT_TRUE(design.exampleWord.empty()) << "the example word falls back whole";
    ASSERT_EQ(log.lines.size(), 3u);
    EXPECT_TRUE(log.Contains("Shell.json: \"storeUrl\" must be an https address"));
    EXPECT_TRUE(log.Contains("Shell.json: \"muteSprite\" must be a path under assets/"));
    EXPECT_TRUE(log.Contains("Shell.json: \"exampleWord[1].letter\" must be one of a-z"));
}

TEST_F(ShellDesignTest, AListFallsBackWholeAtItsFirstFault)
{
    // Scheme A is valid and only B is at fault. The built-in list also has one entry, so the size
    // alone would not tell it from a list that kept A; the name does.
    Write("ColorSchemes.json", R"({"schemes": [{"name": "A", "primary": "#FFFFFF", "secondary": "#000000"},
                                              {"name": "B", "primary": "white", "secondary": "#000000"}]})");
    Write("Credits.json", R"({"credits": [{"name": "SDL2", "licenseName": "zlib", "licenseUrl": "file:///etc/passwd"}]})");
    LogRecorder log;
    const auto design = ShellDesign::LoadFolder(folder.Path());
    ASSERT_EQ(design.colorSchemes.size(), 1u);
    EXPECT_EQ(design.colorSchemes[0].Name, "PHOSPHOR") << "the built-in green";
    EXPECT_TRUE(design.credits.empty());
    ASSERT_EQ(log.lines.size(), 2u);
    EXPECT_TRUE(log.Contains("ColorSchemes.json: \"schemes[1].primary\" must be a colour as #RRGGBB"));
    EXPECT_TRUE(log.Contains("Credits.json: \"credits[0].licenseUrl\" must be an https address"));
}

TEST_F(ShellDesignTest, AnUnusableFileIsToldOnceAndItsPartStaysBuiltIn)
{
    Write("Animations.json", "{\"clips\": [");
    // A missing file takes the "Cannot read" message, while one that is there but does not parse
    // takes "Cannot use". One match of each among two lines shows that neither file is reported
    // twice.
    std::filesystem::remove(folder.Path() / "Shell.json");
    LogRecorder log;
    const auto design = ShellDesign::LoadFolder(folder.Path());
    EXPECT_TRUE(design.clips.empty());
    EXPECT_EQ(design.helpText, ShellDesign{}.helpText);
    EXPECT_EQ(design.colorSchemes.size(), shipped.colorSchemes.size()) << "the other files still load";
    ASSERT_EQ(log.lines.size(), 2u);
    EXPECT_EQ(log.Matching("ERROR - DesignFile - Cannot use the designer file").size(), 1u);
    EXPECT_TRUE(log.Contains("Animations.json: it is not valid JSON (line 1, column"));
    EXPECT_EQ(log.Matching("ERROR - DesignFile - Cannot read the designer file").size(), 1u);
}

}  // namespace
