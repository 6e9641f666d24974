// The data directory's resolution order, with the environment given as a table.

#include "support/TemporaryDirectory.h"

#include "engine/Platform/desktop/DataDirectory.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>

namespace Engine {
namespace {

namespace fs = std::filesystem;
using Environment = std::map<std::string, std::string, std::less<>>;

// The names of a program like ours; the engine takes them from the program.
const DataDirectory::Names Names{"--data-dir", "KEYLOOM_DATA_DIR", "keyloom"};

// Serves a table in place of the process environment. The returned lookup owns its copy, so it can
// outlive the argument. A name with an empty value gives an empty string, not nullopt, so Resolve
// itself has to treat that as unset.
DataDirectory::EnvironmentLookup LookupIn(Environment environment)
{
    return [environment = std::move(environment)](std::string_view name) -> std::optional<std::string> {
        // The table's std::less<> lets find take the string_view without building a string.
        const auto it = environment.find(name);
        if (it == environment.end())
            return std::nullopt;
        return it->second;
    };
}

struct ResolutionCase {
    const char* name;
    // Keeps test names short: gtest would otherwise print the case's bytes into them.
    friend void PrintTo(const ResolutionCase& c, std::ostream* os) { *os << c.name; }
    // The directory asked for directly, ahead of the environment; empty means that none was given.
    std::string explicitValue;
    Environment environment;
    fs::path expected;  // Relative: under the working directory.
};

// The first rows also set the sources of lower rank, so a wrong order would give a different path.
// The explicit value and KEYLOOM_DATA_DIR name the directory itself, while XDG_DATA_HOME gets
// "keyloom" added and HOME gets ".local/share/keyloom".
const ResolutionCase resolutionCases[] = {
    {"ExplicitWinsOverEverything",
     "/flag/dir",
     {{"KEYLOOM_DATA_DIR", "/env/dir"}, {"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/u"}},
     "/flag/dir"},
    {"KeyloomVariableWinsOverXdg",
     "",
     {{"KEYLOOM_DATA_DIR", "/env/dir"}, {"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/u"}},
     "/env/dir"},
    {"XdgDataHomeWinsOverHome", "", {{"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/u"}}, "/xdg/keyloom"},
    {"HomeLast", "", {{"HOME", "/home/u"}}, "/home/u/.local/share/keyloom"},
    {"EmptyKeyloomVariableIsUnset", "", {{"KEYLOOM_DATA_DIR", ""}, {"XDG_DATA_HOME", "/xdg"}}, "/xdg/keyloom"},
    {"EmptyXdgIsUnset", "", {{"XDG_DATA_HOME", ""}, {"HOME", "/home/u"}}, "/home/u/.local/share/keyloom"},
    {"RelativeXdgIsIgnored", "", {{"XDG_DATA_HOME", "rel/xdg"}, {"HOME", "/home/u"}}, "/home/u/.local/share/keyloom"},
    {"TrailingSlashes", "", {{"XDG_DATA_HOME", "/xdg/"}}, "/xdg/keyloom"},
    {"RelativeExplicitIsMadeAbsolute", "saves", {{"HOME", "/home/u"}}, "saves"},
    {"RelativeKeyloomVariableIsMadeAbsolute", "", {{"KEYLOOM_DATA_DIR", "./env-saves"}}, "env-saves"},
};

// Makes each row a test of its own, so one wrong source does not hide the others.
class DataDirectoryResolutionTest : public ::testing::TestWithParam<ResolutionCase> {};

TEST_P(DataDirectoryResolutionTest, PicksTheFirstUsableSource)
{
    const ResolutionCase& testCase = GetParam();
    // Relative expectations are completed here: "saves" becomes the working directory plus
    // "saves". Paths compare part by part, so "./env-saves" must come back without its dot.
    const fs::path expected =
        testCase.expected.is_absolute() ? testCase.expected : fs::current_path() / testCase.expected;
    EXPECT_EQ(DataDirectory::Resolve(testCase.explicitValue, LookupIn(testCase.environment), Names), expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, DataDirectoryResolutionTest, ::testing::ValuesIn(resolutionCases),
                         [](const ::testing::TestParamInfo<ResolutionCase>& info) { return info.param.name; });

TEST(DataDirectoryTest, NothingUsableThrows)
{
    EXPECT_THROW(DataDirectory::Resolve("", LookupIn({}), Names), std::runtime_error);
    // An empty HOME and a relative XDG_DATA_HOME are both passed over, which leaves as little as
    // the empty table above.
    EXPECT_THROW(DataDirectory::Resolve("", LookupIn({{"HOME", ""}, {"XDG_DATA_HOME", "relative"}}), Names),
                 std::runtime_error);
}

TEST(DataDirectoryTest, PrepareCreatesTheDirectoryWithParents)
{
    Testing::TemporaryDirectory folder;
    const fs::path home = folder.Path() / "home";
    // Not even the home folder exists yet, so four levels have to be made: home, .local, share and
    // keyloom.
    const fs::path directory = DataDirectory::Prepare("", LookupIn({{"HOME", home.string()}}), Names);
    EXPECT_EQ(directory, home / ".local/share/keyloom");
    EXPECT_TRUE(fs::is_directory(directory));
    // Preparing an existing directory is fine.
    EXPECT_EQ(DataDirectory::Prepare(directory.string(), LookupIn({}), Names), directory);
}

TEST(DataDirectoryTest, PrepareThrowsNamingTheDirectoryWhenItCannotBeMade)
{
    Testing::TemporaryDirectory folder;
    const fs::path file = folder.Path() / "a-file";
    std::ofstream(file) << "x";
    // The first target exists but is a file; the second would need that file to be a directory.
    // Both must end in the same kind of error.
    for (const fs::path& target : {file, file / "below"}) {
        try {
            DataDirectory::Prepare(target.string(), LookupIn({}), Names);
            ADD_FAILURE() << "no exception for " << target;
        } catch (const std::runtime_error& error) {
            // The message names the path that failed and the option that chooses another, so the
            // user can act on it.
            EXPECT_THAT(error.what(), ::testing::HasSubstr(target.string()));
            EXPECT_THAT(error.what(), ::testing::HasSubstr("--data-dir"));
        }
    }
}

TEST(DataDirectoryTest, ProcessEnvironmentReadsTheRealEnvironment)
{
    const auto lookup = DataDirectory::ProcessEnvironment();
    EXPECT_EQ(lookup("KEYLOOM_SURELY_UNSET_VARIABLE_FOR_TEST"), std::nullopt);
    // Only its presence is checked, since the value differs between machines.
    EXPECT_TRUE(lookup("PATH").has_value());
}

}  // namespace
}  // namespace Engine
