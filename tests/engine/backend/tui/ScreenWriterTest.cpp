// What the terminal is sent: only the cells that changed, and never a character that could
// move the cursor or break the grid.

#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "engine/backend/tui/ScreenWriter.h"

namespace {

using Engine::CellGrid;
using Engine::ColorMode;
using Engine::Rgb;
using Engine::ScreenWriter;

TEST(ScreenWriterTest, AfterTheFirstFrameOnlyChangedCellsAreSent)
{
    ScreenWriter writer(ColorMode::TrueColor, true);
    CellGrid grid(40, 24);
    grid.Clear({0, 0, 0});
    const std::string first = writer.Update(grid);
    EXPECT_NE(first.find("\x1b[2J"), std::string::npos);
    EXPECT_EQ(writer.Update(grid), "");
    grid.Put(7, 3, U'x', {255, 0, 0}, 1);
    EXPECT_EQ(writer.Update(grid), "\x1b[4;8H\x1b[0;38;2;255;0;0;48;2;0;0;0mx\x1b[0m");
    writer.Invalidate();
    EXPECT_EQ(writer.Update(grid).rfind("\x1b[0m\x1b[2J", 0), 0u);
}

TEST(ScreenWriterTest, ControlAndWideCharactersAreShownAsQuestionMarks)
{
    // Character widths come from the locale, which the terminal session sets from the player's.
    const std::string locale = std::setlocale(LC_CTYPE, nullptr);
    ASSERT_NE(std::setlocale(LC_CTYPE, "C.UTF-8"), nullptr);
    struct Case {
        char32_t ch;
        bool utf8;
        const char* shown;
    };
    for (const Case& c : {Case{U'\x1b', true, "?"}, Case{U'\a', true, "?"}, Case{U'\x9b', true, "?"}, Case{U'\x7f', true, "?"},
                          Case{U'漢', true, "?"}, Case{U'─', true, "\xE2\x94\x80"}, Case{U'─', false, "-"}, Case{U'▁', false, "_"},
                          Case{U'é', false, "?"}, Case{U'A', false, "A"}}) {
        ScreenWriter writer(ColorMode::None, c.utf8);
        CellGrid grid(1, 1);
        grid.Put(0, 0, c.ch, {255, 255, 255}, 1);
        EXPECT_EQ(writer.Update(grid), std::string("\x1b[0m\x1b[2J\x1b[1;1H\x1b[0m") + c.shown + "\x1b[0m") << static_cast<unsigned>(c.ch);
    }
    std::setlocale(LC_CTYPE, locale.c_str());
}

}  // namespace
