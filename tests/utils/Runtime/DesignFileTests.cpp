// The designer-data loader: an unusable file is told once with its name and place and leaves
// every built-in value; a bad setting is told once with its place and keeps its built-in value; a
// group falls back as a whole at its first fault; the silent parse throws instead of logging.

#include "utils/Runtime/DesignFile.h"

#include "support/LogRecorder.h"
#include "support/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

using Ostrel::Utils::DesignError;
using Ostrel::Utils::DesignFile;
using Ostrel::Utils::DesignObject;
using KeyloomTests::LogRecorder;

// Every case goes through the same checks: the loaded file is not usable, its root reads as an
// empty object, and exactly one error line names the path and the reason. The caller can therefore
// go on reading from the root without testing IsUsable first.
TEST(DesignFile, UnusableFilesAreToldOnceWithTheirNameAndPlace)
{
    Engine::Testing::TemporaryDirectory folder;
    // `told` is only a fragment of the expected line. The path, which differs with each temporary
    // folder, is checked separately.
    struct Case {
        const char* file;
        std::string text;  // nothing written when empty
        const char* told;
    };
    // Each text just crosses one limit. The large one has 300 * 1024 = 307200 characters against
    // 262144 bytes. In the syntax case the stray bracket is the eighth character of the third
    // line. The deep one has one object plus eight arrays, so nine levels. The column of the cut
    // text is left open.
    const Case cases[] = {
        {"missing.json", "", "Cannot read the designer file"},
        {"large.json", "{\"a\": \"" + std::string(300 * 1024, 'x') + "\"}", "larger than 262144 bytes"},
        {"syntax.json", "{\n  \"a\": 1,\n  \"b\": ]\n}", "not valid JSON (line 3, column 8)"},
        {"cut.json", "{\"a\": 1", "not valid JSON (line 1, column"},
        {"array.json", "[1, 2]", "it is a JSON array, not an object"},
        {"deep.json", "{\"a\": [[[[[[[[1]]]]]]]]}", "nested more than 8 levels deep"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const auto path = folder.Path() / c.file;
        // The missing case has to skip this, because opening the stream would create an empty file
        // and test something else. Binary mode keeps the line breaks as written on every platform.
        if (!c.text.empty())
            std::ofstream(path, std::ios::binary) << c.text;
        // A new recorder in each pass makes the count below cover this load alone.
        LogRecorder log;
        const auto file = DesignFile::Load(path);
        EXPECT_FALSE(file.IsUsable());
        EXPECT_TRUE(file.Root().Json().empty());
        // A fatal assertion, since the next lines index the first entry and an empty vector has
        // none.
        ASSERT_EQ(log.lines.size(), 1u);
        // A backward search that starts at position 0 can match only there, so this tests the
        // beginning of the line.
        EXPECT_EQ(log.lines[0].rfind("ERROR - DesignFile - Cannot ", 0), 0u) << log.lines[0];
        EXPECT_NE(log.lines[0].find(path.string()), std::string::npos) << log.lines[0];
        EXPECT_NE(log.lines[0].find(c.told), std::string::npos) << log.lines[0];
    }
    LogRecorder log;
    // The path exists but names a directory. It is refused like the other cases and costs one line
    // as well.
    EXPECT_FALSE(DesignFile::Load(folder.Path()).IsUsable()) << "a folder is no file";
    EXPECT_EQ(log.lines.size(), 1u);
}

// All faults sit in one text and the log is compared as a whole at the end, so the reads must run
// in the same order as the expected lines. Moving a read means moving its line.
TEST(DesignFile, ABadSettingKeepsItsBuiltInValueAndIsToldWithItsPlace)
{
    // One fault for each setting: a value below its minimum, a zero where only positive numbers
    // count, a fraction for an integer, a number for a string, an empty list item, a word for a
    // colour, a number beyond the range of float (about 3.4e38), and a misspelled key.
    const std::string text = R"({"pause": -1, "rate": 0, "count": 2.5, "name": 7, "sounds": ["a", ""],
        "colors": {"Normal": {"text": "green", "edge": "#000000"}}, "speed": 1e300, "nmae": "x"})";
    LogRecorder log;
    const auto file = DesignFile::FromText(text, "test.json");
    const DesignObject root = file.Root();
    // These starting values differ from the ones in the text, so a target that was written in
    // spite of its fault would show below.
    float pause = 0.5f, rate = 2, speed = 3;
    std::int32_t count = 6;
    std::string name = "built-in";
    std::vector<std::string> sounds{"s.wav"};
    Engine::Color color = Engine::Color::FromRgb(0x123456);
    root.WarnUnknownKeys({"pause", "rate", "count", "name", "sounds", "colors", "speed"});
    // The last argument is the smallest value allowed, so 0 itself would pass here. ReadPositive
    // refuses 0 as well.
    EXPECT_FALSE(root.Read("pause", pause, 0));
    EXPECT_FALSE(root.ReadPositive("rate", rate));
    EXPECT_FALSE(root.Read("count", count, 1));
    EXPECT_FALSE(root.Read("name", name));
    EXPECT_FALSE(root.Read("sounds", sounds));
    EXPECT_FALSE(root.Read("speed", speed, 0));
    const auto normal = root.ReadObject("colors")->ReadObject("Normal");
    // The result is dereferenced next, so the test has to stop here when the nested object was not
    // found.
    ASSERT_TRUE(normal);
    // "edge" is missing from this list and gets reported with its full path, colors.Normal.edge.
    // "background" is accepted but not in the text, which causes no line.
    normal->WarnUnknownKeys({"background", "text"});
    EXPECT_FALSE(normal->Read("text", color));
    // The return value is false, as for a bad setting, but the expected log has no line for this
    // key. The return value alone does not tell the two apart.
    EXPECT_FALSE(root.Read("absent", pause, 0)) << "an absent setting is silent";

    EXPECT_EQ(pause, 0.5f);
    EXPECT_EQ(rate, 2.f);
    EXPECT_EQ(count, 6);
    EXPECT_EQ(name, "built-in");
    EXPECT_EQ(sounds, std::vector<std::string>{"s.wav"});
    EXPECT_EQ(speed, 3.f);
    EXPECT_EQ(color, Engine::Color::FromRgb(0x123456));
    // Comparing the whole vector checks wording, order and number together: an extra, missing or
    // repeated line fails the test.
    const std::vector<std::string> told{
        "WARNING - DesignFile - test.json: unknown key \"nmae\" is ignored (the keys are pause, rate, count, name, sounds, colors and speed)",
        "WARNING - DesignFile - test.json: \"pause\" is -1, but it must be at least 0; the built-in value 0.5 stays",
        "WARNING - DesignFile - test.json: \"rate\" is 0, but it must be greater than 0; the built-in value 2 stays",
        "WARNING - DesignFile - test.json: \"count\" is a JSON number, not an integer; the built-in value 6 stays",
        "WARNING - DesignFile - test.json: \"name\" is a JSON number, not a string; the built-in value \"built-in\" stays",
        "WARNING - DesignFile - test.json: \"sounds\" holds \"\", which is not a non-empty string; the built-in value stays",
        "WARNING - DesignFile - test.json: \"speed\" is 1e+300, which is out of range; the built-in value 3 stays",
        "WARNING - DesignFile - test.json: unknown key \"colors.Normal.edge\" is ignored (the keys are background and text)",
        "WARNING - DesignFile - test.json: \"colors.Normal.text\" is \"green\", not a colour such as \"#00FF00\"; the built-in value stays",
    };
    EXPECT_EQ(log.lines, told);
}

