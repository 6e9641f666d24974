// The utility components as the game scene wires them: the real scene, built from assets/ on the
// headless backend, driven by the headless driver's commands, with the desktop keys arriving as
// device events would. The platform here is a desktop, so the keyboard components stay.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/HeadlessDriver.h"
#include "app/scene/GameScene.h"
#include "app/scene/ObjectNames.h"
#include "app/support/DriverFixture.h"
#include "app/support/InProcessGame.h"
#include "engine/App/Application.h"
#include "engine/Core/Random.h"
#include "engine/Core/Scene.h"
#include "engine/Core/SceneObject.h"
#include "engine/Core/Services.h"
#include "engine/Platform/Platform.h"
#include "engine/Prefs/MemoryPreferenceStore.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "game/Statistics/StatsBarUI.h"
#include "game/Statistics/StatsPanelUI.h"
#include "game/Summary/SummaryNewCollectibleUI.h"
#include "game/Collection/GameCollection.h"
#include "game/Collection/UI/MosaicDisplayUI.h"
#include "game/Collection/UI/MosaicDisplayElementUI.h"
#include "engine/UI/GridLayoutGroup.h"
#include "engine/UI/Image.h"
#include "engine/UI/Button.h"
#include "engine/UI/PanelGroup.h"
#include "engine/UI/Label.h"
#include "engine/UI/TextLayout.h"
#include "utils/Runtime/Components/GridAutoResizer.h"
#include "game/Settings/Colors/UIColorsManager.h"
#include "game/Shell/UIManager.h"
#include "game/Terminal/TerminalPopup.h"
#include "support/Contrast.h"
#include "support/FakePlatform.h"

namespace {

using nlohmann::json;
namespace Names = Keyloom::App::ObjectNames;

// Opens every address, as a desktop does.
class DesktopPlatform final : public Engine::Testing::FakePlatform {
public:
    DesktopPlatform()
    {
        platformName = "linux";
        opens = Opens::Everything;
    }
};

class SceneWiringTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Engine::Random::Shared().Seed(7);
        run = std::make_unique<KeyloomTests::InProcessGame>(platform, store);
        scene = run->scene.get();
        game = run->game.get();
        backend = run->backend;
        driver = run->driver.get();
    }
    void TearDown() override { run.reset(); }

    // Runs one driver command and fails the test on an error report.
    void Do(const std::string& command) { run->Do(command); }
    void Tap(const std::string& name) { run->Tap(name); }
    json State() { return run->State(); }
    // A key of the physical keyboard, down and up within one frame.
    void Press(Engine::KeyCode key)
    {
        Engine::InputEvent down{Engine::InputEvent::Kind::KeyDown};
        down.key = key;
        Engine::InputEvent up = down;
        up.kind = Engine::InputEvent::Kind::KeyUp;
        backend->Inject(down);
        backend->Inject(up);
        Do("frames 1");
    }

    // A touch of the screen at a canvas position, down and up within one frame.
    void Touch(Engine::Vec2 position)
    {
        Engine::InputEvent down{Engine::InputEvent::Kind::TouchDown};
        down.position = position;
        Engine::InputEvent up = down;
        up.kind = Engine::InputEvent::Kind::TouchUp;
        backend->Inject(down);
        backend->Inject(up);
        Do("frames 1");
    }

    DesktopPlatform platform;
    Engine::MemoryPreferenceStore store;
    std::unique_ptr<KeyloomTests::InProcessGame> run;
    Engine::Scene* scene = nullptr;
    Keyloom::App::GameScene* game = nullptr;
    Engine::HeadlessBackend* backend = nullptr;
    Keyloom::App::HeadlessDriver* driver = nullptr;
};

TEST_F(SceneWiringTest, EscapeKeyAsksBeforeAbandoningOnlyDuringAGame)
{
    Do("wait 1");
    Press(Engine::KeyCode::Escape);
    Do("wait 0.5");
    EXPECT_TRUE(State()["modal"].is_null()) << "the menu has no escape button to press";

    Do("start");
    Do("wait 1");
    Press(Engine::KeyCode::Escape);
    Do("wait 0.5");
    EXPECT_EQ(State()["modalTitle"], "LEAVE");
    // A second Escape is the dialog's, not a second press of the button behind it: it answers NO.
    Press(Engine::KeyCode::Escape);
    Do("wait 0.5");
    const json state = State();
    EXPECT_TRUE(state["modal"].is_null());
    EXPECT_EQ(state["terminal"]["program"], "WordPuzzle");
}

