// The text SHARE hands on: its first line for daily and other games, won and lost, and one row of
// squares per valid guess, with refused guesses leaving no row and no letter showing.

#include "game/Collection/GameStateTestSupport.h"

#include "game/Summary/ResultShareText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

namespace {

using Keyloom::Summary::ResultShareText;

// Letters of the password's word "sigma" that tests guess: "zzzzz" is refused as not a word.
class FewWords final : public Keyloom::Words::IWordPuzzleValidator {
public:
    bool IsWord(const std::string& text) const override { return text != "zzzzz"; }
};

Keyloom::Puzzle::Puzzle Played(const std::vector<std::string>& guesses, int maxTries = 6)
{
    static const FewWords dictionary;
    Keyloom::Puzzle::Puzzle puzzle("sigma", maxTries, std::make_shared<Keyloom::Puzzle::Validation::SolutionValidator>(dictionary), nullptr);
    for (const auto& guess : guesses)
        puzzle.SubmitSolution(guess);
    return puzzle;
}

const std::string G = ResultShareText::inPlace;
const std::string Y = ResultShareText::elsewhere;
const std::string B = ResultShareText::absent;

TEST(ResultShareText, RowsFollowTheJudgementAndRefusalsLeaveNoRow)
{
    const struct {
        const char* name;
        std::vector<std::string> guesses;
        std::optional<std::int32_t> day;
        int maxTries;
        std::string text;
    } cases[] = {
        {"daily win with a refusal in between",
         {"crane", "zzzzz", "sigma"}, 59, 6, "Keyloom 59 2/6\n" + B + B + Y + B + B + "\n" + G + G + G + G + G},
        {"other win", {"amiss", "sigma"}, std::nullopt, 6, "Keyloom 2/6\n" + Y + Y + Y + Y + Y + "\n" + G + G + G + G + G},
        {"daily loss", {"crane", "zzzzz", "magic"}, 3, 2, "Keyloom 3 X/2\n" + B + B + Y + B + B + "\n" + Y + Y + G + Y + B},
        {"loss of another game", {"crane", "crane"}, std::nullopt, 2, "Keyloom X/2\n" + B + B + Y + B + B + "\n" + B + B + Y + B + B},
        {"only refusals", {"zzzzz", "sig"}, 0, 6, "Keyloom 0 X/6"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto puzzle = Played(c.guesses, c.maxTries);
        const std::string text = ResultShareText::Build(puzzle, c.day, {});
        EXPECT_EQ(text, c.text);
        const std::string rows = text.substr(std::min(text.size(), text.find('\n')));
        EXPECT_TRUE(std::none_of(rows.begin(), rows.end(), [](char c) { return std::isalpha(static_cast<unsigned char>(c)); })) << rows;
    }
}

// Colour-blind letters share orange and blue squares; the dialog's blocks take the terminal's
// colours of the settings in force, whichever palette the text was made in.
TEST(ResultShareText, SquaresAndBlocksFollowTheLetterPalette)
{
    Keyloom::Settings::AccessibilityOptions colorBlind;
    colorBlind.colorBlind = true;
    const std::string orange = "\xF0\x9F\x9F\xA7";
    const std::string blue = "\xF0\x9F\x9F\xA6";
    EXPECT_EQ(ResultShareText::Build(Played({"crane", "sigma"}, 6), std::nullopt, colorBlind),
              "Keyloom 2/6\n" + B + B + blue + B + B + "\n" + orange + orange + orange + orange + orange);

    const std::string block = "\xE2\x96\xA0";
    const struct {
        const char* name;
        Keyloom::Settings::AccessibilityOptions options;
        const char* absent;
        const char* elsewhere;
        const char* inPlace;
    } cases[] = {
        {"standard", {}, "#808080", "#FFEB04", "#00FF00"},
        {"colour-blind", colorBlind, "#808080", "#56B4E9", "#E69F00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string expected = std::string("Keyloom 2/6\n<color=") + c.absent + ">" + block + "</color> <color=" + c.elsewhere + ">" +
                                     block + "</color> <color=" + c.inPlace + ">" + block + "</color>";
        EXPECT_EQ(ResultShareText::ToMarkup("Keyloom 2/6\n" + B + Y + G, c.options), expected);
        EXPECT_EQ(ResultShareText::ToMarkup("Keyloom 2/6\n" + B + blue + orange, c.options), expected);
    }
}

}  // namespace
