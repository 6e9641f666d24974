// The screens around the terminal: the main menu, the game screen's buttons, the summary with its
// banner and rating panel, the collection browser, the settings, the statistics, the credits, the
// new-version banner and the modal window, one build function each. Part of GameScene; the
// terminal and the keyboard are built in GameScene.cpp.
//
// The canvas is 1080 units wide in portrait and as tall as the window's shape asks (at least
// 1440), or 1080 tall and wider in landscape. Every rectangle here is anchored to the edge it
// belongs to (the top bar to the top, the bottom sheets to the bottom, right-hand buttons to the
// right), so a portrait canvas of any height keeps the terminal in the middle; the designer
// layout (assets/ui/Layout.json) rearranges the screens for landscape and may move anything. The
// rectangles below are the built-in layout that a missing or broken layout file leaves in force.
// Controls sit in each panel's safe part (LeanSafeArea), out of notches and rounded corners, while
// the backgrounds stay on the panel itself and reach the canvas's edges.

#include "app/scene/GameScene.h"

#include "app/scene/AccessibilityScreen.h"
#include "app/scene/ObjectNames.h"
#include "app/scene/ScreenMeasures.h"
#include "app/scene/ShellDesign.h"
#include "app/scene/WidgetFactory.h"
#include "engine/Audio/AudioSource.h"
#include "engine/Core/Scene.h"
#include "engine/UI/Animator.h"
#include "engine/UI/Button.h"
#include "engine/UI/FocusScope.h"
#include "engine/UI/GridLayoutGroup.h"
#include "engine/UI/Image.h"
#include "engine/UI/LinearLayoutGroup.h"
#include "engine/UI/PanelGroup.h"
#include "engine/UI/ScrollButton.h"
#include "engine/UI/Scroller.h"
#include "engine/UI/Toggle.h"
#include "game/Audio/AudioManager.h"
#include "game/Collection/UI/Cell.h"
#include "game/Collection/UI/CollectionPanelUI.h"
#include "game/Collection/UI/CollectionSetUI.h"
#include "game/Collection/UI/MosaicAudioPlayer.h"
#include "game/Collection/UI/MosaicDisplayElementUI.h"
#include "game/Collection/UI/MosaicDisplayUI.h"
#include "game/Collection/UI/PieceDetailUI.h"
#include "game/Collection/UI/ScrollView.h"
#include "game/Collection/UI/ScrollViewController.h"
#include "game/Settings/Colors/ColorListenerUI.h"
#include "game/Settings/Colors/UIColorsManager.h"
#include "game/Shell/CopyToClipboard.h"
#include "game/Common/UI/FrameRateSetter.h"
#include "game/Shell/GamePanelUI.h"
#include "game/Shell/MenuControllerUI.h"
#include "game/Shell/SavingProblemNotice.h"
#include "game/Common/UI/NameTextUI.h"
#include "game/Shell/UIManager.h"
#include "game/Settings/TextScaleUI.h"
#include "game/Common/UI/UIPanel.h"
#include "game/Common/UI/VersionTextUI.h"
#include "game/Credits/CreditsEntryUI.h"
#include "game/Daily/ArchivePanelUI.h"
#include "game/Daily/DailyArchive.h"
#include "game/Daily/DailyButtonUI.h"
#include "game/Daily/DailyManager.h"
#include "game/Collection/CollectionManager.h"
#include "game/Config/RemoteConfigManager.h"
#include "game/Keyboard/KeyboardWriter.h"
#include "game/Terminal/Terminal.h"
#include "game/Statistics/StatisticsManager.h"
#include "game/Credits/CreditsManager.h"
#include "game/Credits/CreditsPanelUI.h"
#include "game/Feedback/FeedbackManager.h"
#include "game/Resume/SavedGameManager.h"
#include "game/Session/GameSession.h"
#include "game/Feedback/PuzzleFeedbackPanelUI.h"
#include "game/Keyboard/Keyboard.h"
#include "game/Keyboard/KeyboardDesign.h"
#include "game/Keyboard/KeyboardHider.h"
#include "game/Keyboard/KeyboardKeyUI.h"
#include "game/Keyboard/TerminalKeyboardResizerUI.h"
#include "game/Modal/ExampleWordKeyStatusSetterUI.h"
#include "game/Modal/HelpLegendUI.h"
#include "game/Modal/ModalTextFlowUI.h"
#include "game/Modal/ModalButton.h"
#include "game/Modal/ModalWindow.h"
#include "game/Modal/ModalWindowManager.h"
#include "game/PlayFab/PlayFabManager.h"
#include "game/Settings/AccessibilitySettings.h"
#include "game/Settings/ColorSchemeOptionUI.h"
#include "game/Settings/HardModeToggleUI.h"
#include "game/PlayFab/PlayFabIDTextUI.h"
#include "game/Settings/MuteButtonUI.h"
#include "game/Settings/SettingsPanelUI.h"
#include "game/Settings/ToggleGroupUI.h"
#include "game/Statistics/StatisticsManager.h"
#include "game/Statistics/StatsBarUI.h"
#include "game/Statistics/StatsPanelUI.h"
#include "game/Summary/SummaryNewCollectibleUI.h"
#include "game/Summary/SummaryPanelUI.h"
#include "game/Summary/SummaryResultUI.h"
#include "game/Terminal/Terminal.h"
#include "game/Version/NewVersionAvailableUI.h"
#include "game/Version/VersionManager.h"
#include "utils/Runtime/Components/DelayedEventInvoker.h"
#include "utils/Runtime/Components/FittingGridLayout.h"
#include "utils/Runtime/Components/GridAutoResizer.h"
#include "utils/Runtime/Components/KeyboardButton.h"
#include "utils/Runtime/Components/LeanSafeArea.h"
#include "utils/Runtime/Components/RichTextHyperlink.h"
#include "utils/Runtime/Components/ToggleButton.h"

namespace Keyloom::App {

namespace {

using Engine::RectLayout;
using Engine::TextAlignment;
using Engine::Vec2;
namespace Names = ObjectNames;

using ScreenMeasures::BottomArea;
using ScreenMeasures::Bleed;
using ScreenMeasures::ButtonHeight;
using ScreenMeasures::Gap;
using ScreenMeasures::TopBar;
// Below the top bar: where a full-screen panel's content starts.
constexpr float ContentTop = TopBar + 30;

// A fixed-size rectangle whose top-left corner is at (x, y) of the parent's top-left corner.
RectLayout Box(float x, float y, float width, float height)
{
    return RectLayout{{0, 0}, {0, 0}, {0, 0}, {x, y}, {width, height}};
}

// A fixed-size rectangle whose top-right corner is `x` left of the parent's right edge, `y` down.
RectLayout BoxRight(float x, float y, float width, float height)
{
    return RectLayout{{1, 0}, {1, 0}, {1, 0}, {-x, y}, {width, height}};
}

// The full width of the parent, `height` tall, its top at `y`.
RectLayout Row(float y, float height, float inset = 0)
{
    return RectLayout{{0, 0}, {1, 0}, {0.5f, 0}, {0, y}, {-2 * inset, height}};
}

// The part from `from` to `to` (fractions) of the parent's width, less `left` and `right`, `height`
// tall, its top at `y`.
RectLayout Span(float from, float to, float y, float height, float left, float right)
{
    return RectLayout{{from, 0}, {to, 0}, {0, 0}, {left, y}, {-(left + right), height}};
}

// As Span, its bottom `y` above the parent's bottom edge.
RectLayout SpanBottom(float from, float to, float y, float height, float left, float right)
{
    return RectLayout{{from, 1}, {to, 1}, {0, 1}, {left, -y}, {-(left + right), height}};
}

// The bottom area of the canvas, where the keyboard also sits.
RectLayout BottomAreaLayout()
{
    return RectLayout{{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, BottomArea}};
}

Engine::Animator& AddAnimator(Engine::SceneObject& object, const ShellDesign& design, std::initializer_list<const char*> states)
{
    auto& animator = object.AddComponent<Engine::Animator>();
    for (const char* state : states)
        animator.states.push_back({state, design.Clip(state), 1});
    return animator;
}

// What every screen's build function works with.
struct Shell {
    WidgetFactory ui;
    std::shared_ptr<const ShellDesign> design;
    Engine::SceneObject& root;
    Engine::SceneObject& managers;
    // What the screens are handed: the way between them, the dialogs, the writer that types the
    // buttons' commands, the prompt that takes typed ones, and the game.
    Keyloom::Shell::UIManager& navigator;
    Modal::ModalWindowManager& dialogs;
    Keyloom::Keyboard::KeyboardWriter& writer;
    Keyloom::Terminal::Terminal& terminal;
    Keyloom::Session::GameSession& session;
};

// A screen-wide panel of the shell: the panel covers the canvas (its background goes there), its
// safe part keeps to what notches and rounded corners leave free (its controls go there).
struct SafePanel {
    Engine::SceneObject& panel;
    Engine::SceneObject& safe;