TEST_F(SceneWiringTest, ALetterTypedUnderADialogFlashesItsFrameOnceAndGoesNowhere)
{
    Do("start");
    Do("wait 1");
    Tap(Names::EscapeButton);
    Do("wait 0.5");
    auto& frame = *scene->FindObject("ModalFrame")->GetComponent<Engine::Image>();
    const Engine::Color own = frame.color;
    const auto same = [](const Engine::Color& a, const Engine::Color& b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; };
    Press(Engine::KeyCode::E);
    EXPECT_FALSE(same(frame.color, own)) << "no sign of the key";
    EXPECT_FLOAT_EQ(frame.color.g, 1 - own.g) << "the frame's opposite colour shows in every scheme";
    Do("wait 0.3");
    EXPECT_TRUE(same(frame.color, own)) << "the flash is once, and short";
    // Closed in the middle of a flash, the frame keeps its own colour for the next dialog.
    Press(Engine::KeyCode::E);
    Press(Engine::KeyCode::Escape);
    Do("wait 1");
    EXPECT_TRUE(same(frame.color, own));
    EXPECT_EQ(State()["terminal"]["input"], "");
}

// Every screen-wide panel keeps its controls to the safe area: a notched screen with a bar along
// the bottom and a rounded corner's worth off one side moves the edges of the panel's safe part
// in, while the panel itself, with its background, still reaches the canvas's edges.
TEST_F(SceneWiringTest, ScreenWidePanelsFollowTheSafeArea)
{
    Do("frames 1");
    backend->SetWindow({1080, 1920}, {96, 0, 48, 40});
    const char* const panels[] = {"MenuPanel", "GamePanel", "SummaryPanel", "CollectionPanel", "SettingsPanel", "CreditsPanel", "ModalWindow"};
    for (const char* name : panels) {
        Engine::SceneObject* panel = scene->FindObject(name);
        ASSERT_NE(panel, nullptr) << name;
        panel->SetActive(true);
    }
    Do("frames 2");
    for (const char* name : panels) {
        EXPECT_EQ(scene->FindObject(name)->WorldRect(), (Engine::Rect{0, 0, 1080, 1920})) << name;
        const Engine::RectLayout& layout = scene->FindObject(std::string(name) + "Safe")->Layout();
        EXPECT_FLOAT_EQ(layout.anchorMin.x, 40.f / 1080) << name;
        EXPECT_FLOAT_EQ(layout.anchorMax.x, 1) << name;
        EXPECT_FLOAT_EQ(layout.anchorMin.y, 96.f / 1920) << name;
        EXPECT_FLOAT_EQ(layout.anchorMax.y, (1920.f - 48) / 1920) << name;
    }
}

// The collection browser's mosaics have square pieces that fill their width in as many columns
// as the collection has, whatever the collection's shape.
TEST_F(SceneWiringTest, MosaicPiecesAreSquareAndFillTheWidth)
{
    Do("wait 1");
    Tap(Names::CollectionButton);
    Do("wait 1");
    int checked = 0;
    for (int page = 1; page <= 6; ++page) {
        Engine::SceneObject* mosaic = scene->FindObject("CollectionPage" + std::to_string(page) + "Mosaic");
        if (!mosaic || !mosaic->IsActiveInHierarchy())
            continue;
        const auto* grid = mosaic->GetComponent<Engine::GridLayoutGroup>();
        const auto* resizer = mosaic->GetComponent<Ostrel::Utils::GridAutoResizer>();
        ASSERT_TRUE(grid && resizer);
        EXPECT_GT(resizer->columns, 1) << "the collection's width reaches the resizer";
        EXPECT_GT(grid->cellSize.x, 0);
        EXPECT_FLOAT_EQ(grid->cellSize.x, grid->cellSize.y);
        EXPECT_NEAR(grid->cellSize.x * static_cast<float>(resizer->columns), mosaic->WorldRect().width, 0.01f);
        ++checked;
    }
    EXPECT_GT(checked, 0) << "no collection page was shown";
}

