// The accessibility settings through the driver as a player sets them: tapped on in the settings
// screen, reported by `state`, kept across a restart, shown in the terminal; and a broken stored
// value giving way to its default while the others stand (the warning it logs is checked with the
// settings themselves).

#include <gtest/gtest.h>

#include <string>

#include "app/support/DriverFixture.h"
#include "engine/Platform/desktop/SqlitePreferenceStore.h"

namespace {

using namespace KeyloomTests;

class AccessibilityJourneyTest : public DriverFixture {};

const std::string OpenAccessibility = "wait 3\ntap SettingsButton\nwait 1\ntap AccessibilityButton\nwait 1\n";

TEST_F(AccessibilityJourneyTest, SettingsTappedOnAreReportedAndSurviveARestart)
{
    auto states = States(Drive("frames 2\nstate\n" + OpenAccessibility +
                               "tap ColorBlindToggle\ntap HighContrastToggle\ntap ReducedMotionToggle\ntap TextSizeButton\nstate\n"));
    ASSERT_EQ(states.size(), 2u);
    EXPECT_EQ(states[0]["settings"], nlohmann::json({{"colorBlind", false}, {"letterCue", false}, {"highContrast", false},
                                                     {"reducedMotion", false}, {"textSize", "normal"}, {"hardMode", false}}));
    const nlohmann::json chosen{{"colorBlind", true},    {"letterCue", true},   {"highContrast", true},
                               {"reducedMotion", true}, {"textSize", "large"}, {"hardMode", false}};
    EXPECT_EQ(states[1]["settings"], chosen);

    // After a restart a game shows them: the marks below the guess and in the keys' captions.
    const std::string password = PasswordAfter("frames 2\nstart\n");
    const std::string guess = WrongGuesses(password)[0];
    // The game is abandoned before the end, so the next start offers none to go on with.
    states = States(Drive("frames 2\nstate\nstart\n" + Guess(guess) + "wait 1\nstate\nabort\nwait 1\n"));
    ASSERT_EQ(states.size(), 2u);
    EXPECT_EQ(states[0]["settings"], chosen);
    const std::string output = states[1]["terminal"]["output"];
    std::string upper = guess;
    for (char& c : upper)
        c = static_cast<char>(c - 'a' + 'A');
    const auto at = output.find(upper + "\n");
    ASSERT_NE(at, std::string::npos) << output;
    const std::string marks = output.substr(at + upper.size() + 1, output.find('\n', at + upper.size() + 1) - at - upper.size() - 1);
    EXPECT_FALSE(marks.empty()) << "a line of marks, one cell per letter, follows the guess: " << output;

    // Turned off again, they stay off.
    Drive(OpenAccessibility + "tap ColorBlindToggle\ntap HighContrastToggle\ntap ReducedMotionToggle\ntap TextSizeButton\ntap TextSizeButton\n");
    states = States(Drive("frames 2\nstate\n"));
    ASSERT_EQ(states.size(), 1u);
    EXPECT_EQ(states[0]["settings"], nlohmann::json({{"colorBlind", false}, {"letterCue", false}, {"highContrast", false},
                                                     {"reducedMotion", false}, {"textSize", "normal"}, {"hardMode", false}}));
}

TEST_F(AccessibilityJourneyTest, ABrokenStoredValueGivesWayToItsDefaultAndTheOthersStand)
{
    Drive("frames 2\n");
    {
        Engine::SqlitePreferenceStore store(dataDir / "preferences.db");
        store.SetInt("AccessibilitySettings.TextSize", 9);
        store.SetInt("AccessibilitySettings.ColorBlind", 1);
    }
    const auto states = States(Drive("frames 2\nstate\n"));
    ASSERT_EQ(states.size(), 1u);
    EXPECT_EQ(states[0]["settings"]["textSize"], "normal");
    EXPECT_EQ(states[0]["settings"]["colorBlind"], true);
}

}  // namespace
