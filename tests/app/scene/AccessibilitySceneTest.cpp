// The accessibility settings on the real scene, driven by the headless driver's commands: every
// text on every screen reads on what is painted behind it in every scheme (4.5:1, and 7:1 in high
// contrast), reduced motion leaves nothing moving after a switch of screens, and larger text keeps
// every text of the dialogs inside its rectangle and every rectangle inside the dialog.

#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/scene/GameScene.h"
#include "app/support/DriverFixture.h"
#include "app/support/InProcessGame.h"
#include "engine/Core/Random.h"
#include "engine/Core/Scene.h"
#include "engine/Core/SceneObject.h"
#include "engine/Prefs/MemoryPreferenceStore.h"
#include "engine/UI/DrawOrder.h"
#include "engine/UI/Image.h"
#include "engine/UI/Label.h"
#include "engine/UI/PanelGroup.h"
#include "engine/UI/TextLayout.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "game/Settings/Colors/UIColorsManager.h"
#include "game/Shell/UIManager.h"
#include "game/Common/UI/UIPanel.h"
#include "game/Keyboard/Keyboard.h"
#include "game/Modal/ModalWindow.h"
#include "game/Modal/ModalWindowManager.h"
#include "game/Settings/AccessibilitySettings.h"
#include "game/Terminal/Terminal.h"
#include "support/Contrast.h"
#include "support/FakePlatform.h"

namespace {

using nlohmann::json;
using Keyloom::Settings::AccessibilitySettings;
using Keyloom::Settings::TextSize;

// Each test plays a whole game in this process: SetUp builds it on a fake platform and an
// in-memory store, Do sends it the driver's text commands, and State reads it back as JSON. The
// tests also hold pointers to the live scene, so they can switch a setting directly and then
// measure colours, alphas, tweens and rectangles that the JSON is not asked for. A setting changed
// from here needs at least one frame run through Do before anything is measured.
class AccessibilitySceneTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Seeded before the game is built, so that whatever it draws from the shared generator
        // while starting is the same in each run.
        Engine::Random::Shared().Seed(7);
        inProcess = std::make_unique<KeyloomTests::InProcessGame>(platform, store);
        scene = inProcess->scene.get();
        game = inProcess->game.get();
        backend = inProcess->backend;
        Do("frames 2");
        access = scene->FindComponent<AccessibilitySettings>();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests use this
        // pointer without checking it again.
        ASSERT_NE(access, nullptr);
    }
    // Destroys the game while the platform and the store it was given still exist. The raw
    // pointers below dangle from here on.
    void TearDown() override { inProcess.reset(); }
    void Do(const std::string& command) { inProcess->Do(command); }
    json State() { return inProcess->State(); }
    // Steps one frame at a time and stops at the first frame on which the panel is current, so a
    // caller can look at a transition that has only begun. The cap of 1500 frames turns a panel
    // that never comes into a failure instead of a hang. The assertion leaves only this helper;
    // the calling test goes on.
    void RunUntilPanel(const std::string& panel)
    {
        for (int frame = 0; frame < 1500 && game->UI().CurrentPanel() != panel; ++frame)
            Do("frames 1");
        ASSERT_EQ(game->UI().CurrentPanel(), panel);
    }
    // What is on screen to be read: the current screen, the terminal and the keyboard, or the
    // dialog alone while one is up (it covers the rest).
    std::vector<const Engine::SceneObject*> ReadRoots() const
    {
        if (game->Modals().IsOpen())
            return {&game->Modals().modalWindow->Object()};
        std::vector<const Engine::SceneObject*> roots{&game->Terminal().Object(), &game->Keyboard().Object()};
        // There may be no current panel component; the terminal and the keyboard are then read
        // alone.
        if (const auto* panel = game->UI().CurrentPanelComponent())
            roots.push_back(&panel->Object());
        return roots;
    }

    // The platform and the store are declared before the game that is built from them: members are
    // destroyed in reverse order, so both outlive it.
    Engine::Testing::FakePlatform platform;
    Engine::MemoryPreferenceStore store;
    std::unique_ptr<KeyloomTests::InProcessGame> inProcess;
    // Borrowed from inProcess and valid only until TearDown.
    Engine::Scene* scene = nullptr;
    Keyloom::App::GameScene* game = nullptr;
    Engine::HeadlessBackend* backend = nullptr;
    AccessibilitySettings* access = nullptr;
};

