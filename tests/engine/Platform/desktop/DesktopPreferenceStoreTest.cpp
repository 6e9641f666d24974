// Opening the desktop's preference store: what the game plays on, and what it is told, when the
// file opens, when the data folder is missing or read-only, and when another copy holds the file.

#include "support/ReadOnlyFolder.h"
#include "support/TemporaryDirectory.h"

#include "engine/Platform/desktop/DesktopPreferenceStore.h"
#include "engine/Platform/desktop/SqliteError.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace Engine {
namespace {

namespace fs = std::filesystem;

// Checks what opening the preference store gives back in four situations: a folder that can be
// written, no folder, a read-only folder, and a file locked by another connection. Each test looks
// at the same parts of the result together: the store or null, the reason saving is off, and the
// function that tries the file again. The fixture points at a file in a folder that does not exist
// yet, so a test that prepares the file itself has to create the folder first. Warnings from an
// open through the fixture collect in one list.
class DesktopPreferenceStoreTest : public ::testing::Test {
protected:
    DesktopPreferenceStore Open(const std::optional<std::string>& folderProblem = std::nullopt)
    {
        return DesktopPreferenceStore::Open(File(), folderProblem, [this](std::string_view line) { warnings.emplace_back(line); });
    }
    fs::path Folder() const { return _folder.Path() / "data"; }
    fs::path File() const { return Folder() / "preferences.db"; }

    std::vector<std::string> warnings;

private:
    Testing::TemporaryDirectory _folder;
};

TEST_F(DesktopPreferenceStoreTest, AWritableFolderGivesTheFileAndNothingToTell)
{
    DesktopPreferenceStore opened = Open();
    ASSERT_NE(opened.store, nullptr);
    EXPECT_EQ(opened.whyNotSaving, std::nullopt);
    opened.store->SetInt("wins", 3);
    // Closes the first store before trying again, so the 3 read below can only have come from the
    // file.
    opened.store.reset();
    ASSERT_TRUE(opened.reopen);
    EXPECT_EQ(opened.reopen()->GetInt("wins", 0), 3);
    EXPECT_EQ(opened.describe(SqliteError(SQLITE_FULL, "database or disk is full")), "the disk is full");
    EXPECT_TRUE(warnings.empty());
}

TEST(DesktopPreferenceStoreWithoutFolderTest, NoDataFolderGivesNoStoreAndSaysWhy)
{
    // An empty path with a folder problem is the one case here with neither a store nor a way to
    // reopen.
    const DesktopPreferenceStore opened =
        DesktopPreferenceStore::Open({}, "cannot create the folder /nowhere: Permission denied", [](std::string_view) {});
    EXPECT_EQ(opened.store, nullptr);
    EXPECT_FALSE(opened.reopen) << "there is no file to try again";
    ASSERT_TRUE(opened.whyNotSaving);
    EXPECT_EQ(opened.whyNotSaving->cause, "the data folder cannot be written");
    EXPECT_EQ(opened.whyNotSaving->detail, "cannot create the folder /nowhere: Permission denied");
}

// What was saved is shown, and the player is told that nothing more will be.
TEST_F(DesktopPreferenceStoreTest, AReadOnlyFolderGivesWhatWasSavedForReading)
{
    {
        SqlitePreferenceStore store(File(), [](std::string_view) {});
        store.SetInt("wins", 7);
    }
    // Comes after the block above has closed its store, since closing may still write to the
    // folder.
    const ::Testing::ReadOnlyFolder readOnly(Folder());
    // Folder permissions do not bind every user, root for one, and the checks below would then
    // prove nothing.
    if (!readOnly.Works())
        GTEST_SKIP() << "cannot make a folder read-only here";
    // The problem is either found only on opening or already known beforehand; both must give the
    // same cause and the same readable store.
    for (const std::optional<std::string>& folderProblem :
         {std::optional<std::string>(), std::optional<std::string>("the folder is read-only")}) {
        SCOPED_TRACE(folderProblem.value_or("the data folder was prepared"));
        const DesktopPreferenceStore opened = Open(folderProblem);
        ASSERT_NE(opened.store, nullptr);
        EXPECT_EQ(opened.store->GetInt("wins", 0), 7);
        EXPECT_THROW(opened.store->SetInt("wins", 8), std::runtime_error);
        ASSERT_TRUE(opened.whyNotSaving);
        EXPECT_EQ(opened.whyNotSaving->cause, "the data folder cannot be written");
        if (folderProblem) {
            EXPECT_EQ(opened.whyNotSaving->detail, *folderProblem) << "the folder's problem is the one told";
        }
        EXPECT_TRUE(opened.reopen);
    }
}

// Another copy of the game may be writing the file: it is not read half-written, and opening it
// again works once the other copy lets go.
TEST_F(DesktopPreferenceStoreTest, AFileAnotherCopyHoldsIsNotReadAndOpensLater)
{
    fs::create_directories(Folder());
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(File().c_str(), &other), SQLITE_OK);
    // The committed value is 4 and the open transaction has changed it to 5. Outside WAL mode an
    // exclusive transaction also shuts out readers, so neither number may be seen yet.
    ASSERT_EQ(sqlite3_exec(other,
                           "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind INTEGER NOT NULL, value); PRAGMA user_version=1;"
                           "INSERT INTO prefs VALUES('wins', 1, 4); BEGIN EXCLUSIVE; UPDATE prefs SET value = 5;",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);

    DesktopPreferenceStore opened = Open();
    EXPECT_EQ(opened.store, nullptr);
    ASSERT_TRUE(opened.whyNotSaving);
    EXPECT_EQ(opened.whyNotSaving->cause, "another program holds the saved data");

    // Committing frees the lock and makes 5 the saved value, which the reopened store must read
    // instead of 4.
    ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    ASSERT_TRUE(opened.reopen);
    EXPECT_EQ(opened.reopen()->GetInt("wins", 0), 5);
}

}  // namespace
}  // namespace Engine
