// The keyboard's designer file: the shipped one matches the built-in values, a layout that could
// not play a game is refused as a whole, and other bad values fall back one by one.

#include "game/Keyboard/KeyboardDesign.h"
#include "game/Keyboard/KeyboardHider.h"
#include "game/Keyboard/KeyboardRowLayout.h"
#include "game/Keyboard/KeyboardWriter.h"

#include "game/Keyboard/KeyboardTestScene.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>

namespace {

using Keyloom::Common::UI::KeyboardButtonState;
using Keyloom::Keyboard::KeyboardDesign;
using Keyloom::Terminal::InputKey;

// Reads keyboard designs from JSON text or a file and compares them with a default-constructed
// KeyboardDesign, which holds the built-in values. Tests of bad input capture the log too, because
// a refused value must both fall back and be reported. Other tests carry a design onto a key, a
// writer and a hider through ApplyTo. The row layout at the end is plain arithmetic and needs no
// scene: widths in units go in and rectangles come out.
TEST(KeyboardDesign, ShippedFileIsInStepWithTheBuiltInValues)
{
    KeyloomTests::DebugXCapture log;
    const auto design = KeyboardDesign::LoadFile(std::filesystem::path(KEYLOOM_ASSETS_DIR) / KeyboardDesign::assetPath);
    EXPECT_EQ(design, KeyboardDesign{});
    // The streamed message is evaluated only when the check fails, that is when at least one line
    // was logged, so front() does not meet an empty vector.
    EXPECT_TRUE(log.lines.empty()) << log.lines.front();
}

TEST(KeyboardDesign, BuiltInLayoutIsQwertyWithReturnAndBackspaceOnTheLastRow)
{
    const auto rows = KeyboardDesign::DefaultRows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].front(), InputKey::Q);
    EXPECT_EQ(rows[1].size(), 9u);
    EXPECT_EQ(rows[2].front(), InputKey::Return);
    EXPECT_EQ(rows[2].back(), InputKey::Backspace);
}

TEST(KeyboardDesign, ReadsALayoutWithCaptionsWidthsAndColours)
{
    // Two rows of thirteen make up all 26 letters. With one missing, the layout would be refused
    // and the row checks below would see the built-in rows instead.
    const auto design = KeyboardDesign::FromJson(
        R"({"rows": [["A","B","C","D","E","F","G","H","I","J","K","L","M"],
                     ["N","O","P","Q","R","S","T","U","V","W","X","Y","Z"], ["Backspace", "Return"]],
            "captions": {"Return": "GO"}, "widths": {"Backspace": 2},
            "colors": {"CorrectLetter": {"background": "#123456", "text": "#ABCDEF80"}}, "keyStroke": 0})",
        "test");
    ASSERT_EQ(design.rows.size(), 3u);
    EXPECT_EQ(design.rows[2], (std::vector<InputKey>{InputKey::Backspace, InputKey::Return}));
    EXPECT_EQ(design.Caption(InputKey::Return), "GO");
    EXPECT_EQ(design.Caption(InputKey::Backspace), "DEL") << "built-in captions stay for keys the file does not name";
    EXPECT_EQ(design.Caption(InputKey::Q), "Q");
    EXPECT_EQ(design.Width(InputKey::Backspace), 2.f);
    EXPECT_EQ(design.Width(InputKey::Q), 1.f);
    EXPECT_EQ(design.ColorsOf(KeyboardButtonState::CorrectLetter).background, Engine::Color::FromRgb(0x123456));
    // The two extra hex digits are the opacity: 80 in hex is 128, so the alpha is 128 / 255, about
    // 0.5.
    EXPECT_EQ(design.ColorsOf(KeyboardButtonState::CorrectLetter).text, Engine::Color::FromRgb(0xABCDEF, 128 / 255.f));
    EXPECT_EQ(design.ColorsOf(KeyboardButtonState::Normal), KeyboardDesign{}.ColorsOf(KeyboardButtonState::Normal));
    // Zero is a valid key stroke and is kept, unlike a key width of zero, which falls back.
    EXPECT_EQ(design.keyStroke, 0.f);
}

