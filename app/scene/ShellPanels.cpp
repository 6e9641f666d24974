// The shell's panels beside the game: the settings, the statistics, the credits, the new-version
// banner and the modal window. The rectangles are the built-in layout, as in ShellScreens.cpp.

#include "app/scene/ShellParts.h"

namespace Keyloom::App::ShellParts {

namespace {

// The colour schemes' list, one toggle row a scheme; returns where the rows below it start.
float BuildSchemeList(const Shell& shell, Engine::SceneObject& panel, Engine::SceneObject& safe,
                      Settings::Colors::UIColorsManager& colors)
{
    const WidgetFactory& ui = shell.ui;
    constexpr float RowHeight = 120;
    constexpr float RowSpacing = 12;
    ui.Text(safe, "SchemeCaption", "COLOUR SCHEME", 40, TextAlignment::Left, Box(Gap * 2, ContentTop, 900, 60));
    const float listTop = ContentTop + 70;
    auto& list = ui.Object("SchemeList", &safe, RectLayout{{0, 0}, {1, 0}, {0.5f, 0}, {0, listTop}, {-Gap * 4, 6 * (RowHeight + RowSpacing)}});
    auto& column = list.AddComponent<Engine::LinearLayoutGroup>();
    column.spacing = RowSpacing;
    auto& group = panel.AddComponent<Settings::ToggleGroupUI>();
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
    return below;
}

// The sound switch, the hard-mode switch and the credits button, in one row at `below`.
void BuildSwitchRow(const Shell& shell, Settings::SettingsPanelUI& settings, Engine::SceneObject& safe, float below)
{
    const WidgetFactory& ui = shell.ui;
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
}

// The version and the player's back-end id at the bottom, each copied by a tap.
void BuildVersionRows(const Shell& shell, Engine::SceneObject& safe)
{
    const WidgetFactory& ui = shell.ui;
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
}

}  // namespace

// The colour schemes, the sound switch, the credits and the version.
Settings::SettingsPanelUI& BuildSettings(const Shell& shell, Settings::Colors::UIColorsManager& colors,
                                         Settings::AccessibilitySettings& accessibility)
{
    const WidgetFactory& ui = shell.ui;
    SafePanel screen(shell, Names::SettingsPanel);
    auto& settings = screen.panel.AddComponent<Settings::SettingsPanelUI>();
    settings.screens = &shell.navigator;
    settings.closeButton = &TopBarOf(shell, screen, "Settings", Names::CloseButton);
    Engine::SceneObject& safe = screen.safe;
    const float below = BuildSchemeList(shell, screen.panel, safe, colors);
    BuildSwitchRow(shell, settings, safe, below);
    BuildVersionRows(shell, safe);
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
    stats.closeButton = &TopBarOf(shell, screen, "Stats", Names::StatsCloseButton);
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
    creditsPanel.closeButton = &TopBarOf(shell, screen, "Credits", Names::CreditsCloseButton);
    auto& container = ui.Object("CreditsEntries", &screen.safe);
    auto& grid = container.AddComponent<Ostrel::Utils::FittingGridLayout>();
    grid.spacing = {Gap, 8};
    grid.minCellHeight = 94;
    grid.maxCellHeight = 136;
    creditsPanel.creditsEntryContainer = &container;
    creditsPanel.creditsEntryTemplate = [ui](Engine::SceneObject& parent) -> Credits::CreditsEntryUI& {
        auto& row = ui.Object(Names::CreditsEntryStem, &parent);
        auto& face = row.AddComponent<Engine::Image>();
        ui.Listen(row, face, Tint::Primary, 0.10f);
        auto& entry = row.AddComponent<Credits::CreditsEntryUI>();
        entry.nameText = &ui.Text(row, "CreditsEntryText");
        // The whole row is the licence's button.
        entry.button = &row.AddComponent<Engine::Button>();
        return entry;
    };
    return creditsPanel;
}


NewVersionBanner BuildNewVersionBanner(const Shell& shell)
{
    const WidgetFactory& ui = shell.ui;
    // The slot is the banner's shown place; the banner itself waits one width to the left of it.
    auto& safe = ui.Moving("NewVersionSafe", &shell.root, RectLayout::Stretch());
    auto& area = safe.AddComponent<Ostrel::Utils::LeanSafeArea>();
    auto& slot = ui.Object("NewVersionSlot", &safe);
    // The banner's room: on while it shows, and the screens lay out below it.
    auto& room = ui.Object("NewVersionRoom", &slot, RectLayout::Stretch());
    auto& bannerObject = ui.Moving("NewVersionBanner", &slot, RectLayout::Stretch());
    bannerObject.AddComponent<Engine::PanelGroup>();
    ui.Fill(bannerObject, "NewVersionFrame", RectLayout::Stretch(), Tint::Primary, 1, true);
    ui.Fill(bannerObject, "NewVersionBackground", Tint::Secondary);
    ui.Text(bannerObject, "NewVersionText");
    auto& banner = bannerObject.AddComponent<Version::NewVersionAvailableUI>();
    banner.updateButton = &ui.Button(bannerObject, Names::UpdateButton, ButtonStyle::Filled).button;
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
    auto& box = ui.Object("ModalBox", &screen.safe);
    auto& frame = ui.Fill(box, "ModalFrame", RectLayout::Stretch(), Tint::Primary);
    screen.panel.AddComponent<Engine::FocusScope>();
    ui.Fill(box, "ModalBackground", Tint::Secondary, 1, true);
    auto& titleBand = ui.Fill(box, "ModalTitleBar", Tint::Primary);
    auto& titleBar = titleBand.Object();
    window.flashing = {&frame, &titleBand};
    window.titleText = &ui.Text(box, "ModalTitle");
    window.messageText = &ui.Text(box, "ModalMessage");
    window.detailText = &ui.Text(box, "ModalDetail");

    auto& help = ui.Object("HelpContent", &box);
    auto& helpText = ui.Text(help, "HelpText");
    helpText.text = shell.design->helpText;
    auto& word = ui.Object("HelpExampleWord", &help);
    auto& letters = word.AddComponent<Engine::LinearLayoutGroup>();
    letters.direction = Engine::LinearLayoutGroup::Direction::Horizontal;
    letters.spacing = 14;
    letters.childAlignment = {0.5f, 0.5f};
    for (const auto& letter : shell.design->exampleWord) {
        const std::string name = std::string("HelpKey") + static_cast<char>(letter.letter - 'a' + 'A');
        auto& keyObject = ui.Object(name, &word, "HelpKey");
        // The key's face moves when pressed: its own rectangle.
        auto& face = ui.Moving(name + "Face", &keyObject, RectLayout::Stretch()).AddComponent<Engine::Image>();
        face.raycastTarget = false;
        auto& caption = ui.Moving(name + "Caption", &face.Object(), RectLayout::Stretch()).AddComponent<Engine::Label>();
        caption.fontSize = ui.Look("HelpKeyCaption").fontSize;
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
    auto& legend = ui.Text(help, "HelpLegend");
    legend.text = shell.design->helpLegend;
    auto& legendUI = legend.Object().AddComponent<Modal::HelpLegendUI>();
    legendUI.legend = shell.design->helpLegend;
    legendUI.text = &legend;
    window.helpPanel = &help;

    const auto modalButton = [&](const char* name, ButtonStyle style) -> Modal::ModalButton& {
        auto parts = ui.Button(box, name, style);
        auto& modal = parts.button.Object().AddComponent<Modal::ModalButton>();
        modal.button = &parts.button;
        return modal;
    };
    window.okButton = &modalButton(Names::OkButton, ButtonStyle::Filled);
    window.yesButton = &modalButton(Names::YesButton, ButtonStyle::Filled);
    window.noButton = &modalButton(Names::NoButton, ButtonStyle::Outline);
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

}  // namespace Keyloom::App::ShellParts
