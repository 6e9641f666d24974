// The screens around the terminal: the main menu, the game screen's buttons, the summary with its
// banner and rating panel, the collection browser, the settings, the statistics, the credits, the
// new-version banner and the modal window, one build function each. Part of GameScene; the
// terminal and the keyboard are built in GameScene.cpp.
//
// The code builds each screen's objects and binds behaviour to them by name; where they go and what
// they say is data: rectangles in assets/ui/Layout.json (a portrait set, anchored to the edge each
// belongs to so a canvas of any height keeps the terminal in the middle, and a landscape set),
// texts, font sizes, alignments and tints in assets/ui/Screens.json, both keyed by the object's
// name without digits. Both files are built into the program too, and a missing or broken one
// falls back on its built-in copy (BuiltInScreens.h). Only what is procedural stays here: rows made
// from data (schemes, credits, pages, bars, pieces, the help's letters), objects that fill their
// parent, and those that slide their own rectangle. Controls sit in each panel's safe part
// (LeanSafeArea), out of notches and rounded corners, while the backgrounds stay on the panel
// itself and reach the canvas's edges.

#include "app/scene/ShellParts.h"

namespace Keyloom::App {

namespace ShellParts {
namespace {


// Pieces of the browser's pages carry their names and are buttons; the banner's are pictures only.
enum class PieceNames { Hidden, Shown };

Collection::UI::MosaicDisplayUI& BuildMosaic(WidgetFactory ui, Engine::SceneObject& parent, const std::string& name,
                                             const std::shared_ptr<const ShellDesign>& design, PieceNames names = PieceNames::Hidden)
{
    auto& object = ui.Object(name, &parent);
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
        ui.Fill(piece, "MosaicPieceCover", Tint::Primary, 0.16f);
        ui.Text(piece, "MosaicPieceMark");
        auto& look = ui.Moving("MosaicPieceLook", &piece, RectLayout::Stretch());
        auto& animator = AddAnimator(look, *design, {"Covered", "Unlock", "UnlockInstantly"});
        animator.transitions.push_back({"", "Unlock", "Unlock", "", true});
        animator.transitions.push_back({"", "UnlockInstantly", "UnlockInstantly", "", true});
        auto& image = look.AddComponent<Engine::Image>();
        image.raycastTarget = false;
        auto& element = piece.AddComponent<Collection::UI::MosaicDisplayElementUI>();
        element.animator = &animator;
        element.image = &image;
        element.accessibility = ui.Accessibility();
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
    daily.daily = &shell.managers.daily;
    const Engine::Handle<Resume::SavedGameManager> saved = &shell.managers.savedGame;
    daily.offersDaily = [saved](std::int32_t day) { return saved && saved->OffersDaily(day); };
    return menu;
}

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
    gamePanel.dailyText = &ui.Text(screen.safe, "GameDailyName");
    gamePanel.session = &shell.session;
    gamePanel.daily = &shell.managers.daily;
    gamePanel.archive = &shell.managers.archive;
    return gamePanel;
}

// The banner of a new piece, over the terminal: the piece's collection with the piece animated in.
Summary::SummaryNewCollectibleUI& BuildNewCollectibleBanner(const Shell& shell, Engine::SceneObject& parent)
{
    const WidgetFactory& ui = shell.ui;
    auto& bannerObject = ui.Panel(Names::NewCollectiblePanel, &parent);
    auto& banner = bannerObject.AddComponent<Summary::SummaryNewCollectibleUI>();
    // The banner's wait belongs to it: hiding the summary drops a pending hide with it.
    auto& hideTimer = bannerObject.AddComponent<Ostrel::Utils::DelayedEventInvoker>();
    hideTimer.delay = Summary::SummaryNewCollectibleUI::ShownSeconds;
    hideTimer.onInvoke.AddListener(banner, [&banner] { banner.Hide(0.3f); });
    banner.hideTimer = &hideTimer;
    // The terminal's lines must not peek out beside the card: an opaque backdrop reaches its edges.
    ui.Fill(bannerObject, "NewCollectibleBackdrop", Tint::Secondary);
    ui.Fill(bannerObject, "NewCollectibleFrame", RectLayout::Stretch(), Tint::Primary);
    ui.Fill(bannerObject, "NewCollectibleBackground", Tint::Secondary, 1, true);
    ui.Text(bannerObject, "NewCollectibleTitle");
    auto& set = bannerObject.AddComponent<Collection::CollectionSetUI>();
    set.collectionNameText = &ui.Text(bannerObject, "NewCollectibleCollection");
    set.collectionStatusText = &ui.Text(bannerObject, "NewCollectibleStatus");
    banner.collectionSetUI = &set;
    // The pieces stay square in whatever height the banner has.
    set.mosaicDisplay = &BuildMosaic(ui, bannerObject, "NewCollectibleMosaic", shell.design);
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
    result.statistics = &shell.managers.statistics;
    result.daily = &shell.managers.daily;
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
    summary.accessibility = ui.Accessibility();
    summary.dialogs = &shell.dialogs;
    summary.screens = &shell.navigator;
    summary.session = &shell.session;
    auto& area = ui.Object(Names::SummaryArea, &screen.safe);
    ui.Fill(area, "SummaryBackground", Tint::Secondary, 1, true);
    ui.Fill(area, "SummaryTopLine", Tint::Primary);
    summary.titleText = &ui.Text(area, "SummaryTitle");
    ui.Text(area, "SummaryPasswordCaption");
    summary.solutionText = &ui.Text(area, "SummarySolution");
    summary.resultUI = &BuildSummaryResult(shell, area);
    auto next = ui.Button(area, Names::NextButton, ButtonStyle::Filled);
    summary.tryAgainButton = &next.button;
    summary.tryAgainButtonText = &next.caption;
    summary.quitButton = &ui.Button(area, Names::QuitButton, ButtonStyle::Outline).button;
    summary.shareButton = &ui.Button(screen.safe, Names::ShareButton, ButtonStyle::Outline).button;
    summary.statsButton = &ui.Button(screen.safe, Names::SummaryStatsButton, ButtonStyle::Outline).button;
    // The top bar has a third button after a daily: the name goes at the head of the terminal.
    summary.dailyText = &ui.Text(screen.safe, "SummaryDailyName");
    summary.archiveButton = &ui.Button(screen.safe, Names::ArchiveButton, ButtonStyle::Outline).button;

    // The rating panel's shown place is the lower part of the bottom area; it slides, so its
    // rectangle is its own.
    auto& rating = ui.Moving(Names::FeedbackPanel, &area, RectLayout{{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 270}});
    ui.Fill(rating, "FeedbackBackground", Tint::Secondary, 1, true);
    ui.Text(rating, "FeedbackCaption");
    auto& panel = rating.AddComponent<Feedback::PuzzleFeedbackPanelUI>();
    panel.ratings = &shell.managers.feedback;
    panel.positiveButton = &ui.Button(rating, Names::PositiveButton, ButtonStyle::Outline).button;
    panel.neutralButton = &ui.Button(rating, Names::NeutralButton, ButtonStyle::Outline).button;
    panel.negativeButton = &ui.Button(rating, Names::NegativeButton, ButtonStyle::Outline).button;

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
    collectionPanel.collection = &shell.managers.collection;
    auto& controller = screen.panel.AddComponent<Collection::UI::ScrollViewController>();
    controller.keyboardWriter = &shell.writer;
    controller.screens = &shell.navigator;
    controller.homeButton = &TopBarOf(shell, screen, "Collection", Names::HomeButton);

    auto& strip = ui.Object("CollectionStrip", &screen.safe);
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
        set.collectionNameText = &ui.Text(look, page.Name() + "Name");
        set.collectionStatusText = &ui.Text(look, page.Name() + "Status");
        set.mosaicDisplay = &BuildMosaic(ui, look, page.Name() + "Mosaic", design, PieceNames::Shown);
        cell.collectionSetUI = &set;
        return cell;
    };
    controller.scrollView = &view;
    // A drag of three quarters of a portrait canvas turns one page, whatever the window's width.
    scroller.pageWidth = 1080 * view.cellInterval;
    controller.prevCellButton = &ui.Button(screen.safe, Names::PrevButton, ButtonStyle::Outline).button;
    controller.nextCellButton = &ui.Button(screen.safe, Names::NextPageButton, ButtonStyle::Outline).button;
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
    WidgetFactory ui(_scene, _layout, Looks(), std::make_shared<const ScreenTexts>(ScreenTexts::Load(_settings.assetsDir / ScreenTexts::assetPath)));

