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

#include "app/scene/ShellParts.h"

namespace Keyloom::App {

namespace ShellParts {
namespace {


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

// The menu's commands, top to bottom: each button, its look and where the controller keeps it;
// the commands that name a row share it, side by side.
struct MenuCommand {
    const char* name;
    ButtonStyle style;
    Engine::Handle<Engine::Button> Keyloom::Shell::MenuControllerUI::*button;
    const char* row;
};

constexpr MenuCommand MenuCommands[] = {
    {Names::PlayButton, ButtonStyle::Filled, &Keyloom::Shell::MenuControllerUI::playButton, nullptr},
    {Names::DailyButton, ButtonStyle::Outline, &Keyloom::Shell::MenuControllerUI::dailyButton, nullptr},
    {Names::CollectionButton, ButtonStyle::Outline, &Keyloom::Shell::MenuControllerUI::collectionButton, "MenuRowCollectionStats"},
    {Names::StatsButton, ButtonStyle::Outline, &Keyloom::Shell::MenuControllerUI::statsButton, "MenuRowCollectionStats"},
    {Names::SettingsButton, ButtonStyle::Outline, &Keyloom::Shell::MenuControllerUI::settingsButton, "MenuRowSettingsHelp"},
    {Names::HelpButton, ButtonStyle::Outline, &Keyloom::Shell::MenuControllerUI::helpButton, "MenuRowSettingsHelp"},
};

// Name and version in the top bar, the commands in the bottom area.
Common::UI::UIPanel& BuildMenu(const Shell& shell)
{
    const WidgetFactory& ui = shell.ui;
    SafePanel screen(shell, Names::MenuPanel);
    auto& menu = screen.panel.AddComponent<Common::UI::UIPanel>();
    ui.Text(screen.safe, "ProductName").Object().AddComponent<Common::UI::NameTextUI>();
    ui.Text(screen.safe, "VersionText").Object().AddComponent<Common::UI::VersionTextUI>();
    auto& area = ui.Object(Names::MenuArea, &screen.safe);
    ui.Fill(area, "MenuBackground", Tint::Secondary, 1, true);
    ui.Fill(area, "MenuTopLine", Tint::Primary);
    auto& list = ui.Object("MenuButtons", &area);
    auto& column = list.AddComponent<Engine::LinearLayoutGroup>();
    column.spacing = 12;
    auto& controller = screen.panel.AddComponent<Keyloom::Shell::MenuControllerUI>();
    controller.ui = &shell.navigator;
    controller.terminal = &shell.terminal;
    controller.keyboardWriter = &shell.writer;
    controller.session = &shell.session;
    Engine::SceneObject* row = nullptr;
    Engine::Label* dailyCaption = nullptr;
    for (const MenuCommand& command : MenuCommands) {
        if (command.row && (!row || row->Name() != command.row)) {
            row = &ui.Object(command.row, &list);
            auto& across = row->AddComponent<Engine::LinearLayoutGroup>();
            across.direction = Engine::LinearLayoutGroup::Direction::Horizontal;
            across.spacing = 12;
        }
        auto parts = ui.Button(command.row ? *row : list, command.name, command.style);
        controller.*command.button = &parts.button;
        if (command.button == &Keyloom::Shell::MenuControllerUI::dailyButton)
            dailyCaption = &parts.caption;
    }
    auto& daily = controller.dailyButton->Object().AddComponent<Daily::DailyButtonUI>();
    daily.caption = dailyCaption;
    daily.daily = shell.managers.GetComponentInChildren<Daily::DailyManager>(true);
    const Engine::Handle<Resume::SavedGameManager> saved = shell.managers.GetComponentInChildren<Resume::SavedGameManager>(true);
    daily.offersDaily = [saved](std::int32_t day) { return saved && saved->OffersDaily(day); };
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
    gamePanel.helpButton = &ui.Button(screen.safe, Names::GameHelpButton, ButtonStyle::Outline).button;
    auto& escape = ui.Button(screen.safe, Names::EscapeButton, ButtonStyle::Outline).button;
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
    // A view over the browser, as a dialog is to the keys: the focus stays on it, Escape is BACK.
    panelObject.AddComponent<Engine::FocusScope>().cancelControl = detail.closeButton.Get();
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
    controller.homeButton = &TopBarOf(shell, screen, "Collection", Names::HomeButton);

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

}  // namespace
}  // namespace ShellParts

using namespace ShellParts;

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
