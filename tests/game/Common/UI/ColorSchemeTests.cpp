// Colour schemes: the designer's schemes keep text readable, the first start draws a scheme and
// keeps it, a stored choice comes back, and listeners recolour at their own opacity.

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/Core/Random.h"
#include "engine/UI/Image.h"
#include "engine/UI/RichText.h"
#include "game/Settings/Colors/ColorListenerUI.h"
#include "game/Settings/Colors/UIColorsManager.h"
#include "game/Common/UI/ShellTestScene.h"
#include "game/Settings/ColorSchemeOption.h"
#include "game/Terminal/TerminalPopup.h"
#include "game/Settings/Colors/LetterPalette.h"
#include "game/Common/UI/KeyboardButtonState.h"
#include "game/Keyboard/KeyboardDesign.h"
#include "game/Settings/AccessibilitySettings.h"
#include "support/ColorVision.h"
#include "support/Contrast.h"

namespace {

using Keyloom::Settings::Colors::ColorListenerUI;
using Keyloom::Settings::Colors::UIColorsManager;
using Keyloom::Settings::ColorSchemeOption;
using Keyloom::Terminal::TerminalPopup;
using Keyloom::Settings::Colors::LetterPalette;
using Keyloom::Common::UI::KeyboardButtonState;
using KeyloomTests::Contrast;

// Runs over the scheme file in the assets folder, so an edit to a colour there can fail this test
// without any change to the code.
TEST(ColorSchemeDataTest, EverySchemeKeepsTextAtLeastFourAndAHalfToOne)
{
    const auto schemes = ColorSchemeOption::LoadFile(std::filesystem::path(KEYLOOM_ASSETS_DIR) / "ui" / "ColorSchemes.json");
    // Stops here when the list is too short, because an empty one would let the loop below pass
    // without checking anything.
    ASSERT_GE(schemes.size(), 3u);
    for (const auto& scheme : schemes) {
        EXPECT_GE(Contrast(scheme.PrimaryColor, scheme.SecondaryColor), 4.5) << scheme.Name << ": text on the background";
        // The terminal prints guesses and outcomes in these colours over the scheme's background.
        for (const char* named : {"green", "red", "orange", "yellow", "white", "grey"})
            EXPECT_GE(Contrast(*Engine::RichText::ParseColor(named), scheme.SecondaryColor), 4.5) << scheme.Name << ": " << named;
        // The banner's message in its colour on a box of the background, its title in black on a band
        // of its colour.
        for (const Engine::Color banner : {TerminalPopup::Red, TerminalPopup::Green}) {
            // The banner colour has to work twice: as text on the scheme's background, and as the
            // band beneath a black title. Darkening it to suit a light background therefore costs
            // contrast against the title.
            EXPECT_GE(Contrast(banner, scheme.SecondaryColor), 4.5) << scheme.Name << ": banner message";
            EXPECT_GE(Contrast(banner, Engine::Color{0, 0, 0, 1}), 4.5) << scheme.Name << ": banner title";
        }
    }
}

// The keyboard tells a key not tried yet from one whose letter is absent at a glance (3:1 between
// the faces, whatever scheme is around them), and a letter in place never looks like the
// interface's own text: the scheme's text colour and the in-place green read as different colours.
TEST(ColorSchemeDataTest, KeysAndLettersInPlaceAreToldApartInEveryScheme)
{
    const std::filesystem::path assets(KEYLOOM_ASSETS_DIR);
    // The key colours come from the keyboard's own file, not from the scheme, so the two files
    // have to agree with each other.
    const auto keys = Keyloom::Keyboard::KeyboardDesign::LoadFile(assets / "keyboard" / "Keyboard.json");
    const auto faceOf = [&](KeyboardButtonState state) { return keys.ColorsOf(state).background; };
    const auto schemes = ColorSchemeOption::LoadFile(assets / "ui" / "ColorSchemes.json");
    ASSERT_GE(schemes.size(), 3u);
    // Default options stand for a player who has changed no accessibility setting.
    const Keyloom::Settings::AccessibilityOptions normal;
    const Engine::Color inPlace = LetterPalette::TerminalColor(KeyboardButtonState::CorrectLetter, normal);
    for (const auto& scheme : schemes) {
        SCOPED_TRACE(scheme.Name);
        // Neither face depends on the scheme, so this gives the same result on each pass; the
        // checks that vary are the two against the scheme's text colour below.
        EXPECT_GE(Contrast(faceOf(KeyboardButtonState::Normal), faceOf(KeyboardButtonState::IncorrectLetter)), 3.0);
        for (const auto state : {KeyboardButtonState::Normal, KeyboardButtonState::IncorrectLetter})
            EXPECT_GE(Contrast(keys.ColorsOf(state).text, faceOf(state)), 4.5) << "the caption of state " << static_cast<int>(state);
        // Measured as a colour difference and not as contrast, because two colours of similar
        // lightness can still be told apart by hue, which a contrast ratio does not show.
        EXPECT_GE(KeyloomTests::SeenDistance(KeyloomTests::NormalVision, inPlace, scheme.PrimaryColor), 10.0)
            << "in-place letters against the scheme's text";
        EXPECT_GE(KeyloomTests::SeenDistance(KeyloomTests::NormalVision, faceOf(KeyboardButtonState::CorrectLetter), scheme.PrimaryColor), 10.0)
            << "in-place keys against the scheme's text";
    }
}

// Each text breaks one thing: the root is an array, the list is empty, a colour has five hex
// digits instead of six, a name is missing, or the text is not JSON. The test pins the exception
// type only; it does not look at the message.
TEST(ColorSchemeDataTest, MalformedSchemesAreRefusedWithTheirPlace)
{
    for (const char* text : {"[]", "{\"schemes\": []}", "{\"schemes\": [{\"name\": \"A\", \"primary\": \"#12345\", \"secondary\": \"#000000\"}]}",
                             "{\"schemes\": [{\"primary\": \"#FFFFFF\", \"secondary\": \"#000000\"}]}", "not json"})
        EXPECT_THROW(ColorSchemeOption::ListFromJson(text), std::invalid_argument) << text;
}

// Wires one listener to two images and prepares four schemes, but leaves the manager to Start, so
// that a test can first fill the store, seed the random source or set the listener's opacity.
class ColorsManagerTest : public KeyloomTests::ShellFixture {
protected:
    // The position in this list is the index that is kept in the store, so the tests can go from a
    // stored number to the scheme it means.
    std::vector<UIColorsManager::OptionPtr> options;
    // Members are initialised in the order they are declared: the listener goes on the object of
    // this image, so it must stay below it. Both images use the scene of the base class, which is
    // built earlier.
    Engine::Image& primary = scene.CreateObject("Text").AddComponent<Engine::Image>();
    Engine::Image& secondary = scene.CreateObject("Back").AddComponent<Engine::Image>();
    ColorListenerUI& listener = primary.Object().AddComponent<ColorListenerUI>();

