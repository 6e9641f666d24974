// The screens around the terminal: the main menu, the game screen's buttons, the summary with its
// banner and rating panel, the collection browser, the settings, the credits, the new-version
// banner and the modal window. Part of GameScene; the terminal and the keyboard are built in
// GameScene.cpp.
//
// The canvas is 1080 x 1920. The terminal always has the middle of the screen, from below the top
// bar to the top of the bottom area, where the keyboard, the menu and the summary take turns; the
// collection, settings and credits screens cover the whole canvas, the dialog sits over everything.

#include "app/scene/GameScene.h"

#include "app/scene/AccessibilityScreen.h"
#include "app/scene/ShellDesign.h"
#include "app/scene/WidgetFactory.h"
#include "engine/Audio/AudioSource.h"
#include "engine/Core/Scene.h"
#include "engine/UI/Animator.h"
#include "engine/UI/Button.h"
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
#include "game/Collection/UI/ScrollView.h"
#include "game/Collection/UI/ScrollViewController.h"
#include "game/Common/Game.h"
#include "game/Common/UI/Colors/ColorListenerUI.h"
#include "game/Common/UI/Colors/UIColorsManager.h"
#include "game/Common/UI/CopyToClipboard.h"
#include "game/Common/UI/FrameRateSetter.h"
#include "game/Common/UI/GamePanelUI.h"
#include "game/Common/UI/MenuControllerUI.h"
#include "game/Common/UI/NameTextUI.h"
#include "game/Common/UI/UIManager.h"
#include "game/Common/UI/TextScaleUI.h"
#include "game/Common/UI/UIPanel.h"
#include "game/Common/UI/VersionTextUI.h"
#include "game/Credits/CreditsEntryUI.h"
#include "game/Daily/DailyButtonUI.h"
#include "game/Daily/DailyManager.h"
#include "game/Credits/CreditsManager.h"
#include "game/Credits/CreditsPanelUI.h"
#include "game/Feedback/FeedbackManager.h"
#include "game/Feedback/PuzzleFeedbackPanelUI.h"
#include "game/Keyboard/Keyboard.h"
#include "game/Keyboard/KeyboardDesign.h"
#include "game/Keyboard/KeyboardHider.h"
#include "game/Keyboard/KeyboardKeyUI.h"
#include "game/Modal/ExampleWordKeyStatusSetterUI.h"
#include "game/Modal/HelpLegendUI.h"
#include "game/Modal/ModalTextFlowUI.h"
#include "game/Modal/ModalButton.h"
#include "game/Modal/ModalWindow.h"
#include "game/Modal/ModalWindowManager.h"
#include "game/PlayFab/PlayFabManager.h"
#include "game/Settings/AccessibilitySettings.h"
#include "game/Settings/ColorSchemeOptionUI.h"
#include "game/PlayFab/PlayFabIDTextUI.h"
#include "game/Settings/MuteButtonUI.h"
#include "game/Settings/SettingsPanelUI.h"
#include "game/Settings/ToggleGroupUI.h"
#include "game/Statistics/StatisticsManager.h"
#include "game/Statistics/StatsBarUI.h"
#include "game/Statistics/StatsPanelUI.h"
#include "game/Summary/SummaryNewCollectibleUI.h"
#include "game/Summary/SummaryPanelUI.h"
#include "game/Version/NewVersionAvailableUI.h"
#include "game/Version/VersionManager.h"
#include "utils/Runtime/Components/DelayedEventInvoker.h"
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

constexpr float Width = 1080;
constexpr float TopBar = 160;
constexpr float BottomArea = 660;
constexpr float Gap = 24;
constexpr float ButtonHeight = 140;

// A fixed-size rectangle whose top-left corner is at (x, y) of the parent's top-left corner.
RectLayout Box(float x, float y, float width, float height)
{
    return RectLayout{{0, 0}, {0, 0}, {0, 0}, {x, y}, {width, height}};
}