    SafePanel(const Shell& shell, const std::string& name)
        : panel(shell.ui.Panel(name, &shell.root, RectLayout::Stretch())),
          safe(shell.ui.Moving(name + "Safe", &panel, RectLayout::Stretch()))
    {
        safe.AddComponent<Ostrel::Utils::LeanSafeArea>();
    }

    // A fill of the whole panel, edge to edge, drawn behind the safe part.
    void Backdrop(const Shell& shell, const std::string& name, float alpha) const
    {
        shell.ui.Fill(panel, name, RectLayout::Stretch(), Tint::Secondary, alpha, true).Object().SetSiblingIndex(0);
    }
};

// The top bar of a full-screen panel: its title on the left, its back button on the right, a line
// below. Returns the button.
Engine::Button& TopBarOf(const Shell& shell, const SafePanel& screen, const std::string& prefix, const char* title, const char* buttonName,
                         const char* caption)
{
    const WidgetFactory& ui = shell.ui;
    screen.Backdrop(shell, prefix + "Background", 1);
    ui.Text(screen.safe, prefix + "Title", title, 56, TextAlignment::Left, Box(Gap * 2, 30, 600, 100));
    Engine::Button& button = ui.Button(screen.safe, buttonName, caption, BoxRight(Gap, 10, 280, ButtonHeight), ButtonStyle::Outline).button;
    ui.Fill(screen.safe, prefix + "TopLine", Row(TopBar, 6), Tint::Primary);
    return button;
}

// Pieces of the browser's pages carry their names and are buttons; the banner's are pictures only.
enum class PieceNames { Hidden, Shown };

Collection::UI::MosaicDisplayUI& BuildMosaic(WidgetFactory ui, Engine::SceneObject& parent, const std::string& name,
                                             const Engine::RectLayout& layout, const std::shared_ptr<const ShellDesign>& design,
                                             PieceNames names = PieceNames::Hidden)
{
    auto& object = ui.Object(name, &parent, layout);
    auto& grid = object.AddComponent<Engine::GridLayoutGroup>();
    grid.childAlignment = {0.5f, 0.5f};
    auto& resizer = object.AddComponent<Ostrel::Utils::GridAutoResizer>();
    resizer.matchedRect = &object;
    resizer.gridLayout = &grid;
    auto& display = object.AddComponent<Collection::UI::MosaicDisplayUI>();
    display.gridLayout = &grid;
    display.gridResizer = &resizer;
    display.elementTemplate = [ui, design, names](Engine::SceneObject& gridObject) -> Collection::UI::MosaicDisplayElementUI& {
        auto& piece = ui.Object("MosaicPiece", &gridObject, RectLayout::Stretch());
        // The covered look: a faint tile with a question mark, under the picture that fades in.
        ui.Fill(piece, "MosaicPieceCover", RectLayout::Stretch(3, 3, 3, 3), Tint::Primary, 0.16f);
        ui.Text(piece, "MosaicPieceMark", "?", 56, TextAlignment::Center, RectLayout::Stretch(), Tint::Primary);
        auto& look = ui.Moving("MosaicPieceLook", &piece, RectLayout::Stretch());
        auto& animator = AddAnimator(look, *design, {"Covered", "Unlock", "UnlockInstantly"});
        animator.transitions.push_back({"", "Unlock", "Unlock", "", true});
        animator.transitions.push_back({"", "UnlockInstantly", "UnlockInstantly", "", true});
        auto& image = look.AddComponent<Engine::Image>();
        image.raycastTarget = false;
        auto& element = piece.AddComponent<Collection::UI::MosaicDisplayElementUI>();
        element.animator = &animator;
        element.image = &image;
        if (names == PieceNames::Shown) {
            // On a band of the background, so the name reads on any picture.
            ui.Fill(piece, "MosaicPieceNameBand", Tint::Secondary, 0.8f);
            element.nameText = &ui.Text(piece, "MosaicPieceName");
            element.button = &piece.AddComponent<Engine::Button>();
        }
        return element;
    };
    return display;
}

// Name and version in the top bar, the commands in the bottom area.
Common::UI::UIPanel& BuildMenu(const Shell& shell)
{
    const WidgetFactory& ui = shell.ui;
    SafePanel screen(shell, Names::MenuPanel);
    auto& menu = screen.panel.AddComponent<Common::UI::UIPanel>();
    ui.Text(screen.safe, "ProductName", "", 64, TextAlignment::Left, Box(Gap * 2, 40, 600, 90)).Object().AddComponent<Common::UI::NameTextUI>();
    ui.Text(screen.safe, "VersionText", "", 40, TextAlignment::Right, BoxRight(Gap * 2, 40, 400, 90))
        .Object()
        .AddComponent<Common::UI::VersionTextUI>();
    auto& area = ui.Object(Names::MenuArea, &screen.safe, BottomAreaLayout());
    ui.Fill(area, "MenuBackground", RectLayout::Stretch(0, 0, 0, -Bleed), Tint::Secondary, 1, true);
    ui.Fill(area, "MenuTopLine", Row(0, 6), Tint::Primary);
    auto& list = ui.Object("MenuButtons", &area, RectLayout::Stretch(Gap * 2, 34, Gap * 2, 30));
    auto& column = list.AddComponent<Engine::LinearLayoutGroup>();
    column.spacing = 12;
    auto& controller = screen.panel.AddComponent<Keyloom::Shell::MenuControllerUI>();
    controller.ui = &shell.navigator;
    controller.terminal = &shell.terminal;
    controller.keyboardWriter = &shell.writer;
    controller.session = &shell.session;
    const auto add = [&](Engine::SceneObject& parent, const char* name, const char* caption, ButtonStyle style,
                         float fontSize) -> WidgetFactory::ButtonParts {
        return ui.Button(parent, name, caption, RectLayout{{0, 0}, {0, 0}, {0.5f, 0.5f}, {0, 0}, {0, 136}}, style, fontSize);
    };
    // Two commands share a row below the two games.
    const auto pair = [&](const char* name) -> Engine::SceneObject& {
        auto& row = ui.Object(name, &list, RectLayout{{0, 0}, {0, 0}, {0.5f, 0.5f}, {0, 0}, {0, 136}});
        auto& across = row.AddComponent<Engine::LinearLayoutGroup>();
        across.direction = Engine::LinearLayoutGroup::Direction::Horizontal;
        across.spacing = 12;
        return row;
    };
    controller.playButton = &add(list, Names::PlayButton, "> PLAY", ButtonStyle::Filled, 56).button;
    auto dailyParts = add(list, Names::DailyButton, "> DAILY", ButtonStyle::Outline, 48);
    controller.dailyButton = &dailyParts.button;
    auto& dailyCaption = dailyParts.button.Object().AddComponent<Daily::DailyButtonUI>();
    dailyCaption.caption = &dailyParts.caption;
    dailyCaption.daily = shell.managers.GetComponentInChildren<Daily::DailyManager>(true);
    const Engine::Handle<Resume::SavedGameManager> saved = shell.managers.GetComponentInChildren<Resume::SavedGameManager>(true);
    dailyCaption.offersDaily = [saved](std::int32_t day) { return saved && saved->OffersDaily(day); };
    auto& firstPair = pair("MenuRowCollectionStats");
    controller.collectionButton = &add(firstPair, Names::CollectionButton, "> COLLECTION", ButtonStyle::Outline, 52).button;
    controller.statsButton = &add(firstPair, Names::StatsButton, "> STATS", ButtonStyle::Outline, 52).button;
    auto& secondPair = pair("MenuRowSettingsHelp");
    controller.settingsButton = &add(secondPair, Names::SettingsButton, "> SETTINGS", ButtonStyle::Outline, 52).button;
    controller.helpButton = &add(secondPair, Names::HelpButton, "> HELP", ButtonStyle::Outline, 52).button;
    return menu;
}

// Between the two buttons of a top bar, where a daily's name shows.
RectLayout DailyNamePlace() { return RectLayout{{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 10}, {420, ButtonHeight}}; }

// Help and escape in the top bar; the keyboard has the bottom area.
Keyloom::Shell::GamePanelUI& BuildGameScreen(const Shell& shell)
{
    const WidgetFactory& ui = shell.ui;
    SafePanel screen(shell, Names::GamePanel);
    auto& gamePanel = screen.panel.AddComponent<Keyloom::Shell::GamePanelUI>();
    gamePanel.dialogs = &shell.dialogs;
    gamePanel.helpButton =
        &ui.Button(screen.safe, Names::GameHelpButton, "? HELP", Box(Gap, 10, 330, ButtonHeight), ButtonStyle::Outline, 48).button;
    auto& escape = ui.Button(screen.safe, Names::EscapeButton, "ESC", BoxRight(Gap, 10, 250, ButtonHeight), ButtonStyle::Outline, 48).button;
    // The desktop's Escape key is the same button: it asks before abandoning, as the tap does.
    escape.Object().AddComponent<Ostrel::Utils::KeyboardButton>().boundKey = Engine::KeyCode::Escape;
    gamePanel.escapeButton = &escape;
    gamePanel.dailyText = &ui.Text(screen.safe, "GameDailyName", "", 44, TextAlignment::Center, DailyNamePlace());
    gamePanel.session = &shell.session;
    gamePanel.daily = shell.managers.GetComponentInChildren<Daily::DailyManager>(true);
    return gamePanel;
}

// The banner of a new piece, over the terminal: the piece's collection with the piece animated in.
Summary::SummaryNewCollectibleUI& BuildNewCollectibleBanner(const Shell& shell, Engine::SceneObject& parent)
{
    const WidgetFactory& ui = shell.ui;
    auto& bannerObject = ui.Panel(Names::NewCollectiblePanel, &parent, RectLayout::Stretch(60, TopBar + 20, 60, BottomArea + 20));
    auto& banner = bannerObject.AddComponent<Summary::SummaryNewCollectibleUI>();
    // The banner's wait belongs to it: hiding the summary drops a pending hide with it.
    auto& hideTimer = bannerObject.AddComponent<Ostrel::Utils::DelayedEventInvoker>();
    hideTimer.delay = Summary::SummaryNewCollectibleUI::ShownSeconds;
    hideTimer.onInvoke.AddListener(banner, [&banner] { banner.Hide(0.3f); });
    banner.hideTimer = &hideTimer;
    // The terminal's lines must not peek out beside the card: an opaque backdrop reaches its edges.
    ui.Fill(bannerObject, "NewCollectibleBackdrop", RectLayout::Stretch(-60, -20, -60, -20), Tint::Secondary);
    ui.Fill(bannerObject, "NewCollectibleFrame", RectLayout::Stretch(), Tint::Primary);
    ui.Fill(bannerObject, "NewCollectibleBackground", RectLayout::Stretch(6, 6, 6, 6), Tint::Secondary, 1, true);
    ui.Text(bannerObject, "NewCollectibleTitle", "NEW DATA ACQUIRED", 48, TextAlignment::Center, Row(30, 70));
    auto& set = bannerObject.AddComponent<Collection::CollectionSetUI>();
    set.collectionNameText = &ui.Text(bannerObject, "NewCollectibleCollection", "", 56, TextAlignment::Center, Row(110, 80));
    set.collectionStatusText = &ui.Text(bannerObject, "NewCollectibleStatus", "", 40, TextAlignment::Center,
                                        RectLayout{{0, 1}, {1, 1}, {0.5f, 1}, {0, -24}, {0, 60}});
    banner.collectionSetUI = &set;
    // The pieces stay square in whatever height the banner has.
    set.mosaicDisplay = &BuildMosaic(ui, bannerObject, "NewCollectibleMosaic", RectLayout::Stretch(40, 210, 40, 100), shell.design);
    auto& player = bannerObject.AddComponent<Collection::MosaicAudioPlayer>();
    player.audioSource = &bannerObject.AddComponent<Engine::AudioSource>();
    player.newCollectibleSound = shell.design->newCollectibleSound;
    set.mosaicAudioPlayer = &player;
    return banner;
}

// This game's tries, the streak and a small distribution, between the outcome and the buttons;
// built from data alone (Layout.json, Screens.json).
Summary::SummaryResultUI& BuildSummaryResult(const Shell& shell, Engine::SceneObject& area)
{
    const WidgetFactory& ui = shell.ui;
    auto& box = ui.Object("SummaryResult", &area);
    auto& result = box.AddComponent<Summary::SummaryResultUI>();
    result.triesText = &ui.Text(box, "SummaryTries");
    result.streakText = &ui.Text(box, "SummaryStreak");
    auto& bars = ui.Object("SummaryBars", &box);
    auto& row = bars.AddComponent<Engine::LinearLayoutGroup>();
    row.direction = Engine::LinearLayoutGroup::Direction::Horizontal;
    row.expand = true;
    result.barContainer = &bars;
    int barNumber = 0;
    result.barTemplate = [ui, barNumber](Engine::SceneObject& parent) mutable -> Statistics::StatsBarUI& {
        // The row places the columns; each column's parts come from the layout.
        auto& column = ui.Moving("SummaryBar" + std::to_string(++barNumber), &parent, RectLayout::Stretch());
        auto& bar = column.AddComponent<Statistics::StatsBarUI>();
        bar.vertical = true;
        auto& barArea = ui.Object("SummaryBarArea", &column);
        auto& fill = ui.Moving("SummaryBarFill", &barArea, RectLayout::Stretch());
        bar.bar = &fill;
        auto& normal = ui.Fill(fill, "SummaryBarNormal", Tint::Primary, 0.3f);
        normal.Object().GetComponent<Settings::Colors::ColorListenerUI>()->highContrastAlpha = 0.18f;
        bar.normalCount = &ui.Text(normal.Object(), "SummaryBarCount");
        auto& highlight = ui.Fill(fill, "SummaryBarHighlight", Tint::Primary).Object();
        bar.highlightCount = &ui.Text(highlight, "SummaryBarHighlightCount");
        bar.normalLook = &normal.Object();
        bar.highlightLook = &highlight;
        highlight.SetActive(false);
        // After the bar, so that where a text terminal's rows are too few for both the number
        // stays in sight over the bar's foot.
        bar.triesText = &ui.Text(column, "SummaryBarTries");
        return bar;
    };
    result.statistics = shell.managers.GetComponentInChildren<Statistics::StatisticsManager>(true);
    result.daily = shell.managers.GetComponentInChildren<Daily::DailyManager>(true);
    return result;
}

// Outcome, password and the two buttons in the bottom area; the rating panel slides up from below
// it; the result's two extras in the top bar.
Summary::SummaryPanelUI& BuildSummary(const Shell& shell)
{
    const WidgetFactory& ui = shell.ui;
    SafePanel screen(shell, Names::SummaryPanel);
    auto& summary = screen.panel.AddComponent<Summary::SummaryPanelUI>();
    summary.keyboardWriter = &shell.writer;
    summary.dialogs = &shell.dialogs;
    summary.screens = &shell.navigator;
    summary.session = &shell.session;
    auto& area = ui.Object(Names::SummaryArea, &screen.safe, BottomAreaLayout());
    ui.Fill(area, "SummaryBackground", RectLayout::Stretch(0, 0, 0, -Bleed), Tint::Secondary, 1, true);
    ui.Fill(area, "SummaryTopLine", Row(0, 6), Tint::Primary);
    summary.titleText = &ui.Text(area, "SummaryTitle", "", 60, TextAlignment::Left, Span(0, 0.6f, 24, 170, Gap * 2, 0));
    ui.Text(area, "SummaryPasswordCaption", "PASSWORD", 36, TextAlignment::Right, BoxRight(Gap * 2, 40, 390, 50));
    summary.solutionText = &ui.Text(area, "SummarySolution", "", 72, TextAlignment::Right, BoxRight(Gap * 2, 96, 390, 100));
    summary.resultUI = &BuildSummaryResult(shell, area);
    auto next = ui.Button(area, Names::NextButton, "NEXT", Span(0, 0.58f, 220, ButtonHeight, Gap * 2, 10), ButtonStyle::Filled, 60);
    summary.tryAgainButton = &next.button;
    summary.tryAgainButtonText = &next.caption;
    summary.quitButton =
        &ui.Button(area, Names::QuitButton, "MENU", Span(0.58f, 1, 220, ButtonHeight, 10, Gap * 2), ButtonStyle::Outline, 56).button;
    summary.shareButton = &ui.Button(screen.safe, Names::ShareButton, "SHARE", Box(Gap, 10, 330, ButtonHeight), ButtonStyle::Outline, 48).button;
    summary.statsButton =
        &ui.Button(screen.safe, Names::SummaryStatsButton, "STATS", BoxRight(Gap, 10, 330, ButtonHeight), ButtonStyle::Outline, 48).button;
    // The top bar has a third button after a daily: the name goes at the head of the terminal.
    summary.dailyText =
        &ui.Text(screen.safe, "SummaryDailyName", "", 44, TextAlignment::Center, RectLayout{{0, 0}, {1, 0}, {0.5f, 0}, {0, TopBar + 16}, {-Gap * 4, 64}});
    summary.archiveButton = &ui.Button(screen.safe, Names::ArchiveButton, ButtonStyle::Outline).button;

    // The rating panel's shown place is the lower part of the bottom area; it slides, so its
    // rectangle is its own.
    auto& rating = ui.Moving(Names::FeedbackPanel, &area, RectLayout{{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 270}});
    ui.Fill(rating, "FeedbackBackground", RectLayout::Stretch(0, 0, 0, -Bleed), Tint::Secondary, 1, true);
    ui.Text(rating, "FeedbackCaption", "RATE THIS PASSWORD", 40, TextAlignment::Left, Span(0, 1, 16, 60, Gap * 2, Gap * 2));
    auto& panel = rating.AddComponent<Feedback::PuzzleFeedbackPanelUI>();
    panel.ratings = shell.managers.GetComponentInChildren<Feedback::FeedbackManager>(true);
    const float third = 1.f / 3;
    panel.positiveButton = &ui.Button(rating, Names::PositiveButton, "GOOD", Span(0, third, 96, ButtonHeight, Gap * 2, 10), ButtonStyle::Outline).button;
    panel.neutralButton = &ui.Button(rating, Names::NeutralButton, "OK", Span(third, 2 * third, 96, ButtonHeight, 10, 10), ButtonStyle::Outline).button;
    panel.negativeButton = &ui.Button(rating, Names::NegativeButton, "BAD", Span(2 * third, 1, 96, ButtonHeight, 10, Gap * 2), ButtonStyle::Outline).button;

    summary.newCollectibleUI = &BuildNewCollectibleBanner(shell, screen.safe);
    return summary;
}

// One piece large, over the browser; built from data alone (Layout.json, Screens.json).
Collection::UI::PieceDetailUI& BuildPieceDetail(const Shell& shell, Engine::SceneObject& parent)
{
    const WidgetFactory& ui = shell.ui;
    auto& panelObject = ui.Panel(Names::PieceDetailPanel, &parent, RectLayout::Stretch());
    auto& detail = panelObject.AddComponent<Collection::UI::PieceDetailUI>();
    ui.Fill(panelObject, "PieceDetailBackground", Tint::Secondary).raycastTarget = true;
    ui.Text(panelObject, "PieceDetailTitle");
    detail.closeButton = &ui.Button(panelObject, Names::PieceDetailCloseButton, ButtonStyle::Outline).button;
    ui.Fill(panelObject, "PieceDetailTopLine", Tint::Primary);
    auto& frame = ui.Object("PieceDetailFrame", &panelObject);
    ui.Fill(frame, "PieceDetailFrameFill", Tint::Primary, 0.10f);
    detail.coverText = &ui.Text(frame, "PieceDetailCover");
    auto& picture = ui.Fill(frame, "PieceDetailPicture", Tint::None);
    picture.preserveAspect = true;
    picture.color = Engine::Color{1, 1, 1, 1};
    detail.picture = &picture;
    detail.nameText = &ui.Text(panelObject, "PieceDetailName");
    detail.collectionText = &ui.Text(panelObject, "PieceDetailCollection");
    detail.wonText = &ui.Text(panelObject, "PieceDetailWon");
    return detail;
}

// The collections, a page each, scrolled sideways, with the page buttons below.
Collection::CollectionPanelUI& BuildCollection(const Shell& shell)
{
    const WidgetFactory& ui = shell.ui;
    SafePanel screen(shell, Names::CollectionPanel);
    auto& collectionPanel = screen.panel.AddComponent<Collection::CollectionPanelUI>();
    collectionPanel.collection = shell.managers.GetComponentInChildren<Collection::CollectionManager>(true);
    auto& controller = screen.panel.AddComponent<Collection::UI::ScrollViewController>();
    controller.keyboardWriter = &shell.writer;
    controller.screens = &shell.navigator;
    controller.homeButton = &TopBarOf(shell, screen, "Collection", "> ls /data", Names::HomeButton, "HOME");

    auto& strip = ui.Object("CollectionStrip", &screen.safe, RectLayout::Stretch(0, TopBar + 40, 0, 60 + 160 + 40));
    auto& scroller = strip.AddComponent<Engine::Scroller>();
    auto& view = strip.AddComponent<Collection::UI::ScrollView>();
    view.cellInterval = 0.75f;
    view.scroller = &scroller;
    int pageNumber = 0;
    const std::shared_ptr<const ShellDesign> design = shell.design;
    view.cellTemplate = [ui, design, pageNumber](Engine::SceneObject& parent) mutable -> Collection::UI::Cell& {
        // The scroll view places the pages; their looks are animated.
        auto& page = ui.Moving("CollectionPage" + std::to_string(++pageNumber), &parent,
                               RectLayout{{0.5f, 0}, {0.5f, 1}, {0.5f, 0.5f}, {0, 0}, {760, 0}});
        auto& look = ui.Moving(page.Name() + "Look", &page, RectLayout::Stretch());
        auto& cell = page.AddComponent<Collection::UI::Cell>();
        cell.animator = &AddAnimator(look, *design, {"scroll"});
        ui.Fill(look, page.Name() + "Frame", RectLayout::Stretch(), Tint::Primary, 0.10f);
        auto& button = page.AddComponent<Engine::ScrollButton>();
        cell.button = &button;
        auto& set = look.AddComponent<Collection::CollectionSetUI>();
        set.collectionNameText = &ui.Text(look, page.Name() + "Name", "", 60, TextAlignment::Center, Row(40, 90, 20));
        set.collectionStatusText = &ui.Text(look, page.Name() + "Status", "", 44, TextAlignment::Center, Row(140, 70, 20));
        set.mosaicDisplay = &BuildMosaic(ui, look, page.Name() + "Mosaic", RectLayout::Stretch(20, 240, 20, 20), design, PieceNames::Shown);
        cell.collectionSetUI = &set;
        return cell;
    };
    controller.scrollView = &view;
    // A drag of three quarters of a portrait canvas turns one page, whatever the window's width.
    scroller.pageWidth = 1080 * view.cellInterval;
    controller.prevCellButton =
        &ui.Button(screen.safe, Names::PrevButton, "< PREV", SpanBottom(0, 0.5f, 60, 160, Gap * 2, 20), ButtonStyle::Outline).button;
    controller.nextCellButton =
        &ui.Button(screen.safe, Names::NextPageButton, "NEXT >", SpanBottom(0.5f, 1, 60, 160, 20, Gap * 2), ButtonStyle::Outline).button;
    // Last, so that it covers the browser.
    controller.pieceDetail = &BuildPieceDetail(shell, screen.safe);
    return collectionPanel;
}

// The colour schemes, the sound switch, the credits and the version.
Settings::SettingsPanelUI& BuildSettings(const Shell& shell, Settings::Colors::UIColorsManager& colors,
                                         Settings::AccessibilitySettings& accessibility)
{
    const WidgetFactory& ui = shell.ui;
    SafePanel screen(shell, Names::SettingsPanel);
    auto& settings = screen.panel.AddComponent<Settings::SettingsPanelUI>();
    settings.screens = &shell.navigator;
    settings.closeButton = &TopBarOf(shell, screen, "Settings", "> config", Names::CloseButton, "DONE");
    Engine::SceneObject& safe = screen.safe;
    constexpr float RowHeight = 120;
    constexpr float RowSpacing = 12;
    ui.Text(safe, "SchemeCaption", "COLOUR SCHEME", 40, TextAlignment::Left, Box(Gap * 2, ContentTop, 900, 60));
    const float listTop = ContentTop + 70;
    auto& list = ui.Object("SchemeList", &safe, RectLayout{{0, 0}, {1, 0}, {0.5f, 0}, {0, listTop}, {-Gap * 4, 6 * (RowHeight + RowSpacing)}});
    auto& column = list.AddComponent<Engine::LinearLayoutGroup>();
    column.spacing = RowSpacing;
    auto& group = screen.panel.AddComponent<Settings::ToggleGroupUI>();
    // Five rows fit above the sound settings on the squarest screen (and the designer layout puts
    // them there); more schemes show four at a time, and the fifth row scrolls through them a
    // scheme at a time.
    constexpr std::size_t listRows = 5;
    const std::size_t allSchemes = colors.ColorSchemeOptions.size();
    const std::size_t schemes = allSchemes > listRows ? listRows - 1 : allSchemes;
    auto rows = std::make_shared<std::vector<Engine::Handle<Engine::SceneObject>>>();
    for (std::size_t i = 0; i < allSchemes; ++i) {
        const std::string name = Names::SchemeStem + std::to_string(i + 1);
        auto& entry = ui.Object(name, &list, RectLayout{{0, 0}, {0, 0}, {0.5f, 0.5f}, {0, 0}, {0, RowHeight}});
        auto& face = entry.AddComponent<Engine::Image>();
        ui.Listen(entry, face, Tint::Primary, 0.12f);
        auto& toggle = entry.AddComponent<Engine::Toggle>();
        auto& option = entry.AddComponent<Settings::ColorSchemeOptionUI>();
        option.index = static_cast<int>(i);
        option.colorsManager = &colors;
        option.Toggle = &toggle;
        group.toggles.emplace_back(&toggle);
        // The preview: the scheme's background with a bar of its text colour, and its name.
        auto& swatch = ui.Fill(entry, name + "Swatch", RectLayout{{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {16, 0}, {180, RowHeight - 32}}, Tint::None);
        auto& bar = ui.Fill(entry, name + "SwatchBar", RectLayout{{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {46, 0}, {120, 36}}, Tint::None);
        option.secondaryColorGraphics.emplace_back(&swatch);
        option.primaryColorGraphics.emplace_back(&bar);
        option.nameText = &ui.Text(entry, name + "Name", "", 48, TextAlignment::Left, RectLayout::Stretch(230, 0, 190, 0));
        auto& mark = ui.Text(entry, name + "Mark", "", 48, TextAlignment::Right, RectLayout{{1, 0}, {1, 1}, {1, 0.5f}, {-24, 0}, {150, 0}});
        toggle.OnValueChanged.Subscribe([handle = Engine::Handle<Engine::Label>(&mark)](bool on) {
            if (Engine::Label* label = handle.Get())
                label->text = on ? "[X]" : "[ ]";
        });
        mark.text = "[ ]";
        rows->emplace_back(&entry);
        entry.SetActive(i < schemes);
    }
    if (allSchemes > schemes) {
        // The list's last row, so it goes wherever the list's layout puts the list (the left half
        // of a landscape screen, clear of the version on the right).
        auto& scrollRow = ui.Object("SchemeScroll", &list, RectLayout{{0, 0}, {0, 0}, {0.5f, 0.5f}, {0, 0}, {0, RowHeight}});
        Engine::Button& up = ui.Button(scrollRow, "SchemesUp", "^ MORE", Span(0, 0.5f, 0, RowHeight, 0, 7), ButtonStyle::Outline).button;
        Engine::Button& down = ui.Button(scrollRow, "SchemesDown", "MORE v", Span(0.5f, 1, 0, RowHeight, 7, 0), ButtonStyle::Outline).button;
        up.interactable = false;
        auto first = std::make_shared<std::size_t>(0);
        const auto scroll = [rows, first, schemes, up = Engine::Handle<Engine::Button>(&up), down = Engine::Handle<Engine::Button>(&down)](int by) {
            const std::size_t last = rows->size() - schemes;
            *first = by < 0 ? (*first == 0 ? 0 : *first - 1) : std::min(last, *first + 1);
            for (std::size_t i = 0; i < rows->size(); ++i)
                if (Engine::SceneObject* row = (*rows)[i].Get())
                    row->SetActive(i >= *first && i < *first + schemes);
            if (Engine::Button* button = up.Get())
                button->interactable = *first > 0;
            if (Engine::Button* button = down.Get())
                button->interactable = *first < last;
        };
        up.OnClicked.Subscribe([scroll] { scroll(-1); });
        down.OnClicked.Subscribe([scroll] { scroll(1); });
    }
    const float below = listTop + static_cast<float>(std::min(allSchemes, listRows)) * (RowHeight + RowSpacing) + 20;
    ui.Text(safe, "SoundCaption", "SOUND", 40, TextAlignment::Left, Box(Gap * 2, below, 400, 60));
    auto mute = ui.Button(safe, Names::MuteToggle, "", Box(Gap * 2, below + 64, 300, ButtonHeight), ButtonStyle::Outline);
    // The switch's own image is its face, so its two pictures are two icons, one shown at a time.
    const auto muteIcon = [&](const char* name, const std::string& picture, const char* words) -> Engine::SceneObject& {
        auto& icon = ui.Fill(mute.button.Object(), name, RectLayout::At({0.5f, 0.5f}, {96, 96}), Tint::Primary);
        icon.preserveAspect = true;
        icon.picture = picture;
        icon.altText = words;
        return icon.Object();
    };
    // The switch is on while the game is muted: its "on" icon is the silent loudspeaker.
    auto& toggle = mute.button.Object().AddComponent<Ostrel::Utils::ToggleButton>();
    toggle.onObject = &muteIcon("MuteIconOn", shell.design->muteSprite, "SOUND OFF");
    toggle.offObject = &muteIcon("MuteIconOff", shell.design->unmuteSprite, "SOUND ON");
    auto& muteSwitch = mute.button.Object().AddComponent<Settings::MuteButtonUI>();
    muteSwitch.toggle = &toggle;
    muteSwitch.audio = shell.managers.GetComponentInChildren<Audio::AudioManager>(true);
    ui.Text(safe, "HardModeCaption");
    auto hard = ui.Button(safe, Names::HardModeToggle, ButtonStyle::Outline);
    auto& hardMode = hard.button.Object().AddComponent<Settings::HardModeToggleUI>();
    hardMode.button = &hard.button;
    hardMode.valueText = &hard.caption;
    hardMode.session = &shell.session;
    hardMode.screens = &shell.navigator;
    settings.creditsButton =
        &ui.Button(safe, Names::CreditsButton, "CREDITS", BoxRight(Gap * 2, below + 64, 480, ButtonHeight), ButtonStyle::Outline).button;
    auto& version = ui.Text(safe, Names::SettingsVersion, "", 40, TextAlignment::Center, RectLayout{{0, 1}, {1, 1}, {0.5f, 1}, {0, -Gap}, {-Gap * 4, 120}});
    version.Object().AddComponent<Common::UI::VersionTextUI>();
    version.Object().AddComponent<Engine::Button>();
    version.Object().AddComponent<Keyloom::Shell::CopyToClipboard>().dialogs = &shell.dialogs;
    ui.Text(safe, "SettingsVersionHint", "tap the version to copy it", 34, TextAlignment::Center,
            RectLayout{{0, 1}, {1, 1}, {0.5f, 1}, {0, -150}, {-Gap * 4, 46}});
    // The player's back-end id, once signed in; tapping it copies it as the version does.
    auto& playFabId =
        ui.Text(safe, "SettingsPlayFabId", "", 36, TextAlignment::Center, RectLayout{{0, 1}, {1, 1}, {0.5f, 1}, {0, -204}, {-Gap * 4, 60}});
    playFabId.Object().AddComponent<PlayFab::PlayFabIDTextUI>().playFab =
        shell.managers.GetComponentInChildren<PlayFab::PlayFabManager>(true);
    playFabId.Object().AddComponent<Engine::Button>();
    playFabId.Object().AddComponent<Keyloom::Shell::CopyToClipboard>().dialogs = &shell.dialogs;
    // Last, so that its panel covers the rest of the screen.
    // In the top bar, beside DONE: the screen has no row to spare on a short window.
    BuildAccessibilityScreen(ui, safe, RectLayout{{1, 0}, {1, 0}, {1, 0}, {-Gap - 280 - Gap, 10}, {340, ButtonHeight}}, accessibility);
    return settings;
}

// Five numbers, then the guess distribution.
Statistics::StatsPanelUI& BuildStats(const Shell& shell)
{
    const WidgetFactory& ui = shell.ui;
    SafePanel screen(shell, Names::StatsPanel);
    auto& stats = screen.panel.AddComponent<Statistics::StatsPanelUI>();
    stats.screens = &shell.navigator;
    stats.dailyGames = shell.managers.GetComponentInChildren<Daily::DailyManager>(true);
    stats.config = shell.managers.GetComponentInChildren<Config::RemoteConfigManager>(true);
    stats.closeButton = &TopBarOf(shell, screen, "Stats", "> stats", Names::StatsCloseButton, "BACK");
    stats.archiveButton = &ui.Button(screen.safe, Names::ArchiveButton, ButtonStyle::Outline).button;
    auto& numbers = ui.Object("StatsNumbers", &screen.safe, Row(ContentTop + 10, 460, Gap * 2));
    const auto number = [&](const char* name, const char* caption, int column, int row) -> Engine::Label* {
        const float from = static_cast<float>(column) / 3;
        const float to = static_cast<float>(column + 1) / 3;
        const float y = 230 * static_cast<float>(row);
        ui.Text(numbers, std::string(name) + "Caption", caption, 36, TextAlignment::Center, Span(from, to, y, 60, 0, 0));
        return &ui.Text(numbers, name, "0", 104, TextAlignment::Center, Span(from, to, y + 60, 130, 0, 0));
    };
    stats.playedText = number("StatsPlayed", "PLAYED", 0, 0);
    stats.winPercentText = number("StatsWinPercent", "WIN %", 1, 0);
    stats.currentStreakText = number("StatsCurrentStreak", "STREAK", 2, 0);
    stats.bestStreakText = number("StatsBestStreak", "BEST STREAK", 0, 1);
    stats.dailyStreakText = number("StatsDailyStreak", "DAILY STREAK", 1, 1);
    stats.hardGamesText = number("StatsHardGames", "HARD WON", 2, 1);
    const float barsTop = ContentTop + 10 + 460 + 20;
    ui.Fill(screen.safe, "StatsDistributionLine", Row(barsTop, 4, Gap * 2), Tint::Primary, 0.5f);
    stats.distributionTitle = &ui.Text(screen.safe, "StatsDistributionTitle", "", 40, TextAlignment::Left, Row(barsTop + 24, 60, Gap * 2));
    auto& bars = ui.Object("StatsBars", &screen.safe, RectLayout::Stretch(Gap * 2, barsTop + 110, Gap * 2, 40));
    auto& column = bars.AddComponent<Engine::LinearLayoutGroup>();
    column.spacing = stats.barSpacing;
    stats.barContainer = &bars;
    int barNumber = 0;
    stats.barTemplate = [ui, barNumber](Engine::SceneObject& parent) mutable -> Statistics::StatsBarUI& {
        const std::string name = "StatsBar" + std::to_string(++barNumber);
        // The panel sets each bar's height from the room there is.
        auto& row = ui.Moving(name, &parent, RectLayout{{0, 0}, {0, 0}, {0.5f, 0.5f}, {0, 0}, {0, 100}});
        auto& bar = row.AddComponent<Statistics::StatsBarUI>();
        bar.triesText = &ui.Text(row, name + "Tries", "", 48, TextAlignment::Center, RectLayout{{0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {80, 0}});
        auto& area = ui.Object(name + "Area", &row, RectLayout::Stretch(100, 0, 0, 0));
        auto& fill = ui.Moving(name + "Fill", &area, RectLayout{{0, 0}, {1, 1}, {0, 0.5f}, {0, 0}, {0, 0}});
        bar.bar = &fill;
        auto& normalFill = ui.Fill(fill, name + "Normal", RectLayout::Stretch(), Tint::Primary, 0.3f);
        // A fainter bar in high contrast keeps its count at 7:1.
        normalFill.Object().GetComponent<Settings::Colors::ColorListenerUI>()->highContrastAlpha = 0.18f;
        auto& normal = normalFill.Object();
        bar.normalCount = &ui.Text(normal, name + "Count", "", 44, TextAlignment::Right, RectLayout::Stretch(0, 0, 16, 0));
        auto& highlight = ui.Fill(fill, name + "Highlight", RectLayout::Stretch(), Tint::Primary).Object();
        bar.highlightCount =
            &ui.Text(highlight, name + "HighlightCount", "", 44, TextAlignment::Right, RectLayout::Stretch(0, 0, 16, 0), Tint::Secondary);
        bar.normalLook = &normal;
        bar.highlightLook = &highlight;
        highlight.SetActive(false);
        return bar;
    };
    stats.statistics = shell.managers.GetComponentInChildren<Statistics::StatisticsManager>(true);
    return stats;
}

// The past dailies, a page of rows at a time; built from data alone (Layout.json, Screens.json).
Daily::ArchivePanelUI& BuildArchive(const Shell& shell)
{
    // More rows than the tallest window has room for; the panel shows as many as fit.
    constexpr int PooledRows = 14;
    const WidgetFactory& ui = shell.ui;
    SafePanel screen(shell, Names::ArchivePanel);
    auto& archive = screen.panel.AddComponent<Daily::ArchivePanelUI>();
    archive.screens = &shell.navigator;
    archive.archive = shell.managers.GetComponentInChildren<Daily::DailyArchive>(true);
    screen.Backdrop(shell, "ArchiveBackground", 1);
    ui.Text(screen.safe, "ArchiveTitle");
    archive.closeButton = &ui.Button(screen.safe, Names::ArchiveCloseButton, ButtonStyle::Outline).button;
    ui.Fill(screen.safe, "ArchiveTopLine", Tint::Primary);
    auto& list = ui.Object("ArchiveRows", &screen.safe);
    auto& column = list.AddComponent<Engine::LinearLayoutGroup>();
    column.spacing = archive.rowSpacing;
    archive.rowContainer = &list;
    for (int i = 1; i <= PooledRows; ++i) {
        auto row = ui.Button(list, Names::ArchiveRowStem + std::to_string(i), ButtonStyle::Outline);
        row.caption.Object().SetActive(false);
        archive.rows.push_back({&row.button, &ui.Text(row.button.Object(), "ArchiveRowDay"), &ui.Text(row.button.Object(), "ArchiveRowResult")});
    }
    archive.prevButton = &ui.Button(screen.safe, Names::ArchivePrevButton, ButtonStyle::Outline).button;
    archive.pageText = &ui.Text(screen.safe, "ArchivePage");
    archive.nextButton = &ui.Button(screen.safe, Names::ArchiveNextButton, ButtonStyle::Outline).button;
    return archive;
}

// The licences, over the settings: one column on a tall screen, more where the rows would crowd.
Credits::CreditsPanelUI& BuildCredits(const Shell& shell)
{
    const WidgetFactory& ui = shell.ui;
    SafePanel screen(shell, Names::CreditsPanel);
    auto& creditsPanel = screen.panel.AddComponent<Credits::CreditsPanelUI>();
    creditsPanel.closeButton = &TopBarOf(shell, screen, "Credits", "> credits", Names::CreditsCloseButton, "BACK");
    auto& container = ui.Object("CreditsEntries", &screen.safe, RectLayout::Stretch(Gap * 2, ContentTop, Gap * 2, Gap));
    auto& grid = container.AddComponent<Ostrel::Utils::FittingGridLayout>();
    grid.spacing = {Gap, 8};
    grid.minCellHeight = 94;
    grid.maxCellHeight = 136;
    creditsPanel.creditsEntryContainer = &container;
    creditsPanel.creditsEntryTemplate = [ui](Engine::SceneObject& parent) -> Credits::CreditsEntryUI& {
        auto& row = ui.Object(Names::CreditsEntryStem, &parent, RectLayout{{0, 0}, {0, 0}, {0.5f, 0.5f}, {0, 0}, {0, 136}});
        auto& face = row.AddComponent<Engine::Image>();
        ui.Listen(row, face, Tint::Primary, 0.10f);
        auto& entry = row.AddComponent<Credits::CreditsEntryUI>();
        entry.nameText = &ui.Text(row, "CreditsEntryText", "", 38, TextAlignment::Left, RectLayout::Stretch(20, 8, 20, 8));
        // The whole row is the licence's button.
        entry.button = &row.AddComponent<Engine::Button>();
        return entry;
    };
    return creditsPanel;
}

// The new-version banner, below the top bar, waiting off the left edge.
struct NewVersionBanner {
    Ostrel::Utils::LeanSafeArea& safeArea;  // the banner's own
    Engine::SceneObject& room;
};

NewVersionBanner BuildNewVersionBanner(const Shell& shell)
{
    const WidgetFactory& ui = shell.ui;
    // The slot is the banner's shown place; the banner itself waits one width to the left of it.
    auto& safe = ui.Moving("NewVersionSafe", &shell.root, RectLayout::Stretch());
    auto& area = safe.AddComponent<Ostrel::Utils::LeanSafeArea>();
    auto& slot = ui.Object("NewVersionSlot", &safe, Row(0, 90));
    // The banner's room: on while it shows, and the screens lay out below it.
    auto& room = ui.Object("NewVersionRoom", &slot, RectLayout::Stretch());
    auto& bannerObject = ui.Moving("NewVersionBanner", &slot, RectLayout::Stretch());
    bannerObject.AddComponent<Engine::PanelGroup>();
    ui.Fill(bannerObject, "NewVersionFrame", RectLayout::Stretch(), Tint::Primary, 1, true);
    ui.Fill(bannerObject, "NewVersionBackground", RectLayout::Stretch(0, 6, 0, 6), Tint::Secondary);
    ui.Text(bannerObject, "NewVersionText", "NEW VERSION AVAILABLE", 44, TextAlignment::Left, RectLayout::Stretch(Gap * 2, 0, 360, 0));
    auto& banner = bannerObject.AddComponent<Version::NewVersionAvailableUI>();
    banner.updateButton = &ui.Button(bannerObject, Names::UpdateButton, "UPDATE", BoxRight(Gap, 15, 320, ButtonHeight), ButtonStyle::Filled).button;
    banner.googlePlayUrl = shell.design->storeUrl;
    banner.room = &room;
    return {area, room};
}

// The modal window, over everything: a title, a message, the help's content, and its buttons.
Modal::ModalWindow& BuildModal(const Shell& shell, const Keyboard::KeyboardDesign& keyboardDesign)
{
    const WidgetFactory& ui = shell.ui;
    SafePanel screen(shell, Names::ModalWindow);
    auto& window = screen.panel.AddComponent<Modal::ModalWindow>();
    screen.Backdrop(shell, "ModalDimmer", 0.88f);
    auto& box = ui.Object("ModalBox", &screen.safe, RectLayout::At({0.5f, 0.5f}, {960, 1180}));
    auto& frame = ui.Fill(box, "ModalFrame", RectLayout::Stretch(), Tint::Primary);
    screen.panel.AddComponent<Engine::FocusScope>();
    ui.Fill(box, "ModalBackground", RectLayout::Stretch(6, 6, 6, 6), Tint::Secondary, 1, true);
    auto& titleBand = ui.Fill(box, "ModalTitleBar", Row(0, 110), Tint::Primary);
    auto& titleBar = titleBand.Object();
    window.flashing = {&frame, &titleBand};
    window.titleText = &ui.Text(box, "ModalTitle", "", 60, TextAlignment::Center, Row(0, 110), Tint::Secondary);
    window.messageText = &ui.Text(box, "ModalMessage", "", 52, TextAlignment::Center, Row(140, 160, 40));
    window.detailText = &ui.Text(box, "ModalDetail", "", 72, TextAlignment::Top, Row(330, 640, 40));

    auto& help = ui.Object("HelpContent", &box, RectLayout::Stretch(40, 300, 40, 220));
    auto& helpText = ui.Text(help, "HelpText", shell.design->helpText, 38, TextAlignment::TopLeft, Row(0, 200));
    auto& word = ui.Object("HelpExampleWord", &help, Row(220, 150));
    auto& letters = word.AddComponent<Engine::LinearLayoutGroup>();
    letters.direction = Engine::LinearLayoutGroup::Direction::Horizontal;
    letters.spacing = 14;
    letters.childAlignment = {0.5f, 0.5f};
    for (const auto& letter : shell.design->exampleWord) {
        const std::string name = std::string("HelpKey") + static_cast<char>(letter.letter - 'a' + 'A');
        auto& keyObject = ui.Object(name, &word, RectLayout{{0, 0}, {0, 0}, {0.5f, 0.5f}, {0, 0}, {130, 150}});
        // The key's face moves when pressed: its own rectangle.
        auto& face = ui.Moving(name + "Face", &keyObject, RectLayout::Stretch()).AddComponent<Engine::Image>();
        face.raycastTarget = false;
        auto& caption = ui.Moving(name + "Caption", &face.Object(), RectLayout::Stretch()).AddComponent<Engine::Label>();
        caption.fontSize = 64;
        caption.alignment = TextAlignment::Center;
        auto& key = keyObject.AddComponent<Keyboard::KeyboardKeyUI>();
        key.key = static_cast<Terminal::InputKey>(letter.letter);
        key.background = &face;
        key.text = &caption;
        key.interactable = false;
        key.focusable = false;
        keyboardDesign.ApplyTo(key);
        caption.text = std::string(1, static_cast<char>(letter.letter - 'a' + 'A'));
        keyObject.AddComponent<Modal::ExampleWordKeyStatusSetterUI>().stateOnCreated = letter.state;
    }
    auto& legend = ui.Text(help, "HelpLegend", shell.design->helpLegend, 38, TextAlignment::TopLeft, RectLayout::Stretch(0, 400, 0, 0));
    auto& legendUI = legend.Object().AddComponent<Modal::HelpLegendUI>();
    legendUI.legend = shell.design->helpLegend;
    legendUI.text = &legend;
    window.helpPanel = &help;

    const auto modalButton = [&](const char* name, const char* caption, float x, float width, ButtonStyle style) -> Modal::ModalButton& {
        auto parts = ui.Button(box, name, caption, RectLayout{{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {x, -40}, {width, 150}}, style, 60);
        auto& modal = parts.button.Object().AddComponent<Modal::ModalButton>();
        modal.button = &parts.button;
        return modal;
    };
    window.okButton = &modalButton(Names::OkButton, "OK", 0, 480, ButtonStyle::Filled);
    window.yesButton = &modalButton(Names::YesButton, "YES", -220, 400, ButtonStyle::Filled);
    window.noButton = &modalButton(Names::NoButton, "NO", 220, 400, ButtonStyle::Outline);
    // Larger text: the dialog's texts grow and the box makes room for them.
    auto& flow = screen.panel.AddComponent<Modal::ModalTextFlowUI>();
    flow.box = &box;
    flow.titleBar = &titleBar;
    flow.title = window.titleText;
    flow.message = window.messageText;
    flow.detail = window.detailText;
    flow.help = &help;
    flow.helpText = &helpText;
    flow.helpExample = &word;
    flow.helpLegend = &legend;
    for (const auto& button : {window.okButton, window.yesButton, window.noButton})
        flow.buttons.emplace_back(&button->Object());
    for (Engine::Label* label : {window.titleText.Get(), window.messageText.Get(), window.detailText.Get(), &helpText, &legend})
        label->Object().AddComponent<Settings::TextScaleUI>();
    window.Clear();
    return window;
}

}  // namespace

void GameScene::BuildShell(Engine::SceneObject& managers)
{
    const auto design = std::make_shared<const ShellDesign>(ShellDesign::LoadFolder(_settings.assetsDir / "ui"));
    WidgetFactory ui(_scene, _layout, std::make_shared<const ScreenTexts>(ScreenTexts::Load(_settings.assetsDir / ScreenTexts::assetPath)));

    // --- managers
    managers.AddComponent<Common::UI::FrameRateSetter>();
    auto& colors = managers.AddComponent<Settings::Colors::UIColorsManager>();
    for (const auto& scheme : design->colorSchemes)
        colors.ColorSchemeOptions.push_back(std::make_shared<const Settings::ColorSchemeOption>(scheme));
    managers.AddComponent<Audio::AudioManager>();
    auto& accessibility = managers.AddComponent<Settings::AccessibilitySettings>();
    auto& playFab = managers.AddComponent<PlayFab::PlayFabManager>();
    playFab.client = _settings.playFab;
    playFab.settingName = _settings.settingNames.playFab;
    auto& feedback = managers.AddComponent<Feedback::FeedbackManager>();
    feedback.session = _session.Get();
    feedback.playFab = &playFab;
    managers.AddComponent<Version::VersionManager>().config = _config.Get();
    auto& credits = managers.AddComponent<Credits::CreditsManager>();
    credits.CreditsEntries = design->credits;
    auto& modals = managers.AddComponent<Modal::ModalWindowManager>();
    modals.session = _session.Get();
    _savingNotice->dialogs = &modals;
    _savedGame->terminal = _terminal.Get();
    _savedGame->keyboardWriter = _writer.Get();
    _savedGame->dialogs = &modals;
    _savedGame->screens = _ui.Get();

    // The screens, bottom to top in drawing order.
    const Shell shell{ui,      design,     ui.Object("Shell", nullptr, RectLayout::Stretch()), managers, *_ui, modals,
                      *_writer, *_terminal, *_session};
    auto& menu = BuildMenu(shell);
    auto& gamePanel = BuildGameScreen(shell);
    auto& summary = BuildSummary(shell);
    summary.terminal = _terminal.Get();
    auto& collectionPanel = BuildCollection(shell);
    auto& settings = BuildSettings(shell, colors, accessibility);
    auto& stats = BuildStats(shell);
    auto& archivePanel = BuildArchive(shell);
    settings.creditsPanel = &BuildCredits(shell);
    const NewVersionBanner banner = BuildNewVersionBanner(shell);
    modals.modalWindow = &BuildModal(shell, *_keyboardDesign);
    // Every screen, the terminal and the keyboard keep below the banner once it shows; a dialog,
    // drawn over it, keeps the whole screen.
    const Engine::SceneObject& dialog = modals.modalWindow->Object();
    for (auto* area : _scene.FindComponents<Ostrel::Utils::LeanSafeArea>())
        if (area != &banner.safeArea && area->Object().Parent() != &dialog)
            area->clearOf = &banner.room;

    // The terminal keeps clear of the menu's and the summary's bottom sheets as it does of the
    // keyboard.
    _terminalResizer->floors = {_scene.FindObject(Names::MenuArea), _scene.FindObject(Names::SummaryArea)};

    // --- the UI manager's settings
    auto& manager = *_ui;
    manager.menuPanel = &menu;
    manager.gamePanel = &gamePanel;
    manager.modals = &modals;
    manager.collectionPanel = &collectionPanel;
    manager.keyboardHider = _keyboard->Object().GetComponent<Keyboard::KeyboardHider>();
    manager.summaryPanel = &summary;
    manager.settingsPanel = &settings;
    manager.colorsManager = &colors;
    manager.statsPanel = &stats;
    manager.archivePanel = &archivePanel;
    manager.archive = shell.managers.GetComponentInChildren<Daily::DailyArchive>(true);
    manager.terminal = _terminal.Get();
    manager.daily = shell.managers.GetComponentInChildren<Daily::DailyManager>(true);
    manager.savedGame = shell.managers.GetComponentInChildren<Resume::SavedGameManager>(true);
    _modals = &modals;
}

}  // namespace Keyloom::App
