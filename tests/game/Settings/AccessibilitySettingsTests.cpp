// The accessibility settings: what the store holds comes back at the next start, the system's
// wishes stand in where nothing is stored, broken stored values are refused by name with the
// default used, every change is stored at once and announced, and reduced motion makes the
// scene's tweens instant.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/UI/PanelGroup.h"
#include "game/Common/UI/ShellTestScene.h"
#include "game/Settings/AccessibilityOptionUI.h"
#include "game/Settings/AccessibilitySettings.h"

namespace {

using Keyloom::Settings::AccessibilityOptionUI;
using Keyloom::Settings::AccessibilityOptions;
using Keyloom::Settings::AccessibilitySettings;
using Keyloom::Settings::TextSize;

class AccessibilitySettingsTest : public KeyloomTests::ShellFixture {
protected:
    // Called by each test and not by the constructor, so that the store and the platform can be
    // filled first. The frame lets the new component start before its values are read.
    AccessibilitySettings& Start()
    {
        auto& settings = managers.AddComponent<AccessibilitySettings>();
        Frames(1);
        return settings;
    }
};

TEST_F(AccessibilitySettingsTest, StoredValuesWinAndTheSystemsWishesFillTheRest)
{
    // An empty optional means nothing stored, or no wish from the system. A stored 0 and a system
    // false are real answers and differ from that.
    struct Case {
        const char* name;
        std::optional<int> storedMotion;
        std::optional<int> storedContrast;
        std::optional<bool> systemMotion;
        std::optional<bool> systemContrast;
        bool reducedMotion;
        bool highContrast;
    };
    // Each option is settled on its own: stored value first, then the system's wish, then off. In
    // the last row the stored 1 beats the system's false for motion, while contrast, with nothing
    // stored, takes the system's true.
    const Case cases[] = {
        {"nothing anywhere", std::nullopt, std::nullopt, std::nullopt, std::nullopt, false, false},
        {"the system asks for both", std::nullopt, std::nullopt, true, true, true, true},
        {"a stored off beats the system", 0, 0, true, true, false, false},
        {"a stored on without a system", 1, 1, std::nullopt, std::nullopt, true, true},
        {"one stored, one from the system", 1, std::nullopt, false, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh store for each row keeps one row's values from reaching the next. The store, the
        // services and the scene are declared in this order so that the scene is destroyed first,
        // while its services still exist.
        Engine::MemoryPreferenceStore local;
        Engine::ScopedServices scoped{&local, &platform};
        // The key is written only when the row has a value, since writing a 0 for nothing stored
        // would hide the system's wish.
        if (c.storedMotion)
            local.SetInt(AccessibilitySettings::ReducedMotionKey, *c.storedMotion);
        if (c.storedContrast)
            local.SetInt(AccessibilitySettings::HighContrastKey, *c.storedContrast);
        platform.reducedMotion = c.systemMotion;
        platform.highContrast = c.systemContrast;
        Engine::Scene other{[](Engine::LogSeverity, const std::string&) {}};
        const auto& settings = other.CreateObject("Managers").AddComponent<AccessibilitySettings>();
        // The values are taken up when the scene runs, so the checks come after one frame of a
        // sixtieth of a second.
        other.RunFrame(1.0 / 60);
        EXPECT_EQ(settings.Current().reducedMotion, c.reducedMotion);
        EXPECT_EQ(settings.Current().highContrast, c.highContrast);
        EXPECT_EQ(other.Tweens().IsInstant(), c.reducedMotion);
    }
}

TEST_F(AccessibilitySettingsTest, BrokenStoredValuesAreRefusedByNameAndTheDefaultsUsed)
{
    // Each broken value lies just outside or well outside its range. A switch holds 0 or 1, and
    // the text size runs from 0 to 2, so 3 is the first size refused.
    store.SetInt(AccessibilitySettings::ColorBlindKey, 7);
    store.SetInt(AccessibilitySettings::LetterCueKey, -1);
    store.SetInt(AccessibilitySettings::TextSizeKey, 3);
    // A good value among the broken ones, to show that they are refused one by one and not all
    // together.
    store.SetInt(AccessibilitySettings::HighContrastKey, 1);
    // The system asks for reduced motion, so a refused 2 that fell back to plain off would be
    // noticed.
    platform.reducedMotion = true;
    store.SetInt(AccessibilitySettings::ReducedMotionKey, 2);
    const auto& settings = Start();
    AccessibilityOptions expected;
    expected.highContrast = true;
    expected.reducedMotion = true;  // the refused value gives way to the system's wish
    // Compares the whole set of options, so a refused value that leaked into any field would fail
    // here.
    EXPECT_EQ(settings.Current(), expected);
    for (const char* part : {"AccessibilitySettings.ColorBlind is 7", "AccessibilitySettings.LetterCue is -1",
                             "AccessibilitySettings.TextSize is 3", "AccessibilitySettings.ReducedMotion is 2"})
        EXPECT_TRUE(debugLog.Contains(part)) << part;
    EXPECT_FALSE(debugLog.Contains("HighContrast is"));
    EXPECT_EQ(store.GetInt(AccessibilitySettings::ColorBlindKey, 0), 7) << "a refused value is not overwritten until changed";
}

TEST_F(AccessibilitySettingsTest, EveryChangeIsStoredAtOnceAndAnnounced)
{
    auto& settings = Start();
    std::vector<AccessibilityOptions> heard;
    // Subscribed after the start, so only the changes made below are counted.
    auto subscription = settings.OnChanged.SubscribeScoped([&](const AccessibilityOptions& options) { heard.push_back(options); });

    settings.SetColorBlind(true);
    // The marks show when either switch is on. Colour-blind letters turn them on without touching
    // the marks' own setting, which is why it is still false on the next line.
    EXPECT_TRUE(settings.Current().ShowsLetterCue()) << "colour-blind letters bring the marks";
    EXPECT_FALSE(settings.Current().letterCue);
    settings.SetLetterCue(true);
    settings.SetColorBlind(false);
    EXPECT_TRUE(settings.Current().ShowsLetterCue()) << "the marks' own switch holds alone";
    settings.SetHighContrast(true);
    settings.SetReducedMotion(true);
    EXPECT_TRUE(scene.Tweens().IsInstant());
    settings.NextTextSize();
    settings.NextTextSize();
    // Two steps up from normal reach the largest size, one and a half times the normal text.
    EXPECT_FLOAT_EQ(settings.Current().TextScale(), 1.5f);
    // Seven calls, seven announcements: colour-blind on, marks on, colour-blind off, contrast,
    // motion and two text sizes.
    ASSERT_EQ(heard.size(), 7u);
    EXPECT_EQ(heard.back(), settings.Current());

    // The fallback of -1 tells a missing key from a stored 0: a switch turned off again is written
    // as 0, not removed.
    EXPECT_EQ(store.GetInt(AccessibilitySettings::ColorBlindKey, -1), 0);
    EXPECT_EQ(store.GetInt(AccessibilitySettings::LetterCueKey, -1), 1);
    EXPECT_EQ(store.GetInt(AccessibilitySettings::HighContrastKey, -1), 1);
    EXPECT_EQ(store.GetInt(AccessibilitySettings::ReducedMotionKey, -1), 1);
    EXPECT_EQ(store.GetInt(AccessibilitySettings::TextSizeKey, -1), 2);
    settings.NextTextSize();
    EXPECT_EQ(settings.Current().textSize, TextSize::Normal) << "larger goes round to normal";
    // Turning the option off must give the tweens their duration back, not only change the stored
    // value.
    settings.SetReducedMotion(false);
    EXPECT_FALSE(scene.Tweens().IsInstant());
}

// A screen reader hears a row's switch from its button's pressed state: it follows the settings
// however they change, the marks' row shows on under colour-blind letters, and the text size's
// row, not a switch, has no state.
TEST_F(AccessibilitySettingsTest, EachSwitchRowsButtonSaysWhetherItIsOn)
{
    using Setting = AccessibilityOptionUI::Setting;
    auto& settings = Start();
    std::vector<std::pair<Setting, Engine::Button*>> rows;
    // The order matters: the checks below reach the colour-blind row as rows[0] and the marks' row
    // as rows[1].
    for (Setting setting : {Setting::ColorBlind, Setting::LetterCue, Setting::HighContrast, Setting::ReducedMotion, Setting::TextSize}) {
        Engine::Button& button = MakeButton("Row" + std::to_string(static_cast<int>(setting)));
        auto& option = button.Object().AddComponent<AccessibilityOptionUI>();
        // The option's fields are filled before the first frame runs, so its setting, button and
        // settings are in place when it starts.
        option.setting = setting;
        option.button = &button;
        option.settings = &settings;
        rows.emplace_back(setting, &button);
    }
    Frames(1);
    // An empty result means the button is no switch at all, which is different from a switch that
    // is off.
    const auto pressed = [&](Setting setting) {
        for (const auto& [rowSetting, button] : rows)
            if (rowSetting == setting)
                return button->AccessiblePressed();
        return std::optional<bool>{};
    };
    EXPECT_EQ(pressed(Setting::ColorBlind), false);
    EXPECT_EQ(pressed(Setting::TextSize), std::nullopt);

    // No frame is run after the click: the pressed states must already be right when the call
    // returns.
    rows[0].second->OnClick();
    EXPECT_EQ(pressed(Setting::ColorBlind), true);
    EXPECT_EQ(pressed(Setting::LetterCue), true) << "colour-blind letters bring the marks";
    // While colour-blind letters force the marks on, their own row cannot be clicked.
    EXPECT_FALSE(rows[1].second->interactable);
    // These two are changed on the settings directly, so the rows have to follow changes that no
    // click on them caused.
    settings.SetHighContrast(true);
    settings.SetReducedMotion(true);
    EXPECT_EQ(pressed(Setting::HighContrast), true);
    EXPECT_EQ(pressed(Setting::ReducedMotion), true);
    settings.SetColorBlind(false);
    // The marks' own switch was never turned on, so the row goes back to off once colour-blind
    // letters stop forcing it.
    EXPECT_EQ(pressed(Setting::LetterCue), false);
    EXPECT_EQ(pressed(Setting::TextSize), std::nullopt);
}

}  // namespace
