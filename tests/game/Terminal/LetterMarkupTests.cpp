// The letters of a guess in the terminal: their colours and marks under each setting, and text
// printed under one setting rewritten into another, as a change of settings does on screen.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/Terminal/Printing/LetterMarkup.h"

namespace {

using Keyloom::Common::UI::KeyboardButtonState;
using Keyloom::Settings::AccessibilityOptions;
using Keyloom::Terminal::Programs::LetterMarkup;

// Holds all three letter states used here, with found and absent letters interleaved, so a mark
// placed under the wrong letter shows up in the expected text.
const std::vector<LetterMarkup::Letter> Crane{{'c', KeyboardButtonState::IncorrectLetter},
                                              {'r', KeyboardButtonState::CorrectLetter},
                                              {'a', KeyboardButtonState::CorrectLetterAtIncorrectPosition},
                                              {'n', KeyboardButtonState::IncorrectLetter},
                                              {'e', KeyboardButtonState::CorrectLetter}};
// Nothing is found in this guess, so its marks line is made of blanks alone, the hardest one to
// recognise when restyling.
const std::vector<LetterMarkup::Letter> Nooks{{'n', KeyboardButtonState::IncorrectLetter}, {'o', KeyboardButtonState::IncorrectLetter}};

// One options object is changed step by step and copied into the list at each stage, so every
// entry depends on the assignments before it. Moving a block changes the looks that follow.
std::vector<std::pair<const char*, AccessibilityOptions>> AllLooks()
{
    std::vector<std::pair<const char*, AccessibilityOptions>> looks;
    AccessibilityOptions options;
    looks.emplace_back("standard", options);
    options.letterCue = true;
    looks.emplace_back("marks alone", options);
    options.letterCue = false;
    options.colorBlind = true;
    looks.emplace_back("colour-blind", options);
    options.highContrast = true;
    looks.emplace_back("colour-blind, high contrast", options);
    // High contrast stays on from the entry before, so this look pairs it with marks but without
    // the colour-blind palette.
    options.colorBlind = false;
    options.letterCue = true;
    looks.emplace_back("marks in high contrast", options);
    return looks;
}

TEST(LetterMarkupTest, LettersTakeThePalettesColoursAndTheMarksALineBelow)
{
    const std::string bar = "\xE2\x96\x94";
    const std::string dot = "\xE2\x80\xA2";
    AccessibilityOptions standard;
    // With neither option set there is no second line at all, not even a blank one.
    EXPECT_EQ(LetterMarkup::Guess(Crane, standard), "<COLOR=#808080>C</COLOR><COLOR=#00FF00>R</COLOR><COLOR=#FFEB04>A</COLOR>"
                                                    "<COLOR=#808080>N</COLOR><COLOR=#00FF00>E</COLOR>");
    AccessibilityOptions colorBlind;
    colorBlind.colorBlind = true;
    // The colour-blind option brings the marks line by itself, although `letterCue` is off. Under
    // C, R, A, N, E it reads blank, bar, dot, blank, bar, with the blanks outside the colour tags
    // so that each mark stays below its letter.
    EXPECT_EQ(LetterMarkup::Guess(Crane, colorBlind),
              "<COLOR=#808080>C</COLOR><COLOR=#E69F00>R</COLOR><COLOR=#56B4E9>A</COLOR><COLOR=#808080>N</COLOR><COLOR=#E69F00>E</COLOR>\n"
              " <COLOR=#E69F00>" + bar + "</COLOR><COLOR=#56B4E9>" + dot + "</COLOR> <COLOR=#E69F00>" + bar + "</COLOR>");
    AccessibilityOptions marks;
    marks.letterCue = true;
    EXPECT_EQ(LetterMarkup::Guess(Nooks, marks), "<COLOR=#808080>N</COLOR><COLOR=#808080>O</COLOR>\n  ")
        << "a guess with nothing found keeps a marks line of blanks, one per letter";
}

// Whatever the settings a text was printed under, restyling it gives what printing it under the
// new settings gives; text around the guesses is left alone.
TEST(LetterMarkupTest, RestylingEqualsPrintingUnderTheNewSettings)
{
    const auto looks = AllLooks();
    // The text around the guesses is bait: a tag in lower case, and an upper-case one in the very
    // green of a correct letter but around more than a single letter. The two guesses also follow
    // each other directly, so a marks line may stand between them and must be added or removed
    // without joining or splitting lines.
    const auto print = [](const AccessibilityOptions& options) {
        return "Password:\n_____\n\nTries: 4\n\n" + LetterMarkup::Guess(Crane, options) + "\n" + LetterMarkup::Guess(Nooks, options) +
               "\n<color=green>LOGGED IN\n</color>\n\nCONFIG\n<COLOR=#00FF00>not a guess</COLOR>\n";
    };
    // Five looks give 25 pairs, including each look with itself, where restyling must change
    // nothing. The pairs also cover marks lines appearing, disappearing and only changing colour.
    for (const auto& [from, before] : looks)
        for (const auto& [to, after] : looks)
            EXPECT_EQ(LetterMarkup::Restyle(print(before), after), print(after)) << from << " to " << to;
}

}  // namespace
