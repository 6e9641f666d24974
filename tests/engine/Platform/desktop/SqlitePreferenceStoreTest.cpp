// What only the SQLite store promises: values survive reopening and a killed process, an
// unusable file is moved aside (never deleted) and replaced by a fresh store, and a failed
// write throws a std::runtime_error naming the key instead of crashing.

#include "support/TemporaryDirectory.h"
#include "support/ReadOnlyFolder.h"

#include "engine/Platform/desktop/SqliteError.h"
#include "engine/Platform/desktop/SqlitePreferenceStore.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace Engine {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// Works the SQLite preference store through real files in a temporary directory and checks them
// from outside as well, with separate SQLite connections and raw byte reads. Most tests write
// through one store, close it and open another on the same path, so values can only have come from
// disk. Others first leave something the store cannot use and then look at what was moved aside,
// what was warned about and whether the fresh store works. The order of closing matters
// throughout, since closing the last connection folds the write-ahead log into the main file.
std::string ReadBytes(const fs::path& file)
{
    std::ifstream stream(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
}

void WriteBytes(const fs::path& file, const std::string& bytes)
{
    std::ofstream stream(file, std::ios::binary | std::ios::trunc);
    stream << bytes;
}

// Runs fixed SQL on `file` through a connection of its own, as another program would.
void RunSql(const fs::path& file, const char* sql)
{
    sqlite3* database = nullptr;
    // A failed ASSERT returns from this helper only, not from the calling test, and it compiles
    // only in a function returning void.
    ASSERT_EQ(sqlite3_open(file.c_str(), &database), SQLITE_OK);
    char* error = nullptr;
    const int result = sqlite3_exec(database, sql, nullptr, nullptr, &error);
    EXPECT_EQ(result, SQLITE_OK) << (error ? error : "");
    // The message was allocated by SQLite and has to be freed by it; freeing null after a success
    // does nothing.
    sqlite3_free(error);
    sqlite3_close(database);
}

// Lists each moved database once, leaving out its companions: a main file moved together with its
// -wal and -shm counts as one entry, not three.
std::vector<fs::path> MovedAside(const fs::path& folder)
{
    std::vector<fs::path> found;
    for (const auto& item : fs::directory_iterator(folder)) {
        const std::string name = item.path().filename().string();
        if (name.find(".corrupt-") != std::string::npos && name.find("-wal") == std::string::npos &&
            name.find("-shm") == std::string::npos)
            found.push_back(item.path());
    }
    return found;
}

class SqlitePreferenceStoreTest : public ::testing::Test {
protected:
    fs::path File() const { return _folder.Path() / "prefs.db"; }

    // Returns a pointer so that a test can close the store at a moment of its choosing by
    // resetting it, or at the end of a statement by not keeping it.
    std::unique_ptr<SqlitePreferenceStore> Open()
    {
        return std::make_unique<SqlitePreferenceStore>(File(),
                                                       [this](std::string_view line) { warnings.emplace_back(line); });
    }

    Testing::TemporaryDirectory _folder;
    std::vector<std::string> warnings;
};

TEST_F(SqlitePreferenceStoreTest, ReopeningKeepsEveryValue)
{
    {
        // The block closes this store before the next one opens the same file.
        auto store = Open();
        store->SetInt("score", 1234);
        store->SetFloat("volume", 0.1f);
        store->SetString("name", "\u00e9t\u00e9");
        store->SetString("gone", "soon");
        store->DeleteKey("gone");
        store->SetInt("changes kind", 1);
        store->SetString("changes kind", "now a string");
    }
    auto store = Open();
    EXPECT_EQ(store->GetInt("score", 0), 1234);
    EXPECT_EQ(store->GetFloat("volume", 0), 0.1f);
    EXPECT_EQ(store->GetString("name", ""), "\u00e9t\u00e9");
    EXPECT_FALSE(store->HasKey("gone"));
    // The key was an int before it became a string. Its old value must be gone, so asking for an
    // int gives the default and not 1.
    EXPECT_EQ(store->GetInt("changes kind", -1), -1);
    EXPECT_EQ(store->GetString("changes kind", ""), "now a string");
    EXPECT_THAT(warnings, ::testing::IsEmpty());
}

// Rows as the schema has always stored them read back with their kind; rows another program or
// a newer build wrote, in a kind or a form this build does not know, hold nothing and are kept.
TEST_F(SqlitePreferenceStoreTest, RowsWrittenByHandReadByTheirKindOrAsNothing)
{
    // Creates the file with the store's own table and closes it, ready for rows to be added from
    // outside.
    Open().reset();
    // A float is stored as the integer value of its bits: 1069547520 is 0x3FC00000, which is 1.5.
    // Among the rows that cannot be read, 4294967296 is 2 to the 32nd and does not fit an int, and
    // -1 is no unsigned 32-bit pattern. The others pair a known kind with a value of another type,
    // or carry an unknown kind.
    RunSql(File(), "INSERT INTO prefs VALUES('int', 1, -5), ('float', 2, 1069547520), ('text', 3, 'hi'),"
                   "('newer kind', 4, 1), ('int as text', 1, '5'), ('int too large', 1, 4294967296),"
                   "('float bits negative', 2, -1), ('float as real', 2, 1.5), ('text as int', 3, 7),"
                   "('no kind', 0, 1);");
    const auto store = Open();
    EXPECT_EQ(store->KindOf("int"), PreferenceKind::Int);
    EXPECT_EQ(store->GetInt("int", 0), -5);
    EXPECT_EQ(store->KindOf("float"), PreferenceKind::Float);
    EXPECT_EQ(store->GetFloat("float", 0), 1.5f);
    EXPECT_EQ(store->KindOf("text"), PreferenceKind::String);
    EXPECT_EQ(store->GetString("text", ""), "hi");
    // Such a row has to look absent through every way of asking: no kind, no key, and the caller's
    // default from each getter.
    for (const char* key : {"newer kind", "int as text", "int too large", "float bits negative", "float as real",
                            "text as int", "no kind"}) {
        SCOPED_TRACE(key);
        EXPECT_EQ(store->KindOf(key), std::nullopt);
        EXPECT_FALSE(store->HasKey(key));
        EXPECT_EQ(store->GetInt(key, -1), -1);
        EXPECT_EQ(store->GetFloat(key, -1.f), -1.f);
        EXPECT_EQ(store->GetString(key, "-"), "-");
    }
    // Rows that cannot be read do not make the file unusable: writing still works and nothing is
    // warned about.
    store->SetInt("other", 1);
    EXPECT_EQ(store->GetInt("other", 0), 1);
    EXPECT_THAT(warnings, ::testing::IsEmpty());
}

TEST_F(SqlitePreferenceStoreTest, CreatesMissingFolders)
{
    // Two levels are missing, so creating only the last folder would not be enough.
    const fs::path nested = _folder.Path() / "a" / "b" / "prefs.db";
    SqlitePreferenceStore store(nested);
    store.SetInt("x", 1);
    EXPECT_TRUE(fs::exists(nested));
    EXPECT_EQ(store.File(), nested);
}

TEST_F(SqlitePreferenceStoreTest, UsesWalAndFullSync)
{
    // The store is closed again at the end of this statement. WAL mode is recorded in the file
    // itself, which is why the separate connection below can see it.
    Open()->SetInt("x", 1);
    sqlite3* database = nullptr;
    ASSERT_EQ(sqlite3_open(File().c_str(), &database), SQLITE_OK);
    sqlite3_stmt* statement = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(database, "PRAGMA journal_mode", -1, &statement, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW);
    // The text belongs to the statement, so it has to be compared before the statement is
    // finalized.
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)), "wal");
    sqlite3_finalize(statement);
    ASSERT_EQ(sqlite3_prepare_v2(database, "PRAGMA user_version", -1, &statement, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(statement, 0), SqlitePreferenceStore::SchemaVersion);
    sqlite3_finalize(statement);
    sqlite3_close(database);
}