struct BadLayout {
    const char* name;
    // The JSON value of rows as raw text, which the test wraps in an object before parsing; logged
    // is a piece of the message it must cause.
    const char* rows;
    const char* logged;
};
void PrintTo(const BadLayout& c, std::ostream* os) { *os << c.name; }

class KeyboardLayoutFallback : public ::testing::TestWithParam<BadLayout> {};

TEST_P(KeyboardLayoutFallback, KeepsTheWholeBuiltInLayout)
{
    KeyloomTests::DebugXCapture log;
    const auto design = KeyboardDesign::FromJson(std::string(R"({"rows": )") + GetParam().rows + "}", "test");
    EXPECT_EQ(design.rows, KeyboardDesign::DefaultRows());
    // This check can fail with nothing logged at all, so the message tests for an empty list
    // before it calls front().
    EXPECT_TRUE(log.Contains(GetParam().logged)) << (log.lines.empty() ? "nothing logged" : log.lines.front());
}

// MissingLetters includes Return and Backspace, so the absent letters are its only fault.
// Duplicate lacks letters as well, yet the log must still mention the repeated key.
INSTANTIATE_TEST_SUITE_P(
    Rows, KeyboardLayoutFallback,
    ::testing::Values(
        BadLayout{"MissingLetters", R"([["A","B","Return","Backspace"]])", "every letter"},
        BadLayout{"Duplicate", R"([["A","A"]])", "twice"},
        BadLayout{"LowerCaseName", R"([["a"]])", "not a key name"},
        BadLayout{"Digit", R"([["1"]])", "not a key name"},
        BadLayout{"NotRows", R"(["QWERTY"])", "not a non-empty list"},
        BadLayout{"EmptyRow", R"([[]])", "not a non-empty list"},
        BadLayout{"Empty", R"([])", "non-empty list of rows"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(KeyboardDesign, BadEntriesFallBackOneByOne)
{
    KeyloomTests::DebugXCapture log;
    // Good and bad entries sit side by side in the same objects, to show that a bad one does not
    // take its neighbours with it: Backspace keeps its width of 2.5 while Return goes back to 1.5.
    // A sound list, however, falls back as a whole, so a.wav is not kept.
    const auto design = KeyboardDesign::FromJson(
        R"({"captions": {"Return": "OK", "Backspace": 5, "Enter": "X"}, "widths": {"Return": 0, "Backspace": 2.5},
            "colors": {"Normal": {"background": "green"}, "Purple": {}, "IncorrectLetter": {"text": "#010203"}},
            "keySounds": [], "enterSounds": ["a.wav", ""], "hideDuration": -1, "showDuration": 1})",
        "test");
    const KeyboardDesign builtIn;
    EXPECT_EQ(design.Caption(InputKey::Return), "OK");
    EXPECT_EQ(design.Caption(InputKey::Backspace), "DEL");
    EXPECT_EQ(design.Width(InputKey::Return), 1.5f);
    EXPECT_EQ(design.Width(InputKey::Backspace), 2.5f);
    EXPECT_EQ(design.ColorsOf(KeyboardButtonState::Normal), builtIn.ColorsOf(KeyboardButtonState::Normal));
    EXPECT_EQ(design.ColorsOf(KeyboardButtonState::IncorrectLetter).text, Engine::Color::FromRgb(0x010203));
    EXPECT_EQ(design.keySounds, builtIn.keySounds);
    EXPECT_EQ(design.enterSounds, builtIn.enterSounds);
    EXPECT_EQ(design.hideDuration, builtIn.hideDuration);
    EXPECT_EQ(design.showDuration, 1.f);
    // The log must name each refused entry, so that whoever edits the file can find it.
    for (const char* part : {"captions.Backspace", "captions.Enter", "widths.Return", "colors.Purple", "background",
                             "keySounds", "enterSounds", "hideDuration"})
        EXPECT_TRUE(log.Contains(part)) << part;
}

class KeyboardDesignApply : public KeyloomTests::KeyboardFixture {};

TEST_F(KeyboardDesignApply, GivesKeysTheirCaptionsColoursAndStroke)
{
    const KeyboardDesign design;
    auto& enter = Key(InputKey::Return);
    // Put in another state first, so that the checks below can tell that ApplyTo returns the key
    // to Normal and repaints it.
    enter.SetState(KeyboardButtonState::CorrectLetter);
    design.ApplyTo(enter);
    EXPECT_EQ(enter.text->text, "ENTER");
    EXPECT_EQ(enter.keyStroke, 6.f);
    EXPECT_EQ(enter.State(), KeyboardButtonState::Normal);
    EXPECT_EQ(enter.background->color, design.ColorsOf(KeyboardButtonState::Normal).background);
    // The state changes after ApplyTo, so the key must have taken over the colours of the other
    // states too, not just the one it was showing.
    enter.SetState(KeyboardButtonState::IncorrectLetter);
    EXPECT_EQ(enter.text->color, design.ColorsOf(KeyboardButtonState::IncorrectLetter).text);

    auto& writer = keyboardObject.AddComponent<Keyloom::Keyboard::KeyboardWriter>();
    auto& hider = keyboardObject.AddComponent<Keyloom::Keyboard::KeyboardHider>();
    KeyboardDesign slow;
    slow.timeBetweenWritingLines = 2;
    slow.showDuration = 1;
    slow.ApplyTo(writer);
    slow.ApplyTo(hider);
    EXPECT_EQ(writer.timeBetweenWritingLines, 2.f);
    EXPECT_EQ(hider.showDuration, 1.f);
}

}  // namespace