    ColorsManagerTest()
    {
        // The secondary colour is half the number, not half the brightness: 0xFF0000 / 2 gives
        // 0x7F8000. It only has to differ from the primary one, so that a listener that mixed up
        // its two lists would be caught.
        for (std::uint32_t rgb : {0xFF0000u, 0x00FF00u, 0x0000FFu, 0xFFFF00u}) {
            auto option = std::make_shared<ColorSchemeOption>();
            option->Name = std::to_string(rgb);
            option->PrimaryColor = Engine::Color::FromRgb(rgb);
            option->SecondaryColor = Engine::Color::FromRgb(rgb / 2);
            options.push_back(option);
        }
        listener.primaryColorGraphics.emplace_back(&primary);
        listener.secondaryColorGraphics.emplace_back(&secondary);
    }
    // Call it once, after the test has set up what the start should find. The options and the
    // listener's link are set before the frame runs, so they are in place when the components
    // start.
    UIColorsManager& Start()
    {
        auto& manager = managers.AddComponent<UIColorsManager>();
        manager.ColorSchemeOptions = options;
        listener.colors = &manager;
        Frames(1);
        return manager;
    }
};

TEST_F(ColorsManagerTest, TheFirstStartDrawsASchemeAndKeepsIt)
{
    // A fixed seed makes the draw the same on each run. The test still accepts any index from 0 to
    // 3, so it does not depend on which one comes out.
    Engine::Random::Shared().Seed(3);
    const UIColorsManager& manager = Start();
    // The fallback of -1 lies outside the list, so a start that stored nothing fails the next
    // check instead of passing as index 0.
    const int index = store.GetInt("UIColorsManager.CurrentOptionIndex", -1);
    ASSERT_GE(index, 0);
    ASSERT_LT(index, 4);
    EXPECT_EQ(manager.CurrentOption(), options[static_cast<std::size_t>(index)]);
    EXPECT_EQ(primary.color, options[static_cast<std::size_t>(index)]->PrimaryColor) << "the listener showed it";
    EXPECT_EQ(secondary.color, options[static_cast<std::size_t>(index)]->SecondaryColor);
}

TEST_F(ColorsManagerTest, AStoredChoiceComesBackWithoutADraw)
{
    // Stored before Start, so the manager finds it as the choice of an earlier run.
    store.SetInt("UIColorsManager.CurrentOptionIndex", 2);
    const UIColorsManager& manager = Start();
    EXPECT_EQ(manager.CurrentOption(), options[2]);
    EXPECT_EQ(primary.color, options[2]->PrimaryColor);
}

TEST_F(ColorsManagerTest, AStoredChoicePastTheListIsDrawnAgainAndReplaced)
{
    // With four schemes the valid indexes are 0 to 3. A stored 9 must be neither used nor left in
    // the store, and the log has to mention it.
    store.SetInt("UIColorsManager.CurrentOptionIndex", 9);
    Start();
    const int index = store.GetInt("UIColorsManager.CurrentOptionIndex", -1);
    EXPECT_TRUE(index >= 0 && index < 4) << index;
    EXPECT_TRUE(debugLog.Contains("no longer exists"));
}

TEST_F(ColorsManagerTest, SetRecoloursEveryEnabledListenerAtItsOwnOpacity)
{
    // The scheme's colours are made without an opacity of their own here, so the 0.5 expected
    // below comes from the listener.
    listener.alpha = 0.5f;
    auto& manager = Start();
    manager.Set(options[0]);
    EXPECT_EQ(store.GetInt("UIColorsManager.CurrentOptionIndex", -1), 0);
    EXPECT_EQ(primary.color, Engine::Color::FromRgb(0xFF0000, 0.5f));

    // The listener sits on the same object as the image, so hiding one hides the other.
    primary.Object().SetActive(false);
    manager.Set(options[1]);
    EXPECT_EQ(primary.color, Engine::Color::FromRgb(0xFF0000, 0.5f)) << "a hidden listener does not listen";
    // No frame runs between this line and the check, so the colour has to be brought up to date
    // during SetActive itself.
    primary.Object().SetActive(true);
    EXPECT_EQ(primary.color, Engine::Color::FromRgb(0x00FF00, 0.5f)) << "it catches up when shown";
}

}  // namespace