// A long session commits thousands of small writes; the log beside the store must not keep the
// size it reached before its automatic checkpoints.
TEST_F(SqlitePreferenceStoreTest, TheWriteAheadLogStaysSmallOverManyWrites)
{
    // The store stays open to the end, because closing it would normally remove the log that is
    // measured here.
    auto store = Open();
    for (int i = 0; i < 1200; ++i)
        store->SetInt("count " + std::to_string(i % 20), i);
    const fs::path log = File().string() + "-wal";
    ASSERT_TRUE(fs::exists(log));
    // SQLite reuses a checkpointed log without shrinking it. By default it checkpoints at 1000
    // pages, about 4 MiB with pages of 4096 bytes, so without a limit of its own the log would
    // stay far above this bound.
    EXPECT_LE(fs::file_size(log), 512u * 1024u);
    // The last round, i = 1199, falls on this key, since 1199 % 20 is 19.
    EXPECT_EQ(store->GetInt("count 19", 0), 1199);
}

// A write that returned is on disk even when the process dies at once, without closing.
TEST_F(SqlitePreferenceStoreTest, WritesSurviveSigkill)
{
    // The pipe lets the child say that its writes have returned, so the parent does not have to
    // guess a delay before killing it.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(ready[0]);
        {
            // Opened only after the fork, because a SQLite connection must not be carried from a
            // parent into its child.
            SqlitePreferenceStore store(File());
            for (int i = 0; i < 50; ++i)
                store.SetInt("counter", i);
            store.SetString("last", "written");
            const char done = 'x';
            // Leaves with _exit, so the child runs neither destructors nor the rest of the test
            // program.
            if (write(ready[1], &done, 1) != 1)
                _exit(2);
            // Never leaves the block, as that would close the store properly. The loop is needed
            // because pause returns after a handled signal.
            for (;;)
                pause();  // Killed here, the connection still open.
        }
    }
    // With the parent's write end closed, a child that dies early makes the read below return 0
    // and fail, where it would otherwise wait for ever.
    close(ready[1]);
    char done = 0;
    ASSERT_EQ(read(ready[0], &done, 1), 1);
    close(ready[0]);
    // SIGKILL cannot be caught, so no cleanup of any kind runs in the child.
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Makes sure the child was really killed and had not exited by itself, which would have tested
    // something else.
    ASSERT_TRUE(WIFSIGNALED(status));

    auto store = Open();
    EXPECT_EQ(store->GetInt("counter", -1), 49);
    EXPECT_EQ(store->GetString("last", ""), "written");
    EXPECT_THAT(warnings, ::testing::IsEmpty());
}