// Climbs the parents starting at the object itself, so a root counts as below itself. With no
// roots the answer is false.
bool Below(const Engine::SceneObject& object, const std::vector<const Engine::SceneObject*>& roots)
{
    for (const Engine::SceneObject* at = &object; at; at = at->Parent())
        for (const auto* root : roots)
            if (at == root)
                return true;
    return false;
}

// Lays a translucent colour over one taken as opaque; the alpha of `below` is ignored and the
// result is opaque. White at alpha 0.25 over black gives 0.25 in each channel.
Engine::Color Over(Engine::Color top, Engine::Color below)
{
    const float a = top.a;
    return {top.r * a + below.r * (1 - a), top.g * a + below.g * (1 - a), top.b * a + below.b * (1 - a), 1};
}

// One failing piece of text: the object's name with the label's whole text, and the contrast ratio
// measured for it.
struct Unreadable {
    std::string text;
    double contrast;
};

// Every line of every fully shown text below `roots`, in each of its colours, against what the
// pictures drawn before it paint under the middle of that line; the ones below `least`.
std::vector<Unreadable> UnreadableTexts(const Engine::Scene& scene, const std::vector<const Engine::SceneObject*>& roots, double least)
{
    struct Painted {
        Engine::Rect rect;
        Engine::Color color;
    };
    // Grows while the scene is visited in draw order, so when a label's turn comes it holds just
    // the fills drawn before that label. Fills outside `roots` are collected too, because they can
    // still show through behind a text.
    std::vector<Painted> painted;
    std::vector<Unreadable> unreadable;
    Engine::DrawOrder::Visit(
        scene,
        [&](const Engine::Image& image, float groupAlpha) {
            // A copy, so that multiplying in the group's alpha does not change the scene's image.
            Engine::Color color = image.color;
            color.a *= groupAlpha;
            // A picture's own colours are not known here; only plain fills count.
            if (image.picture.empty() && color.a > 0)
                painted.push_back({image.Object().WorldRect(), color});
        },
        [&](const Engine::Label& label, float groupAlpha) {
            // Fading, or a control dimmed because it takes no taps: not a text to be read now.
            if (groupAlpha < 0.99f || label.color.a < 0.99f || !Below(label.Object(), roots))
                return;
            const auto layout = Engine::TextLayout::For(label);
            for (const auto& line : layout.Lines()) {
                if (line.columns == 0)
                    continue;
                // The single point sampled for the line: half its width along and half its height
                // down. A line of 10 columns with an advance of 20 that starts at x 100 is sampled
                // at x 200.
                const Engine::Vec2 middle{line.origin.x + layout.Metrics().advance * static_cast<float>(line.columns) / 2,
                                          line.origin.y + layout.Metrics().lineHeight / 2};
                // Starts from opaque black and lays each fill that covers the point on top in draw
                // order; an opaque fill hides all that came before it.
                Engine::Color behind{0, 0, 0, 1};
                for (const Painted& picture : painted)
                    if (picture.rect.Contains(middle))
                        behind = Over(picture.color, behind);
                // A span's own colour wins over the label's, so one line can be reported once for
                // each span that is too faint. Spans of spaces alone show no ink and are skipped.
                for (const auto& span : line.spans) {
                    if (span.text.find_first_not_of(U' ') == std::u32string::npos)
                        continue;
                    const auto& style = layout.Styles().at(span.style);
                    const Engine::Color text = style.color.value_or(label.color);
                    const double contrast = KeyloomTests::Contrast(text, behind);
                    if (contrast < least)
                        unreadable.push_back({label.Object().Name() + ": " + label.text, contrast});
                }
            }
        });
    return unreadable;
}