// The mute switch shows the icon of the state in force, and a tap flips the stored mute with it.
TEST_F(SceneWiringTest, MuteSwitchShowsOneIconOfTheStateInForce)
{
    Do("wait 1");
    Tap(Names::SettingsButton);
    Do("wait 1");
    const auto shown = [this](const char* name) { return scene->FindObject(name)->IsActiveSelf(); };
    EXPECT_TRUE(shown("MuteIconOff"));
    EXPECT_FALSE(shown("MuteIconOn"));
    Tap(Names::MuteToggle);
    Do("frames 1");
    EXPECT_EQ(store.GetInt("IsAudioMute", -1), 1);
    EXPECT_TRUE(shown("MuteIconOn"));
    EXPECT_FALSE(shown("MuteIconOff"));
    Tap(Names::MuteToggle);
    Do("frames 1");
    EXPECT_EQ(store.GetInt("IsAudioMute", -1), 0);
    EXPECT_TRUE(shown("MuteIconOff"));
}

// A credits row opens its licence from a touch anywhere on the row, the work's name included.
TEST_F(SceneWiringTest, CreditsOpenTheLicenceFromAnywhereOnItsRow)
{
    Do("wait 1");
    Tap(Names::SettingsButton);
    Do("wait 1");
    Tap(Names::CreditsButton);
    Do("wait 1");
    const Engine::SceneObject* row = scene->FindObject("CreditsEntry1");
    ASSERT_NE(row, nullptr);
    const Engine::Rect rect = row->WorldRect();
    const Engine::Vec2 places[] = {{rect.x + 30, rect.y + 20}, {rect.x + rect.width - 4, rect.y + 4},
                                   {rect.x + rect.width / 2, rect.y + rect.height - 10}};
    for (const Engine::Vec2 place : places) {
        platform.opened.clear();
        Touch(place);
        ASSERT_EQ(platform.opened.size(), 1u) << place.x << ", " << place.y;
        EXPECT_EQ(platform.opened.front().rfind("https://", 0), 0u) << platform.opened.front();
    }
}

// Touching the version copies it; the dialog says so only when the clipboard took the text.
TEST_F(SceneWiringTest, CopyingTheVersionReportsWhatTheClipboardDid)
{
    Do("wait 1");
    Tap(Names::SettingsButton);
    Do("wait 1");
    for (const bool works : {false, true}) {
        SCOPED_TRACE(works ? "a clipboard that takes the text" : "a clipboard that refuses it");
        platform.clipboardWorks = works;
        Tap(Names::SettingsVersion);
        Do("wait 0.5");
        EXPECT_EQ(State()["modalTitle"], works ? "SUCCESS" : "FAILED");
        EXPECT_EQ(platform.clipboard.empty(), !works);
        Tap(Names::OkButton);
        Do("wait 0.5");
    }
}

// The summary's banner of a new piece stays three seconds of game time, counted again from a
// second showing, and then hides.
TEST_F(SceneWiringTest, NewPieceBannerHidesThreeSecondsAfterItsLastShowing)
{
    Do("frames 1");
    scene->FindObject("SummaryPanel")->SetActive(true);
    auto* banner = scene->FindObject("NewCollectiblePanel")->GetComponent<Keyloom::Summary::SummaryNewCollectibleUI>();
    ASSERT_NE(banner, nullptr);
    banner->Show(Keyloom::Pieces::GameCollectiblePtr{});
    Do("wait 2");
    banner->Show(Keyloom::Pieces::GameCollectiblePtr{});
    Do("wait 2.5");
    EXPECT_TRUE(banner->IsShowing()) << "the second showing starts the wait again";
    Do("wait 1");
    EXPECT_FALSE(banner->IsShowing());
    Do("wait 0.5");
    EXPECT_FALSE(banner->Object().IsActiveSelf());
}