TEST_F(SqlitePreferenceStoreTest, AnEmptyFileBecomesAFreshStore)
{
    // SQLite takes a file of zero bytes for a new, empty database, so it is neither garbage nor
    // worth a warning.
    WriteBytes(File(), "");
    auto store = Open();
    store->SetInt("x", 3);
    EXPECT_EQ(store->GetInt("x", 0), 3);
    EXPECT_THAT(warnings, ::testing::IsEmpty());
    EXPECT_THAT(MovedAside(_folder.Path()), ::testing::IsEmpty());
}

struct UnusableFileCase {
    // Becomes the last part of the test's name, where gtest allows only letters, digits and
    // underscores.
    const char* name;
    // Keeps test names short: gtest would otherwise print the case's bytes into them.
    friend void PrintTo(const UnusableFileCase& c, std::ostream* os) { *os << c.name; }
    // Leaves an unusable File() behind.
    std::function<void(const fs::path& file)> make;
};

// The cases fail at different depths: files that are no database at all, valid databases with
// another program's table, a newer schema version or a table lacking its primary key, and a
// database whose header is good but whose pages are not.
const UnusableFileCase unusableFiles[] = {
    {"TextGarbage", [](const fs::path& file) { WriteBytes(file, "this is not a database\n"); }},
    {"BinaryGarbage",
     [](const fs::path& file) {
         // The bytes come from a formula, so every run writes the same ones. The first is 13,
         // which already differs from the start of a SQLite header.
         std::string bytes(8192, '\0');
         for (std::size_t i = 0; i < bytes.size(); ++i)
             bytes[i] = static_cast<char>((i * 7919 + 13) % 251);
         WriteBytes(file, bytes);
     }},
    {"AnotherProgramsDatabase",
     [](const fs::path& file) { RunSql(file, "CREATE TABLE contacts(name TEXT); INSERT INTO contacts VALUES('x');"); }},
    {"FutureSchemaVersion",
     [](const fs::path& file) {
         // The table is the expected one and only the version number is too high, so the version
         // alone has to make the store give up the file.
         RunSql(file, "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind INTEGER NOT NULL, value); PRAGMA user_version=99;");
     }},
    {"TableWithoutPrimaryKey",
     [](const fs::path& file) { RunSql(file, "CREATE TABLE prefs(key TEXT, kind INTEGER, value); PRAGMA user_version=1;"); }},
    {"CorruptPages",
     [](const fs::path& file) {
         {
             // 200 values of 100 bytes are at least 20000 bytes, which need several pages of 4096.
             // The block closes the store so that they are in the main file, not in the log.
             SqlitePreferenceStore store(file);
             for (int i = 0; i < 200; ++i)
                 store.SetString("key" + std::to_string(i), std::string(100, 'v'));
         }
         // Keep the header (page 1) and scribble over the table's pages.
         std::string bytes = ReadBytes(file);
         // Guards the case itself: in a smaller file there would be hardly any table pages to
         // spoil.
         ASSERT_GT(bytes.size(), 3 * 4096u);
         for (std::size_t i = 4096; i < bytes.size(); ++i)
             bytes[i] = static_cast<char>(0xA5 ^ (i & 0xff));
         WriteBytes(file, bytes);
     }},
};