TEST_F(AccessibilitySceneTest, EveryTextReadsOnItsBackgroundInEverySchemeNormalAndHighContrast)
{
    auto* colors = game->UI().Colors();
    ASSERT_TRUE(colors);
    // Tries four combinations for each scheme: high contrast off and on, each with colour-blind
    // off and on. The failures are not fatal, so one run lists them all. The last scheme stays set
    // with both options on, and the steps up to the next check are played that way.
    const auto check = [&](const std::string& screen) {
        for (const auto& option : colors->ColorSchemeOptions)
            for (const bool highContrast : {false, true})
                for (const bool colorBlind : {false, true}) {
                    colors->Set(option);
                    access->SetHighContrast(highContrast);
                    access->SetColorBlind(colorBlind);
                    // The settings were changed outside a frame; one frame runs before the colours
                    // are read.
                    Do("frames 1");
                    for (const auto& fault : UnreadableTexts(*scene, ReadRoots(), highContrast ? 7 : 4.5))
                        ADD_FAILURE() << screen << ", " << option->Name << (highContrast ? ", high contrast" : "")
                                      << (colorBlind ? ", colour-blind" : "") << ": \"" << fault.text << "\" at " << fault.contrast << ":1";
                }
    };
    check("menu");
    Do("start");
    Do("wait 1");
    const std::string password = State()["puzzle"]["solution"];
    for (const auto& guess : KeyloomTests::WrongGuesses(password)) {
        // Stops after two counted tries, so the board shows judged guesses while the game is still
        // open for the winning word typed later.
        if (State()["puzzle"]["tries"] == 2)
            break;
        Do("type " + guess);
        Do("key Return");
        Do("wait 0.5");
    }
    check("game");
    Do("tap GameHelpButton");
    Do("wait 1");
    // The dialog is open here, so ReadRoots gives the dialog alone.
    check("help");
    Do("tap OkButton");
    Do("wait 1");
    Do("type " + password);
    Do("key Return");
    RunUntilPanel("SummaryPanel");
    // The waits before the checks matter: a label that is still fading is skipped as not fully
    // shown, so a check made too early would pass without having looked at it.
    Do("wait 5");
    check("summary");
    Do("tap ShareButton");
    Do("wait 1");
    check("share");
    Do("tap OkButton");
    Do("wait 1");
    Do("tap SummaryStatsButton");
    Do("wait 1");
    check("statistics");
    Do("tap StatsCloseButton");
    Do("wait 1");
    Do("tap QuitButton");
    RunUntilPanel("MenuPanel");
    Do("wait 1");
    Do("tap SettingsButton");
    RunUntilPanel("SettingsPanel");
    Do("wait 1");
    check("settings");
    Do("tap AccessibilityButton");
    Do("wait 1");
    check("accessibility settings");
}

// With reduced motion a switch of screens is over by the frame after it: no fade or slide runs and
// the new screen is fully there; without it the same switch is still moving then.
TEST_F(AccessibilitySceneTest, ReducedMotionLeavesNothingMovingAfterAScreenSwitch)
{
    // No help dialog opening by itself in the middle.
    store.SetInt("FirstTimePlaying", 0);
    // Both passes use the same game, so each must end back on the menu, where the next one finds
    // PlayButton. The normal pass shows that the moment measured is early enough to catch
    // movement; without it the zeros of the reduced pass would prove little.
    for (const bool reduced : {false, true}) {
        SCOPED_TRACE(reduced ? "reduced motion" : "normal motion");
        access->SetReducedMotion(reduced);
        Do("tap PlayButton");
        RunUntilPanel("GamePanel");
        Do("frames 1");
        auto& keyboard = game->Keyboard().Object();
        const auto* gameGroup = game->UI().CurrentPanelComponent()->Object().GetComponent<Engine::PanelGroup>();
        ASSERT_NE(gameGroup, nullptr);
        if (reduced) {
            EXPECT_EQ(scene->Tweens().Count(), 0u);
            EXPECT_FLOAT_EQ(gameGroup->alpha, 1);
            EXPECT_FLOAT_EQ(keyboard.Layout().anchoredPosition.y, 0) << "the keyboard appears in place";
            EXPECT_FLOAT_EQ(keyboard.GetComponent<Engine::PanelGroup>()->alpha, 1);
        } else {
            EXPECT_GT(scene->Tweens().Count(), 0u);
            EXPECT_LT(gameGroup->alpha, 1);
        }
        // Lets the normal pass finish its transition before the leave dialog is asked for.
        Do("wait 1");
        Do("tap EscapeButton");
        Do("frames 1");
        if (reduced) {
            EXPECT_EQ(scene->Tweens().Count(), 0u) << "the dialog opens without a fade";
            EXPECT_FLOAT_EQ(game->Modals().modalWindow->Object().GetComponent<Engine::PanelGroup>()->alpha, 1);
        }
        Do("wait 1");
        Do("tap YesButton");
        RunUntilPanel("MenuPanel");
        Do("frames 1");
        if (reduced) {
            EXPECT_EQ(scene->Tweens().Count(), 0u) << "the keyboard leaves and the menu comes without moving";
        }
        // Gives the normal pass time to finish its movements, so that none is left to be counted
        // in the reduced pass.
        Do("wait 2");
    }
}

// The name becomes the end of the test's name, where GoogleTest accepts only letters, digits and
// underscores.
struct WindowShape {
    const char* name;
    float width;
    float height;
};

// Takes WithParamInterface and not TestWithParam, since the fixture already derives from Test and
// a second Test base would be ambiguous.
class LargerTextTest : public AccessibilitySceneTest, public ::testing::WithParamInterface<WindowShape> {};