TEST(DesignFile, GoodSettingsAreTaken)
{
    // Values at the edge of what is allowed: 0 equals its minimum, 2147483647 is the greatest
    // 32-bit integer, and an empty string is a valid name although an empty item in "sounds" is
    // refused.
    const auto file = DesignFile::FromText(
        R"({"pause": 0, "count": 2147483647, "name": "", "sounds": ["a"], "tint": "#11223344", "rate": 0.25})", "test");
    const DesignObject root = file.Root();
    float pause = 1, rate = 1;
    std::int32_t count = 0;
    std::string name = "x";
    std::vector<std::string> sounds;
    Engine::Color tint;
    // The chain stops at the first read that fails. The targets after it then keep their starting
    // values, so several checks below can fail for one cause.
    EXPECT_TRUE(root.Read("pause", pause, 0) && root.ReadPositive("rate", rate) && root.Read("count", count, 0)
                && root.Read("name", name) && root.Read("sounds", sounds) && root.Read("tint", tint));
    EXPECT_EQ(pause, 0.f);
    EXPECT_EQ(rate, 0.25f);
    EXPECT_EQ(count, 2147483647);
    EXPECT_EQ(name, "");
    EXPECT_EQ(sounds, std::vector<std::string>{"a"});
    // The last two of the eight digits are alpha: 0x44 is 68, so 68 / 255, about 0.27.
    EXPECT_EQ(tint, Engine::Color::FromRgb(0x112233, 0x44 / 255.f));
}

TEST(DesignFile, AGroupFallsBackAsAWholeAtItsFirstFault)
{
    const auto file = DesignFile::FromText(R"({"list": [{"name": "a"}, {"name": 3}, {"name": "c"}], "other": 5})", "g.json");
    const DesignObject root = file.Root();
    std::vector<std::string> names{"built-in"};
    // The list is built in a local vector and moved to `names` only after the last item. Here item
    // 0 adds "a", item 1 holds the number 3 and ends the call, and the move is never reached.
    // Writing straight to `names` would leave half a list behind.
    const auto readNames = [&] {
        std::vector<std::string> read;
        for (std::size_t i = 0; i < root.Array("list", 8).size(); ++i) {
            const DesignObject entry = root.ObjectAt("list", i);
            // The type is tested before the conversion, so that the message carries the place of
            // the item and the words given here, not the JSON library's own error.
            if (!entry.Required("name").is_string())
                entry.Fail("name", "must be a text");
            read.push_back(entry.Required("name").get<std::string>());
        }
        names = std::move(read);
    };
    LogRecorder log;
    // ReadGroup turns the error into a false result and one warning, with the text passed here as
    // its ending.
    EXPECT_FALSE(root.ReadGroup("the built-in names stay", readNames));
    EXPECT_EQ(names, std::vector<std::string>{"built-in"});
    EXPECT_EQ(log.lines,
              std::vector<std::string>{"WARNING - DesignFile - g.json: \"list[1].name\" must be a text; the built-in names stay"});

    // One key is absent, the other holds the number 5. Outside ReadGroup the error reaches the
    // caller.
    for (const char* key : {"missing", "other"})
        EXPECT_THROW(root.Array(key, 8), DesignError) << key;
    const auto shortList = DesignFile::FromText(R"({"list": [1, 2, 3]})", "s");
    EXPECT_THROW(shortList.Root().Array("list", 2), DesignError) << "more items than the limit";
    EXPECT_THROW(shortList.Root().ObjectAt("list", 0), DesignError) << "an item that is no object";
}

TEST(DesignFile, ParseThrowsInsteadOfLogging)
{
    LogRecorder log;
    // The first two texts are not valid JSON. The last two are, but their root is an array and a
    // string, and an object is required.
    for (const char* text : {"", "{", "[]", "\"x\""})
        EXPECT_THROW(DesignFile::Parse(text, "t"), DesignError) << text;
    EXPECT_TRUE(DesignFile::Parse("{\"a\": 1}", "t").IsUsable());
    // The streamed part is evaluated only when the check fails, so front() is not called on an
    // empty vector.
    EXPECT_TRUE(log.lines.empty()) << log.lines.front();
}

TEST(DesignFile, ARequiredSettingThatIsAbsentIsTold)
{
    const auto file = DesignFile::FromText(R"({"here": 1})", "r.json");
    LogRecorder log;
    // The value is not compared: 1 is stored and "2" is passed, yet the call succeeds. The second
    // argument serves only as the built-in value named in the warning.
    EXPECT_TRUE(file.Root().Require("here", "2"));
    EXPECT_FALSE(file.Root().Require("gone", "2"));
    EXPECT_EQ(log.lines,
              std::vector<std::string>{"WARNING - DesignFile - r.json: \"gone\" is missing; the built-in value 2 stays"});
}

}  // namespace
