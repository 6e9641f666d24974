// The terminal's clipboard: the sequence terminals read, and the texts it will not claim to send.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/backend/tui/TerminalClipboard.h"

namespace {

using Engine::TerminalClipboard;

TEST(TerminalClipboardTest, TextsGoOutAsTheClipboardSequenceInBase64)
{
    struct Case {
        std::string text;
        std::string sequence;
    };
    // Every padding length, and bytes that would end the sequence early if sent as they are.
    for (const Case& c : {Case{"", "\x1b]52;c;\a"}, Case{"M", "\x1b]52;c;TQ==\a"}, Case{"Ma", "\x1b]52;c;TWE=\a"},
                          Case{"Man", "\x1b]52;c;TWFu\a"}, Case{"a\x07\x1b\\", "\x1b]52;c;YQcbXA==\a"},
                          Case{"Keyloom 1/6\n\xE2\xAC\x9B", "\x1b]52;c;S2V5bG9vbSAxLzYK4qyb\a"}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(TerminalClipboard::Sequence(c.text), c.sequence);
    }
}

TEST(TerminalClipboardTest, SendsThroughItsWriterAndRefusesWhereTheTerminalCannotBeAsked)
{
    std::vector<std::string> written;
    bool open = true;
    TerminalClipboard clipboard([&](std::string_view bytes) {
        if (open)
            written.emplace_back(bytes);
        return open;
    });
    EXPECT_FALSE(clipboard.Confirms());
    EXPECT_TRUE(clipboard.SetText("Keyloom 2/6"));
    ASSERT_EQ(written.size(), 1u);
    EXPECT_EQ(written[0], TerminalClipboard::Sequence("Keyloom 2/6"));
    EXPECT_EQ(clipboard.GetText(), "Keyloom 2/6");

    // Too long for terminals, or no terminal to write to: refused, and the last text sent stays.
    EXPECT_FALSE(clipboard.SetText(std::string(TerminalClipboard::MaximumText + 1, 'x')));
    open = false;
    EXPECT_FALSE(clipboard.SetText("Keyloom 3/6"));
    EXPECT_EQ(written.size(), 1u);
    EXPECT_EQ(clipboard.GetText(), "Keyloom 2/6");

    TerminalClipboard off{TerminalClipboard::Writer()};
    EXPECT_FALSE(off.SetText("Keyloom 4/6"));
    EXPECT_EQ(off.GetText(), "");
}

}  // namespace