namespace {

// A row of keys in whatever width the keyboard has: a key one unit wide in a ten-unit row takes a
// tenth of the width less the spaces, a wider key its units and the spaces it spans, and a row
// shorter than the widest is centred.
TEST(KeyboardRowLayout, SharesTheRowsWidthByUnitsAndCentresShorterRows)
{
    Keyloom::Keyboard::KeyboardRowLayout row;
    row.spacing = 10;
    row.widestRow = 10;
    row.childAlignment = {0.5f, 0.5f};
    row.widths = {1.5f, 1, 1, 1, 1, 1, 1, 1, 1.5f};
    const std::vector<const Engine::SceneObject*> keys(row.widths.size(), nullptr);
    for (const float width : {1090.f, 2090.f}) {
        // Ten one-unit keys would have nine spaces of 10 between them, hence the 90. At width 1090
        // a unit is 100, and a key of 1.5 units is 155, because it also covers half a space. Two
        // of those, seven single keys and eight spaces make 310 + 700 + 80 = 1090, the full row.
        const float unit = (width - 90) / 10;
        const auto rects = row.Arrange({0, 50, width, 190}, keys);
        ASSERT_EQ(rects.size(), keys.size());
        EXPECT_FLOAT_EQ(rects[0].width, 1.5f * unit + 5);
        EXPECT_FLOAT_EQ(rects[1].width, unit);
        EXPECT_FLOAT_EQ(rects[1].x, rects[0].x + rects[0].width + 10);
        EXPECT_FLOAT_EQ(rects[0].x, 0) << "ten units fill the row";
        EXPECT_FLOAT_EQ(rects.back().x + rects.back().width, width);
        EXPECT_EQ(rects[4].y, 50);
        EXPECT_EQ(rects[4].height, 190);
    }
    // Nine single keys leave half a key and a space on each side.
    row.widths.assign(9, 1);
    // widestRow is still 10, so a key stays 100 wide instead of growing to fill the row. Nine keys
    // and eight spaces take 980 of the 1090, and half of the remaining 110 puts the first key at
    // 55.
    const auto short_ = row.Arrange({0, 0, 1090, 190}, std::vector<const Engine::SceneObject*>(9, nullptr));
    EXPECT_FLOAT_EQ(short_.front().x, (100 + 10) / 2.f);
    EXPECT_FLOAT_EQ(short_.front().width, 100);
}

}  // namespace
