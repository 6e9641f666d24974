// The terminal's designer file: the shipped one matches the built-in values, and bad values fall
// back one by one without stopping the game.

#include "game/Terminal/TerminalDesign.h"
#include "game/Terminal/TerminalInput.h"
#include "game/Terminal/TerminalOutput.h"

#include "game/Terminal/TerminalTestScene.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>

namespace {

using Keyloom::Terminal::TerminalDesign;

// Loads terminal settings from JSON, from a file or from text, and compares the result with a
// default-constructed TerminalDesign, which holds the built-in values. A setting that cannot be
// used leaves its built-in value and a log line, while a document that cannot be used leaves all
// of them. Each log check needs its capture to be alive before the load. The last test copies a
// design into the input and output components.
TEST(TerminalDesign, ShippedFileIsInStepWithTheBuiltInValues)
{
    KeyloomTests::DebugXCapture log;
    const auto design = TerminalDesign::LoadFile(std::filesystem::path(KEYLOOM_ASSETS_DIR) / TerminalDesign::assetPath);
    EXPECT_EQ(design, TerminalDesign{});
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(log.lines.empty()) << log.lines.front();
}

TEST(TerminalDesign, ReadsEverySetting)
{
    // A pause of 0 between characters is a valid value here, whereas a cursorBlinkRate of 0 is
    // refused in the cases below.
    const auto design = TerminalDesign::FromJson(
        R"({"textOnStartup": "hello", "timeBetweenCharacters": 0, "cursorCharacter": "|", "cursorBlinkRate": 1.5,
            "popupFadeOutDelay": 0.5, "popupFadeOutDuration": 3, "errorSound": "e.wav", "successSound": "s.wav",
            "typingSound": "t.wav"})",
        "test");
    EXPECT_EQ(design.textOnStartup, "hello");
    EXPECT_EQ(design.timeBetweenCharacters, 0.f);
    EXPECT_EQ(design.cursorCharacter, '|');
    EXPECT_EQ(design.cursorBlinkRate, 1.5f);
    EXPECT_EQ(design.popupFadeOutDelay, 0.5f);
    EXPECT_EQ(design.popupFadeOutDuration, 3.f);
    EXPECT_EQ(design.errorSound, "e.wav");
    EXPECT_EQ(design.successSound, "s.wav");
    EXPECT_EQ(design.typingSound, "t.wav");
}

// One faulty setting: json is a fragment to be placed inside an object, and logged is a piece of
// text the log must contain.
struct BadCase {
    const char* name;
    const char* json;
    const char* logged;
};
void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name; }

class TerminalDesignFallback : public ::testing::TestWithParam<BadCase> {};

TEST_P(TerminalDesignFallback, KeepsTheBuiltInValueAndLogsWhy)
{
    KeyloomTests::DebugXCapture log;
    TerminalDesign expected;
    // A good setting beside the bad one proves that the rest of the document is still read.
    expected.textOnStartup = "kept";
    // For ZeroBlinkPeriod this builds {"textOnStartup": "kept", "cursorBlinkRate": 0}. The comma
    // is added only for a non-empty fragment, as the JSON would be malformed otherwise.
    const std::string json = std::string(R"({"textOnStartup": "kept")") + (*GetParam().json ? ", " : "") + GetParam().json + "}";
    EXPECT_EQ(TerminalDesign::FromJson(json, "test"), expected) << json;
    EXPECT_TRUE(log.Contains(GetParam().logged)) << (log.lines.empty() ? "nothing logged" : log.lines.front());
}

// 1e300 is a valid JSON number but far beyond what a float can hold. An unknown key changes no
// setting, yet it is logged so that a misspelt name gets noticed.
INSTANTIATE_TEST_SUITE_P(
    Values, TerminalDesignFallback,
    ::testing::Values(BadCase{"NegativePause", R"("timeBetweenCharacters": -0.1)", "timeBetweenCharacters"},
                      BadCase{"PauseAsText", R"("timeBetweenCharacters": "fast")", "not a number"},
                      BadCase{"ZeroBlinkPeriod", R"("cursorBlinkRate": 0)", "greater than 0"},
                      BadCase{"TwoCursorCharacters", R"("cursorCharacter": "__")", "printable ASCII"},
                      BadCase{"ControlCursorCharacter", R"("cursorCharacter": "\n")", "printable ASCII"},
                      BadCase{"EmptySound", R"("errorSound": "")", "must name a sound clip"},
                      BadCase{"HugeDelay", R"("popupFadeOutDelay": 1e300)", "out of range"},
                      BadCase{"UnknownKey", R"("timeBetweenCharacter": 0.2)", "unknown key \"timeBetweenCharacter\""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TerminalDesign, UnusableDocumentsKeepEveryBuiltInValue)
{
    // Empty text, text that is not JSON, valid JSON whose top level is not an object, and an
    // object cut off in the middle.
    for (const char* text : {"", "not json", "[1, 2]", "\"text\"", "{\"textOnStartup\": "}) {
        // A new capture for each text, so a message logged for an earlier one cannot satisfy this
        // check.
        KeyloomTests::DebugXCapture log;
        EXPECT_EQ(TerminalDesign::FromJson(text, "test"), TerminalDesign{}) << text;
        EXPECT_TRUE(log.Contains("Cannot use the designer file test")) << text;
    }
    KeyloomTests::DebugXCapture log;
    EXPECT_EQ(TerminalDesign::LoadFile("/nonexistent/Terminal.json"), TerminalDesign{});
    EXPECT_TRUE(log.Contains("Cannot read the designer file"));
}

TEST(TerminalDesign, AppliesToTheComponents)
{
    Engine::Scene scene;
    auto& object = scene.CreateObject("t");
    auto& input = object.AddComponent<Keyloom::Terminal::TerminalInput>();
    auto& output = object.AddComponent<Keyloom::Terminal::TerminalOutput>();
    TerminalDesign design;
    design.cursorCharacter = '#';
    design.cursorBlinkRate = 2;
    design.textOnStartup = "boot";
    design.timeBetweenCharacters = 0.1f;
    // ApplyTo has one overload per component: the input takes the cursor settings, the output the
    // startup text and typing pause. The fields are set at once, without the scene having run.
    design.ApplyTo(input);
    design.ApplyTo(output);
    EXPECT_EQ(input.cursorCharacter, '#');
    EXPECT_EQ(input.cursorBlinkRate, 2.f);
    EXPECT_EQ(output.textOnStartup, "boot");
    EXPECT_EQ(output.timeBetweenCharacters, 0.1f);
}

}  // namespace
