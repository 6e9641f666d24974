// The shell's panels beside the game: the settings, the statistics, the credits, the new-version
// banner and the modal window. Their rectangles and texts are in assets/ui/, as ShellScreens.cpp says.

#include "app/scene/ShellParts.h"

namespace Keyloom::App::ShellParts {

namespace {

// The colour schemes' list, one toggle row a scheme.
void BuildSchemeList(const Shell& shell, Engine::SceneObject& panel, Engine::SceneObject& safe,
                      Settings::Colors::UIColorsManager& colors)
{
    const WidgetFactory& ui = shell.ui;
    ui.Text(safe, "SchemeCaption");
    auto& list = ui.Object("SchemeList", &safe);
    auto& column = list.AddComponent<Engine::LinearLayoutGroup>();
    column.spacing = 12;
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
        auto& entry = ui.Object(name, &list);
        auto& face = entry.AddComponent<Engine::Image>();
        ui.Listen(entry, face, Tint::Primary, 0.12f);
        auto& toggle = entry.AddComponent<Engine::Toggle>();
        auto& option = entry.AddComponent<Settings::ColorSchemeOptionUI>();
        option.index = static_cast<int>(i);
        option.colorsManager = &colors;
        option.Toggle = &toggle;
        group.toggles.emplace_back(&toggle);
        // The preview: the scheme's background with a bar of its text colour, and its name.
        auto& swatch = ui.Fill(entry, name + "Swatch", Tint::None);
        auto& bar = ui.Fill(entry, name + "SwatchBar", Tint::None);
        option.secondaryColorGraphics.emplace_back(&swatch);
        option.primaryColorGraphics.emplace_back(&bar);
        option.nameText = &ui.Text(entry, name + "Name");
        auto& mark = ui.Text(entry, name + "Mark");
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
        auto& scrollRow = ui.Object("SchemeScroll", &list);
        Engine::Button& up = ui.Button(scrollRow, "SchemesUp", ButtonStyle::Outline).button;
        Engine::Button& down = ui.Button(scrollRow, "SchemesDown", ButtonStyle::Outline).button;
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
}

// The sound switch, the hard-mode switch and the credits button, in one row below the schemes.
void BuildSwitchRow(const Shell& shell, Settings::SettingsPanelUI& settings, Engine::SceneObject& safe)
{
    const WidgetFactory& ui = shell.ui;
    ui.Text(safe, "SoundCaption");
    auto mute = ui.Button(safe, Names::MuteToggle, ButtonStyle::Outline);
    // The switch's own image is its face, so its two pictures are two icons, one shown at a time.
    const auto muteIcon = [&](const char* name, const std::string& picture, const char* words) -> Engine::SceneObject& {
        auto& icon = ui.Fill(mute.button.Object(), name, Tint::Primary);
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
    muteSwitch.audio = &shell.managers.audio;
    ui.Text(safe, "HardModeCaption");
    auto hard = ui.Button(safe, Names::HardModeToggle, ButtonStyle::Outline);
    auto& hardMode = hard.button.Object().AddComponent<Settings::HardModeToggleUI>();
    hardMode.button = &hard.button;
    hardMode.valueText = &hard.caption;
    hardMode.session = &shell.session;
    hardMode.screens = &shell.navigator;
    settings.creditsButton = &ui.Button(safe, Names::CreditsButton, ButtonStyle::Outline).button;
}

// The version and the player's back-end id at the bottom, each copied by a tap.
void BuildVersionRows(const Shell& shell, Engine::SceneObject& safe)
{
    const WidgetFactory& ui = shell.ui;
    auto& version = ui.Text(safe, Names::SettingsVersion);
    version.Object().AddComponent<Common::UI::VersionTextUI>();
    version.Object().AddComponent<Engine::Button>();
    version.Object().AddComponent<Keyloom::Shell::CopyToClipboard>().dialogs = &shell.dialogs;
    ui.Text(safe, "SettingsVersionHint");
    // The player's back-end id, once signed in; tapping it copies it as the version does.
    auto& playFabId = ui.Text(safe, "SettingsPlayFabId");
    playFabId.Object().AddComponent<PlayFab::PlayFabIDTextUI>().playFab = &shell.managers.playFab;
    playFabId.Object().AddComponent<Engine::Button>();
    playFabId.Object().AddComponent<Keyloom::Shell::CopyToClipboard>().dialogs = &shell.dialogs;
}

// The help's example word: one key a letter, each in the state the help explains.
Engine::SceneObject& BuildHelpExample(const Shell& shell, Engine::SceneObject& help, const Keyboard::KeyboardDesign& keyboardDesign)
{
    const WidgetFactory& ui = shell.ui;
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
        key.accessibility = ui.Accessibility();
        keyboardDesign.ApplyTo(key);
        caption.text = std::string(1, static_cast<char>(letter.letter - 'a' + 'A'));
        keyObject.AddComponent<Modal::ExampleWordKeyStatusSetterUI>().stateOnCreated = letter.state;
    }
    return word;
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
    BuildSchemeList(shell, screen.panel, safe, colors);
    BuildSwitchRow(shell, settings, safe);
    BuildVersionRows(shell, safe);
    // Last, so that its panel covers the rest of the screen.
    BuildAccessibilityScreen(ui, safe, accessibility);
    return settings;
}

// Five numbers, then the guess distribution.
Statistics::StatsPanelUI& BuildStats(const Shell& shell)
{
    const WidgetFactory& ui = shell.ui;
    SafePanel screen(shell, Names::StatsPanel);
    auto& stats = screen.panel.AddComponent<Statistics::StatsPanelUI>();
    stats.screens = &shell.navigator;
    stats.dailyGames = &shell.managers.daily;
    stats.config = &shell.managers.config;
    stats.closeButton = &TopBarOf(shell, screen, "Stats", Names::StatsCloseButton);
    stats.archiveButton = &ui.Button(screen.safe, Names::ArchiveButton, ButtonStyle::Outline).button;
    auto& numbers = ui.Object("StatsNumbers", &screen.safe);
    // Each number under its caption.
    const auto number = [&](const std::string& name) -> Engine::Label* {
        ui.Text(numbers, name + "Caption");
        return &ui.Text(numbers, name);
    };
    stats.playedText = number("StatsPlayed");
    stats.winPercentText = number("StatsWinPercent");
    stats.currentStreakText = number("StatsCurrentStreak");
    stats.bestStreakText = number("StatsBestStreak");
    stats.dailyStreakText = number("StatsDailyStreak");
    stats.hardGamesText = number("StatsHardGames");
    ui.Fill(screen.safe, "StatsDistributionLine", Tint::Primary, 0.5f);
    stats.distributionTitle = &ui.Text(screen.safe, "StatsDistributionTitle");
    auto& bars = ui.Object("StatsBars", &screen.safe);
    auto& column = bars.AddComponent<Engine::LinearLayoutGroup>();
    column.spacing = stats.barSpacing;
    stats.barContainer = &bars;
    int barNumber = 0;
    stats.barTemplate = [ui, barNumber](Engine::SceneObject& parent) mutable -> Statistics::StatsBarUI& {
        const std::string name = "StatsBar" + std::to_string(++barNumber);
        // The panel sets each bar's height from the room there is.
        auto& row = ui.Moving(name, &parent, RectLayout{{0, 0}, {0, 0}, {0.5f, 0.5f}, {0, 0}, {0, 100}});
        auto& bar = row.AddComponent<Statistics::StatsBarUI>();
        bar.triesText = &ui.Text(row, name + "Tries");
        auto& area = ui.Object(name + "Area", &row);
        auto& fill = ui.Moving(name + "Fill", &area, RectLayout{{0, 0}, {1, 1}, {0, 0.5f}, {0, 0}, {0, 0}});
        bar.bar = &fill;
        auto& normalFill = ui.Fill(fill, name + "Normal", RectLayout::Stretch(), Tint::Primary, 0.3f);
        // A fainter bar in high contrast keeps its count at 7:1.
        normalFill.Object().GetComponent<Settings::Colors::ColorListenerUI>()->highContrastAlpha = 0.18f;
        auto& normal = normalFill.Object();
        bar.normalCount = &ui.Text(normal, name + "Count");
        auto& highlight = ui.Fill(fill, name + "Highlight", RectLayout::Stretch(), Tint::Primary).Object();
        bar.highlightCount = &ui.Text(highlight, name + "HighlightCount");
        bar.normalLook = &normal;
        bar.highlightLook = &highlight;
        highlight.SetActive(false);
        return bar;
    };
    stats.statistics = &shell.managers.statistics;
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
    archive.archive = &shell.managers.archive;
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
Credits::CreditsPanelUI& BuildCredits(const Shell& shell, Credits::CreditsManager& credits)
{
    const WidgetFactory& ui = shell.ui;
    SafePanel screen(shell, Names::CreditsPanel);
    auto& creditsPanel = screen.panel.AddComponent<Credits::CreditsPanelUI>();
    creditsPanel.closeButton = &TopBarOf(shell, screen, "Credits", Names::CreditsCloseButton);
    creditsPanel.credits = &credits;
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


NewVersionBanner BuildNewVersionBanner(const Shell& shell, Version::VersionManager& versions)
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
    banner.versions = &versions;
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
    auto& word = BuildHelpExample(shell, help, keyboardDesign);
    auto& legend = ui.Text(help, "HelpLegend");
    legend.text = shell.design->helpLegend;
    auto& legendUI = legend.Object().AddComponent<Modal::HelpLegendUI>();
    legendUI.legend = shell.design->helpLegend;
    legendUI.text = &legend;
    legendUI.accessibility = ui.Accessibility();
    window.helpPanel = &help;

    const auto modalButton = [&](const char* name, ButtonStyle style) -> Modal::ModalButton& {
        auto parts = ui.Button(box, name, style);
        auto& modal = parts.button.Object().AddComponent<Modal::ModalButton>();
        modal.button = &parts.button;
        modal.dialogs = &shell.dialogs;
        return modal;
    };
    window.okButton = &modalButton(Names::OkButton, ButtonStyle::Filled);
    window.yesButton = &modalButton(Names::YesButton, ButtonStyle::Filled);
    window.noButton = &modalButton(Names::NoButton, ButtonStyle::Outline);
    // Larger text: the dialog's texts grow and the box makes room for them.
    auto& flow = screen.panel.AddComponent<Modal::ModalTextFlowUI>();
    flow.accessibility = ui.Accessibility();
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
        ui.ScaleText(label->Object());
    window.Clear();
    return window;
}

}  // namespace Keyloom::App::ShellParts
