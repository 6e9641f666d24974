#pragma once
// Switches the game's full-screen panels, of which exactly one is current: the main menu, the game,
// the summary, the settings and the collection. A switch cross-fades: the current panel fades out
// while the new one fades in. The modal window sits outside this switching, so opening or closing a
// dialog never changes the current panel. The top of the game (the shell):
// the screens and features are handed it as their navigator when the scene is assembled.
//
// The screens that have no keyboard (menu, settings, collection) slide it out when they open, so
// that it never covers their buttons, whichever screen they are opened from. The manager owns the
// typed command "home", which brings the menu back from any screen.
//
// The first ShowGame of an installation stores FirstTimePlaying false at once and opens the help
// one second (game time) later, over whatever panel is current by then.

#include <string>
#include <vector>

#include "engine/Core/Component.h"
#include "game/Common/UI/IScreenNavigator.h"
#include "engine/Core/Event.h"
#include "engine/Core/Handle.h"
#include "utils/Runtime/Prefs/BoolPref.h"

namespace Keyloom::Terminal {
class Terminal;
}
namespace Keyloom::Daily {
class DailyArchive;
class DailyManager;
}
namespace Keyloom::Resume {
class SavedGameManager;
}
namespace Keyloom::Puzzle {
class Puzzle;
}
namespace Keyloom::Modal {
class ModalWindowManager;
}
namespace Keyloom::Collection {
class CollectionPanelUI;
}
namespace Keyloom::Keyboard {
class KeyboardHider;
}
namespace Keyloom::Summary {
class SummaryPanelUI;
}
namespace Keyloom::Settings {
class SettingsPanelUI;
}
namespace Keyloom::Settings::Colors {
class UIColorsManager;
}
namespace Keyloom::Statistics {
class StatsPanelUI;
}

namespace Keyloom::Common::UI {
class UIPanel;
}

namespace Keyloom::Shell {

using Common::UI::UIPanel;


class UIManager final : public Engine::Component, public Common::UI::IScreenNavigator {
public:
    static Ostrel::Utils::Prefs::BoolPref FirstTimePlaying;

    // Scene settings.
    float panelTransitionDuration = 0.3f;
    Engine::Handle<UIPanel> menuPanel;
    Engine::Handle<UIPanel> gamePanel;
    Engine::Handle<Modal::ModalWindowManager> modals;
    Engine::Handle<Collection::CollectionPanelUI> collectionPanel;
    Engine::Handle<Keyboard::KeyboardHider> keyboardHider;
    Engine::Handle<Summary::SummaryPanelUI> summaryPanel;
    Engine::Handle<Settings::SettingsPanelUI> settingsPanel;
    Engine::Handle<Settings::Colors::UIColorsManager> colorsManager;
    Engine::Handle<Statistics::StatsPanelUI> statsPanel;
    // Where "home" is a command.
    Engine::Handle<Terminal::Terminal> terminal;
    Engine::Handle<Daily::DailyManager> daily;
    Engine::Handle<Daily::DailyArchive> archive;
    Engine::Handle<UIPanel> archivePanel;
    Engine::Handle<Resume::SavedGameManager> savedGame;

    Modal::ModalWindowManager* Modals() const { return modals.Get(); }
    Settings::Colors::UIColorsManager* Colors() const { return colorsManager.Get(); }

    void ShowMenu() override;
    void ShowGame() override;
    void ShowSummary(const Keyloom::Puzzle::Puzzle& puzzle);
    void ShowHelp();
    void ShowSettings();
    void ShowCollection();

    // The statistics screen, over the menu or the summary; CloseStats goes back to that panel.
    void ShowStats() override;
    void CloseStats() override;
    void ShowArchive() override;
    void CloseArchive() override;
    // The daily password's first step: when today's game has been played, its summary is shown
    // and the answer is false; otherwise the game panel comes up and the answer is true, and the
    // caller starts the game (StartDailyGame) once its command has been typed.
    bool OpenDaily();
    // Today's daily game, or the one cut off earlier today to go on with. Throws
    // std::logic_error without a daily manager, and passes on DailyManager::StartDailyGame's.
    void StartDailyGame();
    // Both steps at once, for a command that has already been typed.
    void PlayDaily();
    // The typed `daily` with what follows it: nothing or today is PlayDaily; a past day is played
    // when it can be, as from the archive, and its result is printed when it is over; any other
    // text is answered in the terminal.
    void PlayDailyOn(const std::string& argument);
    // Today's daily game again, on the summary; false when today has none.
    bool ShowDailySummary();

    // For scripted games: the game panel and the keyboard at once, without a fade, and without the
    // first-time help (a script does not read it).
    void ShowGameAtOnce();

    // The object name of the current panel ("MenuPanel", "GamePanel", ...), empty before any.
    std::string CurrentPanel() const;
    UIPanel* CurrentPanelComponent() const { return _currentPanel.Get(); }

    void Tell(const std::string& message, const std::string& title) override;
    bool DialogIsOpen() const override;
    bool RefuseKeyUnderDialog() override;
    std::weak_ptr<char> Token() const override { return Component::Token(); }

protected:
    void OnCreated() override;

private:
    void ShowPanel(UIPanel* panel, bool instant = false);
    void HideKeyboard();

    Engine::Handle<UIPanel> _currentPanel;
    std::vector<Engine::Subscription> _commands;
    Engine::Handle<UIPanel> _beforeStats;
    Engine::Handle<UIPanel> _beforeArchive;
};

}  // namespace Keyloom::Shell