class UnusableFileTest : public SqlitePreferenceStoreTest, public ::testing::WithParamInterface<UnusableFileCase> {};

TEST_P(UnusableFileTest, IsMovedAsideWithItsBytesAndAFreshStoreWorks)
{
    GetParam().make(File());
    // Read before the store opens, as the moved file is later compared with exactly these bytes.
    const std::string original = ReadBytes(File());

    auto store = Open();
    store->SetInt("fresh", 42);
    EXPECT_EQ(store->GetInt("fresh", 0), 42);
    // One case had stored a key of this name, and nothing from the old file may turn up in the
    // fresh store.
    EXPECT_FALSE(store->HasKey("key1"));

    const std::vector<fs::path> moved = MovedAside(_folder.Path());
    ASSERT_EQ(moved.size(), 1u);
    // The name ends with the time stamp. No counter follows, because nothing else had taken the
    // name.
    EXPECT_THAT(moved[0].filename().string(), ::testing::MatchesRegex(R"(prefs\.db\.corrupt-[0-9]{8}-[0-9]{6})"));
    // Compares with == inside EXPECT_TRUE so that a failure prints a size and not thousands of
    // binary bytes.
    EXPECT_TRUE(ReadBytes(moved[0]) == original) << "the moved file's " << original.size() << " bytes changed";
    ASSERT_EQ(warnings.size(), 1u);
    // The warning has to name the full path of the moved file, so that the user can find the old
    // data.
    EXPECT_THAT(warnings[0], HasSubstr(moved[0].string()));

    // The fresh store is a normal one: reopening it warns of nothing.
    store.reset();
    // Drops the expected warning, so the last check sees only what reopening adds.
    warnings.clear();
    EXPECT_EQ(Open()->GetInt("fresh", 0), 42);
    EXPECT_THAT(warnings, ::testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Files, UnusableFileTest, ::testing::ValuesIn(unusableFiles),
                         [](const ::testing::TestParamInfo<UnusableFileCase>& info) { return info.param.name; });

TEST_F(SqlitePreferenceStoreTest, CompanionFilesMoveWithTheGarbage)
{
    WriteBytes(File(), "garbage main file");
    WriteBytes(fs::path(File().string() + "-wal"), "garbage wal");
    WriteBytes(fs::path(File().string() + "-shm"), "garbage shm");

    auto store = Open();
    store->SetInt("x", 1);

    const std::vector<fs::path> moved = MovedAside(_folder.Path());
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_EQ(ReadBytes(moved[0]), "garbage main file");
    // A companion takes the new name of the main file plus its own suffix, the pairing by which
    // SQLite finds a log.
    EXPECT_EQ(ReadBytes(fs::path(moved[0].string() + "-wal")), "garbage wal");
    EXPECT_EQ(ReadBytes(fs::path(moved[0].string() + "-shm")), "garbage shm");
}

// Another program's database in WAL mode, with rows still only in its -wal: neither file may
// change (no checkpoint on close, no WAL switch) before both are moved aside.
TEST_F(SqlitePreferenceStoreTest, AForeignWalDatabaseIsMovedAsideUntouched)
{
    const fs::path wal(File().string() + "-wal");
    {
        sqlite3* database = nullptr;
        ASSERT_EQ(sqlite3_open(File().c_str(), &database), SQLITE_OK);
        // Closing the last connection would normally write the log back and delete it. Turned off,
        // the row stays in the -wal alone, as after a program that ended abruptly.
        sqlite3_db_config(database, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        ASSERT_EQ(sqlite3_exec(database,
                               "PRAGMA journal_mode=WAL; CREATE TABLE notes(text TEXT); INSERT INTO notes VALUES('keep me');",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(database);
    }
    // Without a log left behind, the comparisons below would prove nothing.
    ASSERT_TRUE(fs::exists(wal));
    const std::string mainBytes = ReadBytes(File());
    const std::string walBytes = ReadBytes(wal);

    // Opens, writes and closes within one statement, so the closing of the new store is covered
    // too.
    Open()->SetInt("x", 1);

    const std::vector<fs::path> moved = MovedAside(_folder.Path());
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_TRUE(ReadBytes(moved[0]) == mainBytes) << "the main file changed";
    EXPECT_TRUE(ReadBytes(fs::path(moved[0].string() + "-wal")) == walBytes) << "the -wal file changed";
    // And the moved pair still opens as the other program's database.
    sqlite3* database = nullptr;
    ASSERT_EQ(sqlite3_open(moved[0].c_str(), &database), SQLITE_OK);
    sqlite3_stmt* statement = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(database, "SELECT text FROM notes", -1, &statement, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW);
    // The row was never checkpointed, so reading it proves that the moved log is still found and
    // accepted beside the moved main file.
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)), "keep me");
    sqlite3_finalize(statement);
    sqlite3_close(database);
}

TEST_F(SqlitePreferenceStoreTest, ATakenNameGetsACounter)
{
    // Occupy the names of the next few seconds, so the store must add a counter.
    std::vector<std::string> taken;
    const std::time_t now = std::time(nullptr);
    // Takes twelve names, from one second ago to ten seconds ahead, so the store meets an occupied
    // one even if the clock ticks on before it opens.
    for (int second = -1; second <= 10; ++second) {
        const std::time_t when = now + second;
        std::tm local{};
        // The stamps have to be in local time, like the store's own, or they would occupy the
        // wrong names.
        localtime_r(&when, &local);
        char stamp[32];
        std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
        taken.push_back(File().string() + ".corrupt-" + stamp);
        WriteBytes(taken.back(), "placeholder");
    }
    WriteBytes(File(), "garbage");

    Open()->SetInt("x", 1);

    int withCounter = 0;
    for (const fs::path& path : MovedAside(_folder.Path())) {
        // Files are told apart by content: the garbage must be under a name ending in -1, and no
        // placeholder may have been overwritten.
        if (ReadBytes(path) == "garbage") {
            EXPECT_THAT(path.filename().string(), ::testing::EndsWith("-1"));
            ++withCounter;
        } else {
            EXPECT_EQ(ReadBytes(path), "placeholder");
        }
    }
    EXPECT_EQ(withCounter, 1);
}

TEST_F(SqlitePreferenceStoreTest, AFailedWriteThrowsNamingTheKeyAndKeepsTheStoreUsable)
{
    auto store = Open();
    store->SetInt("before", 1);

    // Another connection holds the write lock longer than the store waits.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(File().c_str(), &other), SQLITE_OK);
    // Takes the write lock at once and changes nothing. Under WAL this stops other writers but not
    // readers.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

    try {
        // The quotes in the key check that it is stored and reported literally.
        store->SetString("locked 'key'", "value");
        ADD_FAILURE() << "the write did not throw";
    } catch (const std::runtime_error& error) {
        EXPECT_THAT(error.what(), HasSubstr("locked 'key'"));
        EXPECT_THAT(error.what(), HasSubstr("database is locked"));
    }
    // Deleting is a write as well and must fail in the same way, leaving the key in place.
    EXPECT_THROW(store->DeleteKey("before"), SqliteError);
    EXPECT_EQ(store->GetInt("before", 0), 1);  // Reading still works under WAL.

    ASSERT_EQ(sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);

    // The same store object is used again without reopening, so the failed write left no
    // transaction or statement behind that blocks it.
    store->SetString("locked 'key'", "value");
    EXPECT_EQ(store->GetString("locked 'key'", ""), "value");
    EXPECT_FALSE(store->HasKey("missing"));
}

// A read-only data folder stopped the game; its saved values can still be read.
TEST_F(SqlitePreferenceStoreTest, AStoreInAReadOnlyFolderOpensForReadingAndRefusesWrites)
{
    const fs::path folder = _folder.Path() / "data";
    const fs::path file = folder / "prefs.db";
    {
        // The block closes the store, so both values are in the main file before the folder is
        // made read-only.
        SqlitePreferenceStore store(file, [](std::string_view) {});
        store.SetInt("wins", 7);
        store.SetString("name", "kept");
    }
    const ::Testing::ReadOnlyFolder readOnly(folder);
    if (!readOnly.Works())
        GTEST_SKIP() << "cannot make a folder read-only here";
    EXPECT_THROW(SqlitePreferenceStore(file, [](std::string_view) {}), std::runtime_error) << "the normal open fails";

    // The tag argument selects the constructor that opens for reading only, where the normal one
    // has just thrown on the same file.
    SqlitePreferenceStore store(file, SqliteDatabase::ReadOnlySnapshot{}, [](std::string_view) {});
    EXPECT_EQ(store.GetInt("wins", 0), 7);
    EXPECT_EQ(store.GetString("name", ""), "kept");
    try {
        store.SetInt("wins", 8);
        ADD_FAILURE() << "the write did not throw";
    } catch (const SqliteError& error) {
        // SQLite has several extended codes for a read-only database; comparing the primary code
        // accepts any of them.
        EXPECT_EQ(error.PrimaryCode(), SQLITE_READONLY) << error.what();
    }
    EXPECT_EQ(store.GetInt("wins", 0), 7);
    // Reading only cannot create a file, so a missing one is an error here, not a fresh store.
    EXPECT_THROW(SqlitePreferenceStore(folder / "missing.db", SqliteDatabase::ReadOnlySnapshot{}), SqliteError);
}

TEST_F(SqlitePreferenceStoreTest, AFolderInPlaceOfTheFileThrowsAndIsNotMoved)
{
    // Puts a folder at the very path of the database file.
    fs::create_directories(File());
    // A folder is not a damaged database: opening fails, and it must be left where it is and not
    // moved aside for a fresh store.
    EXPECT_THROW(Open(), std::runtime_error);
    EXPECT_TRUE(fs::is_directory(File()));
    EXPECT_THAT(MovedAside(_folder.Path()), ::testing::IsEmpty());
}

TEST_F(SqlitePreferenceStoreTest, AFileInPlaceOfTheFolderThrows)
{
    // A plain file stands where the parent folder should be, so that folder can be neither created
    // nor used.
    WriteBytes(_folder.Path() / "blocker", "x");
    EXPECT_THROW(SqlitePreferenceStore(_folder.Path() / "blocker" / "prefs.db"), std::runtime_error);
}

}  // namespace
}  // namespace Engine
