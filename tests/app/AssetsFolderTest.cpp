/*
 * Checks which data folder AssetsFolder::Locate settles on for a given choice and program path.
 * The tests on made-up layouts create the candidate folders under a temporary root, call Locate
 * and compare the path it returns, or read through Failure the text of the exception it throws.
 * The last test leaves the temporary root and looks beside the real binary, so it needs a build
 * with its data in place.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "app/AssetsFolder.h"

namespace {

namespace fs = std::filesystem;
using Keyloom::App::AssetsFolder;

class AssetsFolderTest : public ::testing::Test {
protected:
    fs::path root;

    void SetUp() override
    {
        // The test's name keeps the folders of tests running in parallel processes apart. Whatever
        // a run that was cut short left behind goes first, since its TearDown did not run.
        root = fs::temp_directory_path() / ("keyloom-assets-folder-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(root);
        fs::create_directories(root);
    }
    void TearDown() override { fs::remove_all(root); }

    // Returns the message of the error Locate throws. If Locate finds a folder instead, the test
    // is marked failed and the empty result makes the callers' searches fail as well.
    std::string Failure(const std::string& chosen, const fs::path& program)
    {
        try {
            const auto found = AssetsFolder::Locate(chosen, program);
            ADD_FAILURE() << "found " << found;
        } catch (const std::runtime_error& e) {
            return e.what();
        }
        return {};
    }
};

TEST_F(AssetsFolderTest, FindsTheDataOfEachLayoutFromTheProgramsFolder)
{
    struct Layout {
        const char* program;
        const char* data;
    };
    const Layout layouts[] = {
        {"usr/bin/keyloom", "usr/share/keyloom"},
        {"usr/games/keyloom", "usr/share/keyloom"},
        {"opt/keyloom/bin/keyloom", "opt/keyloom/share/keyloom"},
        {"build/keyloom", "build/assets"},
    };
    for (const auto& layout : layouts) {
        SCOPED_TRACE(layout.program);
        // The data folder is created but the program is not, so Locate has to work from the path
        // alone.
        fs::create_directories(root / layout.data);
        EXPECT_EQ(AssetsFolder::Locate("", root / layout.program), (root / layout.data).lexically_normal());
        // Each row starts without the data of the one before; the first two rows share
        // usr/share/keyloom.
        fs::remove_all(root / layout.data);
    }
}

TEST_F(AssetsFolderTest, TheInstalledLayoutWinsAndAChosenFolderWinsOverBoth)
{
    fs::create_directories(root / "share" / "keyloom");
    fs::create_directories(root / "bin" / "assets");
    fs::create_directories(root / "mine");
    // With both share/keyloom and bin/assets present, the order of the search decides, not mere
    // existence.
    EXPECT_EQ(AssetsFolder::Locate("", root / "bin" / "keyloom"), root / "share" / "keyloom");
    EXPECT_EQ(AssetsFolder::Locate((root / "mine").string(), root / "bin" / "keyloom"), root / "mine");
}

TEST_F(AssetsFolderTest, AMissingFolderIsNamedInTheError)
{
    const auto missing = Failure("", root / "usr" / "games" / "keyloom");
    EXPECT_NE(missing.find((root / "usr" / "share" / "keyloom").string()), std::string::npos) << missing;
    EXPECT_NE(missing.find("--assets-dir"), std::string::npos) << missing;

    const auto chosen = Failure((root / "nowhere").string(), root / "usr" / "bin" / "keyloom");
    EXPECT_NE(chosen.find((root / "nowhere").string()), std::string::npos) << chosen;

    // A file where the folder should be is no data folder either.
    fs::create_directories(root / "usr" / "share");
    { std::ofstream(root / "usr" / "share" / "keyloom") << "x"; }
    // Failure returns an empty text when a folder was found, so any message will do here.
    EXPECT_FALSE(Failure("", root / "usr" / "bin" / "keyloom").empty());

    // An empty program path gives no place to search from, yet the error must still point to the
    // flag.
    EXPECT_NE(Failure("", {}).find("--assets-dir"), std::string::npos);
}

TEST_F(AssetsFolderTest, TheBuiltProgramFindsTheBuildTreesData)
{
    const auto found = AssetsFolder::Locate("", KEYLOOM_BINARY);
    EXPECT_EQ(found, fs::path(KEYLOOM_BINARY).parent_path() / "assets");
    EXPECT_TRUE(fs::is_regular_file(found / "words" / "PuzzleWordList.json"));
    EXPECT_TRUE(fs::is_regular_file(found / "fonts" / "JetBrainsMono-Regular.ttf"));
}

}  // namespace