// The full width of the parent, `height` tall, its top at `y`.
RectLayout Row(float y, float height, float inset = 0)
{
    return RectLayout{{0, 0}, {1, 0}, {0.5f, 0}, {0, y}, {-2 * inset, height}};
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

// A screen-wide panel of the shell: it keeps to the part of the screen that notches and rounded
// corners leave free, whatever shape the window has.
Engine::SceneObject& SafePanel(WidgetFactory ui, const std::string& name, Engine::SceneObject& shell)
{
    auto& panel = ui.Panel(name, &shell, RectLayout::Stretch());
    panel.AddComponent<Ostrel::Utils::LeanSafeArea>();
    return panel;
}

Collection::UI::MosaicDisplayUI& BuildMosaic(WidgetFactory ui, Engine::SceneObject& parent, const std::string& name,
                                                        const Engine::RectLayout& layout, const std::shared_ptr<const ShellDesign>& design)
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
    display.elementTemplate = [ui, design](Engine::SceneObject& gridObject) -> Collection::UI::MosaicDisplayElementUI& {
        auto& piece = ui.Object("MosaicPiece", &gridObject, RectLayout::Stretch());
        // The covered look: a faint tile with a question mark, under the picture that fades in.
        ui.Fill(piece, "MosaicPieceCover", RectLayout::Stretch(3, 3, 3, 3), Tint::Primary, 0.16f);
        ui.Text(piece, "MosaicPieceMark", "?", 56, TextAlignment::Center, RectLayout::Stretch(), Tint::Primary);
        auto& look = ui.Object("MosaicPieceLook", &piece, RectLayout::Stretch());
        auto& animator = AddAnimator(look, *design, {"Covered", "Unlock", "UnlockInstantly"});
        animator.transitions.push_back({"", "Unlock", "Unlock", "", true});
        animator.transitions.push_back({"", "UnlockInstantly", "UnlockInstantly", "", true});
        auto& image = look.AddComponent<Engine::Image>();
        image.raycastTarget = false;
        auto& element = piece.AddComponent<Collection::UI::MosaicDisplayElementUI>();
        element.animator = &animator;
        element.image = &image;
        return element;
    };
    return display;
}

}  // namespace

