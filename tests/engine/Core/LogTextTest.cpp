// Outside text on its way into a log line: nothing in it may break a line or reach the terminal
// that shows the log as a control sequence, and ordinary text, UTF-8 included, comes through.

#include "engine/Core/LogText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Engine::LogText;

struct SanitizeCase {
    const char* name;
    std::string text;
    std::string shown;
};

TEST(LogTextTest, ControlsAreShownAsQuestionMarksAndTextIsKept)
{
    const SanitizeCase cases[] = {
        {"plain", "crane 1.2.3", "crane 1.2.3"},
        {"a forged line", "x\nWARNING - Program - forged", "x?WARNING - Program - forged"},
        {"the terminal's title", "\x1b]0;pwned\x07rest", "?]0;pwned?rest"},
        {"DEL and a carriage return", "a\x7f\rb", "a??b"},
        {"an 8-bit CSI as UTF-8", "a\xc2\x9b" "2Jb", "a?2Jb"},
        {"a bare 8-bit CSI", "a\x9b" "2Jb", "a?2Jb"},
        {"a cut sequence", "a\xe2\x82", "a??"},
        {"UTF-8 letters and signs", "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x94\x91 \xc2\xa0", "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x94\x91 \xc2\xa0"},
    };
    for (const SanitizeCase& c : cases)
        EXPECT_EQ(LogText::Sanitize(c.text), c.shown) << c.name;
}

TEST(LogTextTest, LongTextIsCutAndQuotingSaysHowLongItWas)
{
    const std::string text(300, 'x');
    EXPECT_EQ(LogText::Sanitize(text, 10), std::string(10, 'x') + "...");
    EXPECT_EQ(LogText::Quote(text, 10), std::string(10, 'x') + "... (300 bytes)");
    EXPECT_EQ(LogText::Quote("short\n"), "short?");
}

}  // namespace