// Each text of the dialogs, laid out as the renderer draws it, fits its rectangle, and each
// rectangle the dialog's box, at every text size and window shape.
TEST_P(LargerTextTest, StaysInsideItsRectanglesInTheDialogs)
{
    // SetUp has already laid the game out for another window, so frames must run before any
    // rectangle is read.
    backend->SetWindow({GetParam().width, GetParam().height});
    Do("frames 2");
    auto* box = scene->FindObject("ModalBox");
    ASSERT_NE(box, nullptr);
    const auto fits = [&](const std::string& dialog) {
        // Read afresh for each dialog, as the box may differ with the dialog and the text size.
        const Engine::Rect outer = box->WorldRect();
        EXPECT_GE(outer.y, 0) << dialog;
        EXPECT_LE(outer.y + outer.height, scene->CanvasSize().y) << dialog;
        for (const auto* label : game->Modals().modalWindow->Object().GetComponentsInChildren<Engine::Label>()) {
            if (!label->Object().IsActiveInHierarchy() || label->text.empty())
                continue;
            const Engine::Rect rect = label->Object().WorldRect();
            const std::string what = dialog + ": " + label->Object().Name();
            // Half a unit of slack on each side absorbs rounding.
            EXPECT_TRUE(rect.x >= outer.x - 0.5f && rect.y >= outer.y - 0.5f && rect.x + rect.width <= outer.x + outer.width + 0.5f &&
                        rect.y + rect.height <= outer.y + outer.height + 0.5f)
                << what << " leaves the box";
            const auto layout = Engine::TextLayout::For(*label);
            // A line's right edge is its origin plus advance times columns: from x 100, 10 columns
            // of 20 end at 300. Checking each line catches text that spills out of a rectangle
            // which itself lies inside the box.
            for (const auto& line : layout.Lines()) {
                EXPECT_GE(line.origin.x, rect.x - 0.5f) << what;
                EXPECT_LE(line.origin.x + layout.Metrics().advance * static_cast<float>(line.columns), rect.x + rect.width + 0.5f) << what;
                EXPECT_GE(line.origin.y, rect.y - 0.5f) << what;
                EXPECT_LE(line.origin.y + layout.Metrics().lineHeight, rect.y + rect.height + 0.5f) << what;
            }
        }
    };
    // The share dialog is opened from the summary, so a short game is played first: one wrong
    // guess, then the solution.
    Do("start");
    Do("wait 1");
    const std::string password = State()["puzzle"]["solution"];
    const auto wrong = KeyloomTests::WrongGuesses(password);
    Do("type " + wrong[0]);
    Do("key Return");
    Do("type " + password);
    Do("key Return");
    RunUntilPanel("SummaryPanel");
    Do("wait 5");
    // The sizes go upwards and the largest is left set, which the check after the loop relies on.
    for (const TextSize size : {TextSize::Normal, TextSize::Large, TextSize::Larger}) {
        const std::string name(AccessibilitySettings::TextSizeName(size));
        access->SetTextSize(size);
        Do("tap ShareButton");
        Do("wait 1");
        fits(name + " share");
        Do("tap OkButton");
        Do("wait 1");
        game->Modals().ShowHelp();
        Do("wait 1");
        fits(name + " help");
        // Asked for while the help dialog is still up; nothing closes that one first.
        game->Modals().ShowAbortDialog();
        Do("wait 1");
        fits(name + " question");
        Do("tap NoButton");
        Do("wait 1");
        // Longer than the designer's message rectangle holds, at every size.
        game->Modals().ShowYesNo("Daily #367 was interrupted with 4 of 6 tries left. Go on with it? NO counts it as a loss.", "RESUME");
        Do("wait 1");
        fits(name + " long question");
        // Answers the question, so that the next round can tap ShareButton on the summary again.
        Do("tap NoButton");
        Do("wait 1");
    }
    // Guards against a setting that changes nothing, with which all the checks above could pass.
    EXPECT_GT(scene->FindObject("ModalTitle")->GetComponent<Engine::Label>()->fontSize, 60) << "the texts did grow";
}

// Upright and wide windows both appear, because the height left for the box and the room for each
// line depend on the shape.
INSTANTIATE_TEST_SUITE_P(WindowShapes, LargerTextTest,
                         ::testing::Values(WindowShape{"phone", 1080, 1920}, WindowShape{"tall_phone", 1080, 2400},
                                           WindowShape{"tablet", 1536, 2048}, WindowShape{"phone_on_its_side", 2340, 1080},
                                           WindowShape{"desktop", 1920, 1080}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