void GameScene::BuildShell(Engine::SceneObject& managers)
{
    const auto design = std::make_shared<const ShellDesign>(ShellDesign::LoadFolder(_settings.assetsDir / "ui"));
    WidgetFactory ui(_scene);

    // --- managers
    managers.AddComponent<Common::UI::FrameRateSetter>();
    auto& colors = managers.AddComponent<Common::UI::Colors::UIColorsManager>();
    for (const auto& scheme : design->colorSchemes)
        colors.ColorSchemeOptions.push_back(std::make_shared<const Settings::ColorSchemeOption>(scheme));
    managers.AddComponent<Audio::AudioManager>();
    auto& accessibility = managers.AddComponent<Settings::AccessibilitySettings>();
    auto& playFab = managers.AddComponent<PlayFab::PlayFabManager>();
    playFab.client = _settings.playFab;
    playFab.settingName = _settings.settingNames.playFab;
    managers.AddComponent<Feedback::FeedbackManager>();
    managers.AddComponent<Version::VersionManager>();
    auto& credits = managers.AddComponent<Credits::CreditsManager>();
    credits.CreditsEntries = design->credits;
    auto& modals = managers.AddComponent<Modal::ModalWindowManager>();

    auto& shell = ui.Object("Shell", nullptr, RectLayout::Stretch());

    // --- main menu: name and version in the top bar, four commands in the bottom area
    auto& menuObject = SafePanel(ui, "MenuPanel", shell);
    auto& menu = menuObject.AddComponent<Common::UI::UIPanel>();
    {
        ui.Text(menuObject, "ProductName", "", 64, TextAlignment::Left, Box(Gap * 2, 40, 600, 90))
            .Object()
            .AddComponent<Common::UI::NameTextUI>();
        ui.Text(menuObject, "VersionText", "", 40, TextAlignment::Right, Box(Width - 400 - Gap * 2, 40, 400, 90))
            .Object()
            .AddComponent<Common::UI::VersionTextUI>();
        auto& area = ui.Object("MenuArea", &menuObject, BottomAreaLayout());
        ui.Fill(area, "MenuBackground", RectLayout::Stretch(), Tint::Secondary, 1, true);
        ui.Fill(area, "MenuTopLine", Row(0, 6), Tint::Primary);
        auto& list = ui.Object("MenuButtons", &area, RectLayout::Stretch(Gap * 2, 34, Gap * 2, 30));
        auto& column = list.AddComponent<Engine::LinearLayoutGroup>();
        column.spacing = 12;
        auto& controller = menuObject.AddComponent<Common::UI::MenuControllerUI>();
        const auto add = [&](Engine::SceneObject& parent, const char* name, const char* caption, ButtonStyle style,
                             float fontSize = 56) -> WidgetFactory::ButtonParts {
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
        controller.playButton = &add(list, "PlayButton", "> PLAY", ButtonStyle::Filled).button;
        auto dailyParts = add(list, "DailyButton", "> DAILY", ButtonStyle::Outline, 48);
        controller.dailyButton = &dailyParts.button;
        auto& dailyCaption = dailyParts.button.Object().AddComponent<Daily::DailyButtonUI>();
        dailyCaption.caption = &dailyParts.caption;
        dailyCaption.daily = managers.GetComponentInChildren<Daily::DailyManager>(true);
        auto& firstPair = pair("MenuRowCollectionStats");
        controller.collectionButton = &add(firstPair, "CollectionButton", "> COLLECTION", ButtonStyle::Outline, 52).button;
        controller.statsButton = &add(firstPair, "StatsButton", "> STATS", ButtonStyle::Outline, 52).button;
        auto& secondPair = pair("MenuRowSettingsHelp");
        controller.settingsButton = &add(secondPair, "SettingsButton", "> SETTINGS", ButtonStyle::Outline, 52).button;
        controller.helpButton = &add(secondPair, "HelpButton", "> HELP", ButtonStyle::Outline, 52).button;
    }

    // --- game screen: help and escape in the top bar; the keyboard has the bottom area
    auto& gameObject = SafePanel(ui, "GamePanel", shell);
    auto& gamePanel = gameObject.AddComponent<Common::UI::GamePanelUI>();
    gamePanel.helpButton = &ui.Button(gameObject, "GameHelpButton", "? HELP", Box(Gap, 10, 330, ButtonHeight), ButtonStyle::Outline, 48).button;
    auto& escape = ui.Button(gameObject, "EscapeButton", "ESC", Box(Width - Gap - 250, 10, 250, ButtonHeight), ButtonStyle::Outline, 48).button;
    // The desktop's Escape key is the same button: it asks before abandoning, as the tap does.
    escape.Object().AddComponent<Ostrel::Utils::KeyboardButton>().boundKey = Engine::KeyCode::Escape;
    gamePanel.escapeButton = &escape;

    // --- summary: outcome, password and the two buttons in the bottom area; the rating panel slides
    // up from below it; the banner of a new piece floats over the terminal
    auto& summaryObject = SafePanel(ui, "SummaryPanel", shell);
    auto& summary = summaryObject.AddComponent<Summary::SummaryPanelUI>();
    {
        auto& area = ui.Object("SummaryArea", &summaryObject, BottomAreaLayout());
        ui.Fill(area, "SummaryBackground", RectLayout::Stretch(), Tint::Secondary, 1, true);
        ui.Fill(area, "SummaryTopLine", Row(0, 6), Tint::Primary);
        summary.titleText = &ui.Text(area, "SummaryTitle", "", 60, TextAlignment::Left, Box(Gap * 2, 24, 620, 170));
        auto& passwordCaption = ui.Text(area, "SummaryPasswordCaption", "PASSWORD", 36, TextAlignment::Right, Box(640, 40, 390, 50));
        (void)passwordCaption;
        summary.solutionText = &ui.Text(area, "SummarySolution", "", 72, TextAlignment::Right, Box(640, 96, 390, 100));
        auto next = ui.Button(area, "NextButton", "NEXT", Box(Gap * 2, 220, 560, ButtonHeight), ButtonStyle::Filled, 60);
        summary.tryAgainButton = &next.button;
        summary.tryAgainButtonText = &next.caption;
        summary.quitButton = &ui.Button(area, "QuitButton", "MENU", Box(Gap * 2 + 580, 220, 1080 - Gap * 4 - 580, ButtonHeight),
                                        ButtonStyle::Outline, 56)
                                 .button;
        // The top bar is free on the summary: the result's two extras sit there.
        summary.shareButton =
            &ui.Button(summaryObject, "ShareButton", "SHARE", Box(Gap, 10, 330, ButtonHeight), ButtonStyle::Outline, 48).button;
        summary.statsButton = &ui.Button(summaryObject, "SummaryStatsButton", "STATS", Box(Width - Gap - 330, 10, 330, ButtonHeight),
                                         ButtonStyle::Outline, 48)
                                  .button;

        // The rating panel's shown place is the lower part of the bottom area.
        auto& rating = ui.Object("FeedbackPanel", &area, RectLayout{{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 270}});
        ui.Fill(rating, "FeedbackBackground", RectLayout::Stretch(), Tint::Secondary, 1, true);
        ui.Text(rating, "FeedbackCaption", "RATE THIS PASSWORD", 40, TextAlignment::Left, Box(Gap * 2, 16, 900, 60));
        auto& panel = rating.AddComponent<Feedback::PuzzleFeedbackPanelUI>();
        const float third = (Width - Gap * 4 - 2 * 20) / 3;
        panel.positiveButton = &ui.Button(rating, "PositiveButton", "GOOD", Box(Gap * 2, 96, third, ButtonHeight), ButtonStyle::Outline).button;
        panel.neutralButton =
            &ui.Button(rating, "NeutralButton", "OK", Box(Gap * 2 + third + 20, 96, third, ButtonHeight), ButtonStyle::Outline).button;
        panel.negativeButton =
            &ui.Button(rating, "NegativeButton", "BAD", Box(Gap * 2 + 2 * (third + 20), 96, third, ButtonHeight), ButtonStyle::Outline).button;
    }
    {
        auto& bannerObject = ui.Panel("NewCollectiblePanel", &summaryObject,
                                      RectLayout{{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, TopBar + 20}, {960, 1040}});
        auto& banner = bannerObject.AddComponent<Summary::SummaryNewCollectibleUI>();
        // The banner's wait belongs to it: hiding the summary drops a pending hide with it.
        auto& hideTimer = bannerObject.AddComponent<Ostrel::Utils::DelayedEventInvoker>();
        hideTimer.delay = Summary::SummaryNewCollectibleUI::ShownSeconds;
        hideTimer.onInvoke.AddListener(banner, [&banner] { banner.Hide(0.3f); });
        banner.hideTimer = &hideTimer;
        ui.Fill(bannerObject, "NewCollectibleFrame", RectLayout::Stretch(), Tint::Primary);
        ui.Fill(bannerObject, "NewCollectibleBackground", RectLayout::Stretch(6, 6, 6, 6), Tint::Secondary, 1, true);
        ui.Text(bannerObject, "NewCollectibleTitle", "NEW DATA ACQUIRED", 48, TextAlignment::Center, Row(30, 70));
        auto& set = bannerObject.AddComponent<Collection::CollectionSetUI>();
        set.collectionNameText = &ui.Text(bannerObject, "NewCollectibleCollection", "", 56, TextAlignment::Center, Row(110, 80));
        set.collectionStatusText = &ui.Text(bannerObject, "NewCollectibleStatus", "", 40, TextAlignment::Center, Row(950, 60));
        banner.collectionSetUI = &set;
        set.mosaicDisplay = &BuildMosaic(ui, bannerObject, "NewCollectibleMosaic", Box(140, 220, 680, 680), design);
        auto& player = bannerObject.AddComponent<Collection::MosaicAudioPlayer>();
        player.audioSource = &bannerObject.AddComponent<Engine::AudioSource>();
        player.newCollectibleSound = design->newCollectibleSound;
        set.mosaicAudioPlayer = &player;
        summary.newCollectibleUI = &banner;
    }

    // --- collection browser, over the whole canvas
    auto& collectionObject = SafePanel(ui, "CollectionPanel", shell);
    auto& collectionPanel = collectionObject.AddComponent<Collection::CollectionPanelUI>();
    {
        ui.Fill(collectionObject, "CollectionBackground", RectLayout::Stretch(), Tint::Secondary, 1, true);
        ui.Text(collectionObject, "CollectionTitle", "> ls /data", 56, TextAlignment::Left, Box(Gap * 2, 30, 600, 100));
        auto& controller = collectionObject.AddComponent<Collection::UI::ScrollViewController>();
        controller.homeButton =
            &ui.Button(collectionObject, "HomeButton", "HOME", Box(Width - Gap - 280, 10, 280, ButtonHeight), ButtonStyle::Outline).button;
        ui.Fill(collectionObject, "CollectionTopLine", Row(TopBar, 6), Tint::Primary);

        auto& strip = ui.Object("CollectionStrip", &collectionObject, RectLayout{{0, 0}, {1, 0}, {0.5f, 0}, {0, TopBar + 40}, {0, 1080}});
        auto& scroller = strip.AddComponent<Engine::Scroller>();
        auto& view = strip.AddComponent<Collection::UI::ScrollView>();
        view.cellInterval = 0.75f;
        scroller.pageWidth = Width * view.cellInterval;
        view.scroller = &scroller;
        int pageNumber = 0;
        view.cellTemplate = [ui, design, pageNumber](Engine::SceneObject& parent) mutable -> Collection::UI::Cell& {
            auto& page = ui.Object("CollectionPage" + std::to_string(++pageNumber), &parent,
                                   RectLayout{{0.5f, 0}, {0.5f, 1}, {0.5f, 0.5f}, {0, 0}, {760, 0}});
            auto& look = ui.Object(page.Name() + "Look", &page, RectLayout::Stretch());
            auto& cell = page.AddComponent<Collection::UI::Cell>();
            cell.animator = &AddAnimator(look, *design, {"scroll"});
            ui.Fill(look, page.Name() + "Frame", RectLayout::Stretch(), Tint::Primary, 0.10f);
            auto& button = page.AddComponent<Engine::ScrollButton>();
            cell.button = &button;
            auto& set = look.AddComponent<Collection::CollectionSetUI>();
            set.collectionNameText = &ui.Text(look, page.Name() + "Name", "", 60, TextAlignment::Center, Row(40, 90, 20));
            set.collectionStatusText = &ui.Text(look, page.Name() + "Status", "", 44, TextAlignment::Center, Row(140, 70, 20));
            set.mosaicDisplay = &BuildMosaic(ui, look, page.Name() + "Mosaic", Box(20, 260, 720, 720), design);
            cell.collectionSetUI = &set;
            return cell;
        };
        controller.scrollView = &view;
        const float half = (Width - Gap * 4 - 40) / 2;
        controller.prevCellButton =
            &ui.Button(collectionObject, "PrevButton", "< PREV", Box(Gap * 2, 1920 - 60 - 160, half, 160), ButtonStyle::Outline).button;
        controller.nextCellButton = &ui.Button(collectionObject, "NextPageButton", "NEXT >",
                                               Box(Gap * 2 + half + 40, 1920 - 60 - 160, half, 160), ButtonStyle::Outline)
                                         .button;
    }

    // --- settings, over the whole canvas
    auto& settingsObject = SafePanel(ui, "SettingsPanel", shell);
    auto& settings = settingsObject.AddComponent<Settings::SettingsPanelUI>();
    {
        ui.Fill(settingsObject, "SettingsBackground", RectLayout::Stretch(), Tint::Secondary, 1, true);
        ui.Text(settingsObject, "SettingsTitle", "> config", 56, TextAlignment::Left, Box(Gap * 2, 30, 600, 100));
        settings.closeButton =
            &ui.Button(settingsObject, "CloseButton", "DONE", Box(Width - Gap - 280, 10, 280, ButtonHeight), ButtonStyle::Outline).button;
        ui.Fill(settingsObject, "SettingsTopLine", Row(TopBar, 6), Tint::Primary);
        ui.Text(settingsObject, "SchemeCaption", "COLOUR SCHEME", 40, TextAlignment::Left, Box(Gap * 2, TopBar + 40, 900, 60));
        auto& list = ui.Object("SchemeList", &settingsObject, RectLayout{{0, 0}, {1, 0}, {0.5f, 0}, {0, TopBar + 110}, {-Gap * 4, 0}});
        auto& column = list.AddComponent<Engine::LinearLayoutGroup>();
        column.spacing = 14;
        auto& group = settingsObject.AddComponent<Settings::ToggleGroupUI>();
        // Six rows fit above the sound settings; more schemes show five at a time, and the sixth row
        // scrolls through them a scheme at a time.
        const std::size_t allSchemes = colors.ColorSchemeOptions.size();
        const std::size_t schemes = allSchemes > 6 ? 5 : allSchemes;
        list.Layout().sizeDelta.y = static_cast<float>(schemes) * (ButtonHeight + 14);
        auto rows = std::make_shared<std::vector<Engine::Handle<Engine::SceneObject>>>();
        for (std::size_t i = 0; i < allSchemes; ++i) {
            const std::string name = "Scheme" + std::to_string(i + 1);
            auto& entry = ui.Object(name, &list, RectLayout{{0, 0}, {0, 0}, {0.5f, 0.5f}, {0, 0}, {0, ButtonHeight}});
            auto& face = entry.AddComponent<Engine::Image>();
            ui.Listen(entry, face, Tint::Primary, 0.12f);
            auto& toggle = entry.AddComponent<Engine::Toggle>();
            auto& option = entry.AddComponent<Settings::ColorSchemeOptionUI>();
            option.index = static_cast<int>(i);
            option.Toggle = &toggle;
            group.toggles.emplace_back(&toggle);
            // The preview: the scheme's background with a bar of its text colour, and its name.
            auto& swatch = ui.Fill(entry, name + "Swatch", Box(16, 16, 180, ButtonHeight - 32), Tint::None);
            auto& bar = ui.Fill(entry, name + "SwatchBar", Box(46, 52, 120, 36), Tint::None);
            option.secondaryColorGraphicS.emplace_back(&swatch);
            option.primaryColorGraphicS.emplace_back(&bar);
            option.nameText = &ui.Text(entry, name + "Name", "", 48, TextAlignment::Left, Box(230, 0, 560, ButtonHeight));
            auto& mark = ui.Text(entry, name + "Mark", "", 48, TextAlignment::Right, Box(800, 0, 150, ButtonHeight));
            toggle.OnValueChanged.Subscribe([handle = Engine::Handle<Engine::Label>(&mark)](bool on) {
                if (Engine::Label* label = handle.Get())
                    label->text = on ? "[X]" : "[ ]";
            });
            mark.text = "[ ]";
            rows->emplace_back(&entry);
            entry.SetActive(i < schemes);
        }
        if (allSchemes > schemes) {
            const float y = TopBar + 110 + static_cast<float>(schemes) * (ButtonHeight + 14);
            const float half = (Width - Gap * 4 - 14) / 2;
            Engine::Button& up = ui.Button(settingsObject, "SchemesUp", "^ MORE", Box(Gap * 2, y, half, ButtonHeight), ButtonStyle::Outline).button;
            Engine::Button& down =
                ui.Button(settingsObject, "SchemesDown", "MORE v", Box(Gap * 2 + half + 14, y, half, ButtonHeight), ButtonStyle::Outline).button;
            up.interactable = false;
            auto first = std::make_shared<std::size_t>(0);
            const auto scroll = [rows, first, schemes, up = Engine::Handle<Engine::Button>(&up),
                                 down = Engine::Handle<Engine::Button>(&down)](int by) {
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
        const float below = TopBar + 110 + static_cast<float>(std::min<std::size_t>(allSchemes, 6)) * (ButtonHeight + 14) + 30;
        ui.Text(settingsObject, "SoundCaption", "SOUND", 40, TextAlignment::Left, Box(Gap * 2, below, 400, 60));
        auto mute = ui.Button(settingsObject, "MuteToggle", "", Box(Gap * 2, below + 70, 300, ButtonHeight), ButtonStyle::Outline);
        // The switch's own image is its face, so its two pictures are two icons, one shown at a time.
        const auto muteIcon = [&](const char* name, const std::string& picture) -> Engine::SceneObject& {
            auto& icon = ui.Fill(mute.button.Object(), name, RectLayout::At({0.5f, 0.5f}, {96, 96}), Tint::Primary);
            icon.preserveAspect = true;
            icon.picture = picture;
            return icon.Object();
        };
        auto& toggle = mute.button.Object().AddComponent<Ostrel::Utils::ToggleButton>();
        toggle.onObject = &muteIcon("MuteIconOn", design->muteSprite);
        toggle.offObject = &muteIcon("MuteIconOff", design->unmuteSprite);
        mute.button.Object().AddComponent<Settings::MuteButtonUI>().toggle = &toggle;
        settings.creditsButton = &ui.Button(settingsObject, "CreditsButton", "CREDITS", Box(Width - Gap * 2 - 480, below + 70, 480, ButtonHeight),
                                            ButtonStyle::Outline)
                                      .button;
        auto& version = ui.Text(settingsObject, "SettingsVersion", "", 40, TextAlignment::Center,
                                RectLayout{{0, 1}, {1, 1}, {0.5f, 1}, {0, -40}, {-Gap * 4, ButtonHeight}});
        version.Object().AddComponent<Common::UI::VersionTextUI>();
        version.Object().AddComponent<Engine::Button>();
        version.Object().AddComponent<Common::UI::CopyToClipboard>();
        ui.Text(settingsObject, "SettingsVersionHint", "tap the version to copy it", 32, TextAlignment::Center,
                RectLayout{{0, 1}, {1, 1}, {0.5f, 1}, {0, -180}, {-Gap * 4, 50}});
        // The player's back-end id, once signed in; tapping it copies it as the version does.
        auto& playFabId = ui.Text(settingsObject, "SettingsPlayFabId", "", 36, TextAlignment::Center,
                                  RectLayout{{0, 1}, {1, 1}, {0.5f, 1}, {0, -240}, {-Gap * 4, 70}});
        playFabId.Object().AddComponent<PlayFab::PlayFabIDTextUI>();
        playFabId.Object().AddComponent<Engine::Button>();
        playFabId.Object().AddComponent<Common::UI::CopyToClipboard>();
        // Last, so that its panel covers the rest of the screen.
        BuildAccessibilityScreen(ui, settingsObject, Box(Gap * 2, below + 70 + ButtonHeight + 20, Width - Gap * 4, ButtonHeight), accessibility);
    }

    // --- statistics, over the whole canvas: five numbers, then the guess distribution
    auto& statsObject = SafePanel(ui, "StatsPanel", shell);
    auto& stats = statsObject.AddComponent<Statistics::StatsPanelUI>();
    {
        ui.Fill(statsObject, "StatsBackground", RectLayout::Stretch(), Tint::Secondary, 1, true);
        ui.Text(statsObject, "StatsTitle", "> stats", 56, TextAlignment::Left, Box(Gap * 2, 30, 600, 100));
        stats.closeButton =
            &ui.Button(statsObject, "StatsCloseButton", "BACK", Box(Width - Gap - 280, 10, 280, ButtonHeight), ButtonStyle::Outline).button;
        ui.Fill(statsObject, "StatsTopLine", Row(TopBar, 6), Tint::Primary);
        const float cell = (Width - Gap * 4) / 3;
        const auto number = [&](const char* name, const char* caption, int column, int row) -> Engine::Label* {
            const float x = Gap * 2 + cell * static_cast<float>(column);
            const float y = TopBar + 40 + 230 * static_cast<float>(row);
            ui.Text(statsObject, std::string(name) + "Caption", caption, 36, TextAlignment::Center, Box(x, y, cell, 60));
            return &ui.Text(statsObject, name, "0", 104, TextAlignment::Center, Box(x, y + 60, cell, 130));
        };
        stats.playedText = number("StatsPlayed", "PLAYED", 0, 0);
        stats.winPercentText = number("StatsWinPercent", "WIN %", 1, 0);
        stats.currentStreakText = number("StatsCurrentStreak", "STREAK", 2, 0);
        stats.bestStreakText = number("StatsBestStreak", "BEST STREAK", 0, 1);
        stats.dailyStreakText = number("StatsDailyStreak", "DAILY STREAK", 1, 1);
        const float barsTop = TopBar + 40 + 460 + 20;
        ui.Fill(statsObject, "StatsDistributionLine", Row(barsTop, 4, Gap * 2), Tint::Primary, 0.5f);
        stats.distributionTitle =
            &ui.Text(statsObject, "StatsDistributionTitle", "", 40, TextAlignment::Left, Box(Gap * 2, barsTop + 24, Width - Gap * 4, 60));
        auto& bars = ui.Object("StatsBars", &statsObject, RectLayout::Stretch(Gap * 2, barsTop + 110, Gap * 2, 60));
        auto& column = bars.AddComponent<Engine::LinearLayoutGroup>();
        column.spacing = stats.barSpacing;
        stats.barAreaHeight = 1920 - (barsTop + 110) - 60;
        stats.barContainer = &bars;
        int barNumber = 0;
        stats.barTemplate = [ui, barNumber](Engine::SceneObject& parent) mutable -> Statistics::StatsBarUI& {
            const std::string name = "StatsBar" + std::to_string(++barNumber);
            auto& row = ui.Object(name, &parent, RectLayout{{0, 0}, {0, 0}, {0.5f, 0.5f}, {0, 0}, {0, 100}});
            auto& bar = row.AddComponent<Statistics::StatsBarUI>();
            bar.triesText = &ui.Text(row, name + "Tries", "", 48, TextAlignment::Center, RectLayout{{0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {80, 0}});
            auto& area = ui.Object(name + "Area", &row, RectLayout::Stretch(100, 0, 0, 0));
            auto& fill = ui.Object(name + "Fill", &area, RectLayout{{0, 0}, {1, 1}, {0, 0.5f}, {0, 0}, {0, 0}});
            bar.bar = &fill;
            auto& normalFill = ui.Fill(fill, name + "Normal", RectLayout::Stretch(), Tint::Primary, 0.3f);
            // A fainter bar in high contrast keeps its count at 7:1.
            normalFill.Object().GetComponent<Common::UI::Colors::ColorListenerUI>()->highContrastAlpha = 0.18f;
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
        stats.statistics = managers.GetComponentInChildren<Statistics::StatisticsManager>(true);
    }

    // --- credits, over the settings
    auto& creditsObject = SafePanel(ui, "CreditsPanel", shell);
    auto& creditsPanel = creditsObject.AddComponent<Credits::CreditsPanelUI>();
    {
        ui.Fill(creditsObject, "CreditsBackground", RectLayout::Stretch(), Tint::Secondary, 1, true);
        ui.Text(creditsObject, "CreditsTitle", "> credits", 56, TextAlignment::Left, Box(Gap * 2, 30, 600, 100));
        creditsPanel.closeButton =
            &ui.Button(creditsObject, "CreditsCloseButton", "BACK", Box(Width - Gap - 280, 10, 280, ButtonHeight), ButtonStyle::Outline).button;
        ui.Fill(creditsObject, "CreditsTopLine", Row(TopBar, 6), Tint::Primary);
        auto& container = ui.Object("CreditsEntries", &creditsObject, RectLayout::Stretch(Gap * 2, TopBar + 30, Gap * 2, 20));
        auto& column = container.AddComponent<Engine::LinearLayoutGroup>();
        column.spacing = 8;
        creditsPanel.creditsEntryContainer = &container;
        creditsPanel.creditsEntryTemplate = [ui](Engine::SceneObject& parent) -> Credits::CreditsEntryUI& {
            auto& row = ui.Object("CreditsEntry", &parent, RectLayout{{0, 0}, {0, 0}, {0.5f, 0.5f}, {0, 0}, {0, 136}});
            auto& face = row.AddComponent<Engine::Image>();
            ui.Listen(row, face, Tint::Primary, 0.10f);
            auto& entry = row.AddComponent<Credits::CreditsEntryUI>();
            entry.nameText = &ui.Text(row, "CreditsEntryText", "", 38, TextAlignment::Left, RectLayout::Stretch(20, 8, 20, 8));
            // The whole row is the licence's button.
            entry.button = &row.AddComponent<Engine::Button>();
            return entry;
        };
        settings.creditsPanel = &creditsPanel;
    }

    // --- the new-version banner, below the top bar, waiting off the left edge
    {
        // The slot is the banner's shown place; the banner itself waits one width to the left of it.
        auto& slot = ui.Object("NewVersionSlot", &shell, Box(0, TopBar + 10, Width, 170));
        auto& bannerObject = ui.Object("NewVersionBanner", &slot, RectLayout::Stretch());
        bannerObject.AddComponent<Engine::PanelGroup>();
        ui.Fill(bannerObject, "NewVersionFrame", RectLayout::Stretch(), Tint::Primary, 1, true);
        ui.Fill(bannerObject, "NewVersionBackground", RectLayout::Stretch(0, 6, 0, 6), Tint::Secondary);
        ui.Text(bannerObject, "NewVersionText", "NEW VERSION AVAILABLE", 44, TextAlignment::Left, Box(Gap * 2, 0, 600, 170));
        auto& banner = bannerObject.AddComponent<Version::NewVersionAvailableUI>();
        banner.updateButton =
            &ui.Button(bannerObject, "UpdateButton", "UPDATE", Box(Width - Gap - 320, 15, 320, ButtonHeight), ButtonStyle::Filled).button;
        banner.googlePlayUrl = design->storeUrl;
    }

    // --- the modal window, over everything
    auto& modalObject = SafePanel(ui, "ModalWindow", shell);
    auto& window = modalObject.AddComponent<Modal::ModalWindow>();
    {
        ui.Fill(modalObject, "ModalDimmer", RectLayout::Stretch(), Tint::Secondary, 0.88f, true);
        auto& box = ui.Object("ModalBox", &modalObject, RectLayout::At({0.5f, 0.5f}, {960, 1180}));
        ui.Fill(box, "ModalFrame", RectLayout::Stretch(), Tint::Primary);
        ui.Fill(box, "ModalBackground", RectLayout::Stretch(6, 6, 6, 6), Tint::Secondary, 1, true);
        auto& titleBar = ui.Fill(box, "ModalTitleBar", Row(0, 110), Tint::Primary).Object();
        window.titleText = &ui.Text(box, "ModalTitle", "", 60, TextAlignment::Center, Row(0, 110), Tint::Secondary);
        window.messageText = &ui.Text(box, "ModalMessage", "", 52, TextAlignment::Center, Row(140, 160, 40));
        window.detailText = &ui.Text(box, "ModalDetail", "", 72, TextAlignment::Top, Row(330, 640, 40));

        auto& help = ui.Object("HelpContent", &box, RectLayout::Stretch(40, 300, 40, 220));
        auto& helpText = ui.Text(help, "HelpText", design->helpText, 38, TextAlignment::TopLeft, Row(0, 200));
        const auto& keyboardDesign = *_keyboardDesign;
        auto& word = ui.Object("HelpExampleWord", &help, Row(220, 150));
        auto& letters = word.AddComponent<Engine::LinearLayoutGroup>();
        letters.direction = Engine::LinearLayoutGroup::Direction::Horizontal;
        letters.spacing = 14;
        letters.childAlignment = {0.5f, 0.5f};
        for (const auto& letter : design->exampleWord) {
            const std::string name = std::string("HelpKey") + static_cast<char>(letter.letter - 'a' + 'A');
            auto& keyObject = ui.Object(name, &word, RectLayout{{0, 0}, {0, 0}, {0.5f, 0.5f}, {0, 0}, {130, 150}});
            auto& face = _scene.CreateObject(name + "Face", &keyObject).AddComponent<Engine::Image>();
            face.Object().Layout() = RectLayout::Stretch();
            face.raycastTarget = false;
            auto& caption = _scene.CreateObject(name + "Caption", &face.Object()).AddComponent<Engine::Label>();
            caption.Object().Layout() = RectLayout::Stretch();
            caption.fontSize = 64;
            caption.alignment = TextAlignment::Center;
            auto& key = keyObject.AddComponent<Keyboard::KeyboardKeyUI>();
            key.key = static_cast<Terminal::InputKey>(letter.letter);
            key.background = &face;
            key.text = &caption;
            key.interactable = false;
            keyboardDesign.ApplyTo(key);
            caption.text = std::string(1, static_cast<char>(letter.letter - 'a' + 'A'));
            keyObject.AddComponent<Modal::ExampleWordKeyStatusSetterUI>().stateOnCreated = letter.state;
        }
        auto& legend = ui.Text(help, "HelpLegend", design->helpLegend, 38, TextAlignment::TopLeft, RectLayout::Stretch(0, 400, 0, 0));
        auto& legendUI = legend.Object().AddComponent<Modal::HelpLegendUI>();
        legendUI.legend = design->helpLegend;
        legendUI.text = &legend;
        window.helpPanel = &help;

        const auto modalButton = [&](const char* name, const char* caption, float x, float width, ButtonStyle style) -> Modal::ModalButton& {
            auto parts = ui.Button(box, name, caption, Box(x, 1180 - 40 - 150, width, 150), style, 60);
            auto& modal = parts.button.Object().AddComponent<Modal::ModalButton>();
            modal.button = &parts.button;
            return modal;
        };
        window.okButton = &modalButton("OkButton", "OK", 240, 480, ButtonStyle::Filled);
        window.yesButton = &modalButton("YesButton", "YES", 60, 400, ButtonStyle::Filled);
        window.noButton = &modalButton("NoButton", "NO", 500, 400, ButtonStyle::Outline);
        // Larger text: the dialog's texts grow and the box makes room for them.
        auto& flow = modalObject.AddComponent<Modal::ModalTextFlowUI>();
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
            label->Object().AddComponent<Common::UI::TextScaleUI>();
        window.Clear();
        modals.modalWindow = &window;
    }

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
    _modals = &modals;
}

}  // namespace Keyloom::App