TEST_F(SceneWiringTest, TheStatisticsBarsAreScaledToTheLargestCountAndTheLastWinIsHighlightedForItsBudgetOnly)
{
    store.SetString("TotalGamesByOutcome", R"({"Solved":9,"MaxTriesReached":1})");
    store.SetString("TotalGamesWonByTriesByDifficulty", R"({"6":{"2":3,"4":6},"5":{"1":4}})");
    store.SetInt("LastWonGameTries", 2);
    store.SetInt("LastWonGameMaxTries", 6);
    Do("frames 2");
    Tap(Names::StatsButton);
    Do("wait 1");
    const auto* panel = scene->FindComponent<Keyloom::Statistics::StatsPanelUI>();
    ASSERT_NE(panel, nullptr);
    const auto& bars = panel->Bars();
    ASSERT_EQ(bars.size(), 6u) << "one bar per try of the budget in force";
    const float minimum = Keyloom::Statistics::StatsBarUI::minimumLength;
    const float lengths[] = {minimum, minimum + (1 - minimum) * 0.5f, minimum, 1, minimum, minimum};
    for (std::size_t i = 0; i < bars.size(); ++i) {
        SCOPED_TRACE("bar " + std::to_string(i + 1));
        EXPECT_NEAR(bars[i]->Length(), lengths[i], 1e-4);
        EXPECT_EQ(bars[i]->IsHighlighted(), i == 1);
    }

    // A last win with another budget highlights nothing of this one.
    store.SetInt("LastWonGameMaxTries", 5);
    store.SetInt("LastWonGameTries", 1);
    Tap(Names::StatsCloseButton);
    Do("wait 1");
    Tap(Names::StatsButton);
    Do("wait 1");
    for (const auto& bar : panel->Bars())
        EXPECT_FALSE(bar->IsHighlighted());
}

// The colour of the topmost picture of `root` under the middle of `over`, drawn before it: what
// the text of `over` is painted on.
Engine::Color ColorBehind(const Engine::SceneObject& root, const Engine::SceneObject& over)
{
    const Engine::Rect rect = over.WorldRect();
    const Engine::Vec2 middle{rect.x + rect.width / 2, rect.y + rect.height / 2};
    Engine::Color behind{0, 0, 0, 0};
    for (const auto* image : root.GetComponentsInChildren<Engine::Image>())
        if (&image->Object() != &over && image->Object().WorldRect().Contains(middle))
            behind = image->color;
    return behind;
}

// The banner's title and message read on what is behind them, in every scheme, for a refused
// guess and for both endings.
TEST_F(SceneWiringTest, BannerTextsReadOnTheirBoxInEveryScheme)
{
    Do("start");
    Do("wait 1");
    Do("type qzxjv");
    Do("key Return");
    ASSERT_EQ(State()["popup"]["text"], "Proposed solution is not a word");
    auto& popup = game->Popup();
    auto* colors = game->UI().Colors();
    ASSERT_TRUE(colors && popup.bodyText && popup.titleText);
    ASSERT_FALSE(colors->ColorSchemeOptions.empty());
    const std::function<void()> banners[] = {[&] { popup.ShowError("Proposed solution is not a word"); },
                                             [&] { popup.ShowAccessDenied(); }, [&] { popup.ShowAccessGranted(); }};
    for (const auto& option : colors->ColorSchemeOptions) {
        colors->Set(option);
        for (const auto& show : banners) {
            show();
            Do("frames 1");
            const Engine::Label& body = *popup.bodyText;
            const Engine::Label& title = *popup.titleText;
            EXPECT_GE(KeyloomTests::Contrast(body.color, ColorBehind(popup.Object(), body.Object())), 4.5)
                << option->Name << ": " << body.text;
            EXPECT_GE(KeyloomTests::Contrast(title.color, ColorBehind(popup.Object(), title.Object())), 4.5)
                << option->Name << ": " << title.text;
        }
    }
}

// A won game that unlocks a piece shows the summary's banner for three seconds, which then hides;
// the summary of the next game, lost, shows none.
TEST_F(SceneWiringTest, NewPieceBannerOfAWinHidesAndALostGameShowsNone)
{
    Engine::SceneObject* bannerObject = scene->FindObject("NewCollectiblePanel");
    ASSERT_NE(bannerObject, nullptr);
    auto* banner = bannerObject->GetComponent<Keyloom::Summary::SummaryNewCollectibleUI>();
    ASSERT_NE(banner, nullptr);
    // Plays one game, won at the first try or lost, and runs frames up to its summary.
    const auto play = [this](bool win) {
        Do("start");
        const std::string password = State()["puzzle"]["solution"].get<std::string>();
        for (const auto& guess : win ? std::vector<std::string>{password} : KeyloomTests::WrongGuesses(password)) {
            Do("type " + guess);
            Do("key Return");
        }
        for (int frame = 0; frame < 1500 && game->UI().CurrentPanel() != "SummaryPanel"; ++frame)
            Do("frames 1");
        ASSERT_EQ(game->UI().CurrentPanel(), "SummaryPanel");
    };
    Do("wait 1");
    for (int won = 0; won < 12 && !bannerObject->IsActiveInHierarchy(); ++won)
        play(true);
    ASSERT_TRUE(banner->IsShowing()) << "no game unlocked a piece";
    Do("wait 2.9");
    EXPECT_TRUE(banner->IsShowing());
    Do("wait 0.5");
    EXPECT_FALSE(banner->IsShowing()) << "three seconds are up";
    EXPECT_FALSE(bannerObject->IsActiveSelf());

    play(false);
    EXPECT_FALSE(bannerObject->IsActiveInHierarchy()) << "a lost game unlocks nothing";
}

