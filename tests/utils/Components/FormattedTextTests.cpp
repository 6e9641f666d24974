// Composite formatting of one number, and FormattedText keeping a label up to date with it.

#include "engine/UI/Label.h"
#include "utils/Runtime/Components/CompositeNumberFormat.h"
#include "utils/Runtime/Components/FormattedText.h"
#include "utils/Components/ComponentScene.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>

namespace Ostrel::Utils::Tests {
namespace {

TEST(CompositeNumberFormat, FormatsAsDesignersWriteThem)
{
    // The less obvious rows fix the order of the steps. Rounding comes before grouping, so 999.96
    // with one decimal becomes 1,000.0. A value that rounds to zero loses its minus sign, as
    // -0.001 does. The sign goes before quoted text, giving -x5. A width counts characters: 3.1
    // has three, so a width of 6 adds three spaces, on the left when positive and on the right
    // when negative.
    const struct {
        const char* format;
        float value;
        const char* text;
    } cases[] = {
        {"Score: {0}", 42, "Score: 42"},
        {"{0}", 0.1f, "0.1"},
        {"{0}", -1.5f, "-1.5"},
        {"{0:R}", 0.1f, "0.1"},
        {"{0:F2}", 3.14159f, "3.14"},
        {"{0:F}", 2, "2.00"},
        {"{0:f0} s", 59.7f, "60 s"},
        {"{0:N0}", 1234567, "1,234,567"},
        {"{0:N2}", -1234.5f, "-1,234.50"},
        {"{0:N1}", 999.96f, "1,000.0"},
        {"{0:P1}", 0.256f, "25.6 %"},
        {"{0:E2}", 12345, "1.23E+004"},
        {"{0:e3}", 0.00012f, "1.200e-004"},
        {"{0:G3}", 1234.5f, "1.23E+03"},
        {"{0,6:F1}", 3.14f, "   3.1"},
        {"{0,-6:F1}|", 3.14f, "3.1   |"},
        {"{0 , 4}", 7, "   7"},
        {"{0,2}", 12345, "12345"},
        {"{0:0.0#}", 2.5f, "2.5"},
        {"{0:0.0#}", 2.126f, "2.13"},
        {"{0:000}", 7, "007"},
        {"{0:#,##0}", 1234567, "1,234,567"},
        {"{0:#}", 0, ""},
        {"{0:#.##}", 0.5f, ".5"},
        {"{0:0%}", 0.25f, "25%"},
        {"{0:'x'0 \"pts\"}", 5, "x5 pts"},
        {"{0:0.00} s", -0.001f, "0.00 s"},
        {"{0:'x'0}", -5, "-x5"},
        {"{{{0}}}", 1, "{1}"},
        {"no number", 1, "no number"},
        {"{0} and {0:F1}", 2, "2 and 2.0"},
        {"{0:F2}", std::numeric_limits<float>::quiet_NaN(), "NaN"},
        {"{0:N0}", -std::numeric_limits<float>::infinity(), "-Infinity"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        // Comparing with a filled optional separates an empty result, as "{0:#}" gives for 0, from
        // a refused format.
        EXPECT_EQ(CompositeNumberFormat::Format(c.format, c.value), std::optional<std::string>(c.text));
    }
}

TEST(CompositeNumberFormat, MalformedFormatsGiveNothing)
{
    // There is one argument, so an index other than 0 is refused, even when written with leading
    // zeros. So are unpaired braces, unclosed quotes, unknown specifiers, a precision after R, and
    // oversized numbers such as a precision of 100 or a width of 2000.
    for (const char* format : {"{1}", "{0", "{0:F2", "}", "a } b", "{}", "{x}", "{0:Q}", "{0:F100}", "{0:D}", "{0,2000}",
                               "{0,}", "{0:0 0}", "{0:'open}", "{0:\\}", "{0:abc}", "{0:R2}", "{0:{0}}", "{00000000001}"}) {
        SCOPED_TRACE(format);
        EXPECT_EQ(CompositeNumberFormat::Format(format, 1), std::nullopt);
    }
}

class FormattedTextTest : public ComponentScene {
protected:
    // The label must exist first, since the formatter joins the same object and is pointed at it.
    // The starting text is a marker that shows whether the label was written to.
    FormattedTextTest()
    {
        label = &scene.CreateObject("Timer").AddComponent<Engine::Label>();
        label->text = "designer text";
        formatted = &label->Object().AddComponent<FormattedText>();
        formatted->text = label;
    }

    Engine::Label* label;
    FormattedText* formatted;
};

// Nothing but the number changes between the frames, so the new text must come from the
// component's own per-frame work.
TEST_F(FormattedTextTest, TheLabelFollowsTheNumberEveryFrame)
{
    formatted->formatString = "{0:F1} s";
    formatted->numberToFormat = 2.24f;
    Frames(1);
    EXPECT_EQ(label->text, "2.2 s");
    formatted->numberToFormat = 10;
    Frames(1);
    EXPECT_EQ(label->text, "10.0 s");
}

// The complaint is tied to the format string, not to the frame: three frames with one bad format
// log one line, and a different bad format logs one more, for a total of 2. A valid format then
// takes over in the next frame and shows the number's initial 0.
TEST_F(FormattedTextTest, AMalformedFormatLogsOnceAndKeepsTheText)
{
    formatted->formatString = "{0:F1";
    Frames(3);
    EXPECT_EQ(label->text, "designer text");
    EXPECT_EQ(Logged("is malformed"), 1u);
    formatted->formatString = "{1}";
    Frames(2);
    EXPECT_EQ(Logged("is malformed"), 2u);
    formatted->formatString = "{0}";
    Frames(1);
    EXPECT_EQ(label->text, "0");
    EXPECT_TRUE(sceneErrors.empty());
}

}  // namespace
}  // namespace Ostrel::Utils::Tests
