// The letter palette: under simulated protanopia and deuteranopia the colour-blind letters stay
// apart where the standard green and yellow merge, and every text of the terminal, the keys and
// the screens reads on its background at 4.5:1, and at 7:1 in high contrast, in every scheme.

#include <gtest/gtest.h>

#include <filesystem>
#include <utility>
#include <vector>

#include "engine/UI/RichText.h"
#include "game/Settings/Colors/ColorListenerUI.h"
#include "game/Settings/Colors/LetterPalette.h"
#include "game/Keyboard/KeyboardDesign.h"
#include "game/Settings/ColorSchemeOption.h"
#include "support/ColorVision.h"
#include "support/Contrast.h"

namespace {

using Keyloom::Settings::Colors::LetterPalette;
using Keyloom::Common::UI::KeyboardButtonState;
using Keyloom::Settings::AccessibilityOptions;
using KeyloomTests::Contrast;

// The order matters: the tests below index into the colours made from it, with 0 for a letter in
// place and 1 for a letter elsewhere in the word. Normal is left out because these are the states
// of a letter already tried.
constexpr KeyboardButtonState LetterStates[] = {KeyboardButtonState::CorrectLetter, KeyboardButtonState::CorrectLetterAtIncorrectPosition,
                                                KeyboardButtonState::IncorrectLetter};
// CIEDE2000: letters of one state must not pass for another's at a glance.
constexpr double ApartAtAGlance = 15;

// Takes both switches by position, colour-blind first, so a swapped call would compile and test
// the wrong palette.
AccessibilityOptions Options(bool colorBlind, bool highContrast)
{
    AccessibilityOptions options;
    options.colorBlind = colorBlind;
    options.highContrast = highContrast;
    return options;
}

// The colours one state is told from another by: the terminal's letters, and the keys' faces.
std::vector<std::pair<const char*, std::vector<Engine::Color>>> StateColours(const AccessibilityOptions& options)
{
    // Uses the design as compiled in, not the keyboard file from the assets folder, so a change to
    // that file does not reach this test.
    const Keyloom::Keyboard::KeyboardDesign design;
    std::vector<Engine::Color> terminal, faces;
    for (const auto state : LetterStates) {
        terminal.push_back(LetterPalette::TerminalColor(state, options));
        const auto& designed = design.ColorsOf(state);
        // The designed colours go in and the palette decides on the face in force. The test
        // compares what comes out, which is what the options act on.
        faces.push_back(LetterPalette::KeyColors(state, options, designed.background, designed.text).face);
    }
    // The terminal's colours come first, and the check of the standard palette relies on that when
    // it takes the front entry.
    return {{"terminal", terminal}, {"key faces", faces}};
}

// Checks the measuring tool before the palette is judged by it: if the formula were off, the
// thresholds in the other tests would mean nothing.
TEST(LetterPaletteTest, TheDistanceMeasureMatchesItsPublishedExamples)
{
    // Sharma, Wu and Dalal's test data, pairs 1, 7 and 17.
    EXPECT_NEAR(KeyloomTests::Ciede2000({50, 2.6772, -79.7751}, {50, 0, -82.7485}), 2.0425, 1e-4);
    // A neutral grey against a faintly tinted one, where one of the colours has no chroma and so
    // no hue of its own.
    EXPECT_NEAR(KeyloomTests::Ciede2000({50, 0, 0}, {50, -1, 2}), 2.3669, 1e-4);
    // Lightness, chroma and hue all differ here, which makes a large distance, while the pairs
    // above have equal lightness.
    EXPECT_NEAR(KeyloomTests::Ciede2000({50, 2.5, 0}, {73, 25, -18}), 27.1492, 1e-4);
}

// Compares each pair of the three states once, for both surfaces, both kinds of sight and both
// contrast settings: 3 x 2 x 2 x 2 = 24 distances, each of at least 15.
TEST(LetterPaletteTest, ColourBlindLettersStayApartUnderProtanopiaAndDeuteranopia)
{
    // Each matrix turns a colour into what such a reader sees, and the distance is then taken
    // between the two seen colours.
    const std::pair<const char*, KeyloomTests::Matrix3> readers[] = {{"protanopia", KeyloomTests::Protanopia},
                                                                     {"deuteranopia", KeyloomTests::Deuteranopia}};
    for (const bool highContrast : {false, true})
        for (const auto& [where, colours] : StateColours(Options(true, highContrast)))
            for (const auto& [reader, matrix] : readers)
                for (std::size_t i = 0; i < colours.size(); ++i)
                    for (std::size_t j = i + 1; j < colours.size(); ++j)
                        EXPECT_GE(KeyloomTests::SeenDistance(matrix, colours[i], colours[j]), ApartAtAGlance)
                            << where << (highContrast ? " in high contrast" : "") << ", " << reader << ": states " << i << " and " << j;

    // The fault the palette is there for: the standard green and yellow merge for these readers.
    const auto standard = StateColours(Options(false, false)).front().second;
    // Half the threshold is 7.5, so the standard pair has to fall well short of 15 and not just
    // miss it. If this fails after a change to the standard colours, the premise of the test above
    // has changed, not the colour-blind palette.
    EXPECT_LT(KeyloomTests::SeenDistance(KeyloomTests::Protanopia, standard[0], standard[1]), ApartAtAGlance / 2);
    EXPECT_LT(KeyloomTests::SeenDistance(KeyloomTests::Deuteranopia, standard[0], standard[1]), ApartAtAGlance / 2);
}

// Two passes: the keys first, whose colours do not depend on a scheme, then the texts that stand
// on each scheme's background.
TEST(LetterPaletteTest, TextsReadOnTheirBackgroundsInEverySchemeAndHarderInHighContrast)
{
    const auto schemes = Keyloom::Settings::ColorSchemeOption::LoadFile(std::filesystem::path(KEYLOOM_ASSETS_DIR) / "ui" / "ColorSchemes.json");
    // Without a scheme the second loop would not run at all, and the test would pass with half its
    // checks skipped.
    ASSERT_FALSE(schemes.empty());
    const Keyloom::Keyboard::KeyboardDesign design;
    for (const bool highContrast : {false, true}) {
        // The bar rises with the setting: the same texts that need 4.5 normally need 7 when high
        // contrast is on.
        const double least = highContrast ? 7 : 4.5;
        for (const bool colorBlind : {false, true}) {
            const AccessibilityOptions options = Options(colorBlind, highContrast);
            // Normal is included here, unlike in the letter states above, because an untried key
            // has a caption to read as well.
            for (const auto state : {KeyboardButtonState::Normal, KeyboardButtonState::CorrectLetterAtIncorrectPosition,
                                     KeyboardButtonState::CorrectLetter, KeyboardButtonState::IncorrectLetter}) {
                const auto& designed = design.ColorsOf(state);
                const auto look = LetterPalette::KeyColors(state, options, designed.background, designed.text);
                // Both colours are taken from the palette's answer, so a face that is changed
                // without its caption shows up here.
                EXPECT_GE(Contrast(look.caption, look.face), least)
                    << "key caption, state " << static_cast<int>(state) << (colorBlind ? ", colour-blind" : "") << (highContrast ? ", high contrast" : "");
            }
        }
    }
    for (const auto& scheme : schemes) {
        for (const bool highContrast : {false, true}) {
            const double least = highContrast ? 7 : 4.5;
            // The colour-blind switch stays off for the scheme's own text and background; the
            // letters below are tried with it both on and off.
            const AccessibilityOptions options = Options(false, highContrast);
            // Asks the listener for the colours in force instead of reading them from the scheme,
            // since the setting can change what is shown.
            const Engine::Color text = Keyloom::Settings::Colors::ColorListenerUI::PrimaryInForce(scheme, options);
            const Engine::Color background = Keyloom::Settings::Colors::ColorListenerUI::SecondaryInForce(scheme, options);
            const std::string where = scheme.Name + (highContrast ? " in high contrast" : "");
            EXPECT_GE(Contrast(text, background), least) << where << ": text on the background";
            // The letters are measured against the background in force, so in high contrast both
            // sides of the ratio follow the setting.
            for (const bool colorBlind : {false, true})
                for (const auto state : LetterStates)
                    EXPECT_GE(Contrast(LetterPalette::TerminalColor(state, Options(colorBlind, highContrast)), background), least)
                        << where << ": letter state " << static_cast<int>(state) << (colorBlind ? " colour-blind" : "");
            // The terminal's closing texts.
            for (const char* named : {"green", "red", "orange"})
                EXPECT_GE(Contrast(*Engine::RichText::ParseColor(named), background), least) << where << ": " << named;
        }
    }
}

}  // namespace