// A mosaic's pieces fit its rectangle in both directions, square, the grid centred, whatever
// the collection's shape: a collection taller than wide no longer runs off the screen.
TEST_F(SceneWiringTest, MosaicPiecesFitTheirRectangleInBothDirections)
{
    Do("frames 1");
    scene->FindObject("SummaryPanel")->SetActive(true);
    Engine::SceneObject* mosaic = scene->FindObject("NewCollectibleMosaic");
    ASSERT_NE(mosaic, nullptr);
    mosaic->Parent()->SetActive(true);
    auto* display = mosaic->GetComponent<Keyloom::Collection::UI::MosaicDisplayUI>();
    ASSERT_NE(display, nullptr);
    for (const Keyloom::Pieces::CollectionGridSize size :
         {Keyloom::Pieces::CollectionGridSize{1, 6}, {6, 1}, {4, 3}, {2, 5}, {3, 3}}) {
        SCOPED_TRACE(testing::Message() << size.x << " x " << size.y);
        std::vector<Keyloom::Collection::GameCollection::CollectibleData> pieces;
        for (int i = 0; i < size.x * size.y; ++i)
            pieces.push_back({"piece" + std::to_string(i), "collections/circuits/relay.png"});
        const auto collection = Keyloom::Collection::GameCollection::Create(pieces, "Shape", "", size);
        display->ShowFull(*collection);
        Do("frames 2");
        const Engine::Rect box = mosaic->WorldRect();
        const auto elements = display->Elements();
        ASSERT_EQ(elements.size(), pieces.size());
        float left = box.x + box.width, top = box.y + box.height, right = box.x, bottom = box.y;
        for (const auto* element : elements) {
            const Engine::Rect piece = element->Object().WorldRect();
            EXPECT_GT(piece.width, 0);
            EXPECT_FLOAT_EQ(piece.width, piece.height) << "square";
            left = std::min(left, piece.x);
            top = std::min(top, piece.y);
            right = std::max(right, piece.x + piece.width);
            bottom = std::max(bottom, piece.y + piece.height);
        }
        EXPECT_GE(left, box.x - 0.01f);
        EXPECT_GE(top, box.y - 0.01f);
        EXPECT_LE(right, box.x + box.width + 0.01f);
        EXPECT_LE(bottom, box.y + box.height + 0.01f);
        EXPECT_NEAR(left - box.x, box.x + box.width - right, 0.5f) << "centred across";
        EXPECT_NEAR(top - box.y, box.y + box.height - bottom, 0.5f) << "centred down";
        EXPECT_TRUE(std::abs(right - left - box.width) < 0.5f || std::abs(bottom - top - box.height) < 0.5f)
            << "one side filled";
    }
}

// PREV and NEXT of the collection browser look disabled (dimmed) where they take no touches, in
// every scheme.
TEST_F(SceneWiringTest, DisabledBrowserButtonsAreDimmedInEveryScheme)
{
    Do("wait 1");
    Tap(Names::CollectionButton);
    Do("wait 1");
    Engine::SceneObject* prev = scene->FindObject("PrevButton");
    Engine::SceneObject* next = scene->FindObject("NextPageButton");
    ASSERT_TRUE(prev && next);
    const auto opacity = [](const Engine::SceneObject& object) { return Engine::PanelGroup::EffectiveAlpha(object); };
    auto* colors = game->UI().Colors();
    ASSERT_NE(colors, nullptr);
    for (const auto& option : colors->ColorSchemeOptions) {
        SCOPED_TRACE(option->Name);
        colors->Set(option);
        Do("frames 1");
        ASSERT_FALSE(prev->GetComponent<Engine::Button>()->interactable) << "the first page has no previous one";
        EXPECT_LE(opacity(*prev), 0.5f * opacity(*next));
        EXPECT_GT(opacity(*next), 0.9f);
    }
    Tap(Names::NextPageButton);
    Do("wait 1");
    EXPECT_GT(opacity(*prev), 0.9f) << "enabled again on the second page";
}

}  // namespace