    // --- managers
    managers.AddComponent<Common::UI::FrameRateSetter>();
    Settings::Colors::UIColorsManager& colors = *_colors;
    for (const auto& scheme : design->colorSchemes)
        colors.ColorSchemeOptions.push_back(std::make_shared<const Settings::ColorSchemeOption>(scheme));
    auto& audio = managers.AddComponent<Audio::AudioManager>();
    auto& playFab = managers.AddComponent<PlayFab::PlayFabManager>();
    playFab.client = _settings.playFab;
    playFab.settingName = _settings.settingNames.playFab;
    auto& feedback = managers.AddComponent<Feedback::FeedbackManager>();
    feedback.session = _session.Get();
    feedback.playFab = &playFab;
    auto& versions = managers.AddComponent<Version::VersionManager>();
    versions.config = _config.Get();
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
    const Managers made{audio, *_config, *_statistics, *_daily, *_archive, *_savedGame, *_collection, playFab, feedback};
    const Shell shell{ui,       design,     ui.Object("Shell", nullptr, RectLayout::Stretch()), made, *_ui, modals,
                      *_writer, *_terminal, *_session};
    auto& menu = BuildMenu(shell);
    auto& gamePanel = BuildGameScreen(shell);
    auto& summary = BuildSummary(shell);
    summary.terminal = _terminal.Get();
    auto& collectionPanel = BuildCollection(shell);
    auto& settings = BuildSettings(shell, colors, *_accessibility);
    auto& stats = BuildStats(shell);
    auto& archivePanel = BuildArchive(shell);
    settings.creditsPanel = &BuildCredits(shell, credits);
    const NewVersionBanner banner = BuildNewVersionBanner(shell, versions);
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
    manager.archive = &shell.managers.archive;
    manager.terminal = _terminal.Get();
    manager.daily = &shell.managers.daily;
    manager.savedGame = &shell.managers.savedGame;
    _modals = &modals;
}

}  // namespace Keyloom::App
