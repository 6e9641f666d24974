#pragma once
// The screen after a won or lost game: the outcome in the terminal's style, the password, NEXT (or
// RETRY after a loss) and a way back to the menu, and the result among the statistics
// (SummaryResultUI). After a win that unlocked a piece, the banner
// shows the piece's collection for a few seconds. The panel keeps nothing between games: every
// ShowSummary overwrites the caption, the title and the password.
//
// Keys: Return on an empty input line presses NEXT (or RETRY) and Escape presses MENU, each only
// where a touch could press the button now; a command typed on the line still runs as typed.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/Core/Event.h"
#include "engine/Core/Handle.h"
#include "engine/UI/Button.h"
#include "engine/UI/Label.h"
#include "game/Common/UI/UIPanel.h"

namespace Keyloom::Common::UI {
class IScreenNavigator;
}
namespace Keyloom::Modal {
class ModalWindowManager;
}
namespace Keyloom::Session {
class GameSession;
}
namespace Keyloom::Settings {
class AccessibilitySettings;
}
namespace Keyloom::Puzzle {
class Puzzle;
}
namespace Keyloom::Keyboard {
class KeyboardWriter;
}
namespace Keyloom::Terminal {
class Terminal;
}

namespace Keyloom::Summary {

class SummaryNewCollectibleUI;
class SummaryResultUI;

class SummaryPanelUI : public Common::UI::UIPanel {
public:
    // Scene settings.
    Engine::Handle<Engine::Button> tryAgainButton;
    Engine::Handle<Engine::Label> tryAgainButtonText;
    Engine::Handle<Engine::Button> quitButton;
    Engine::Handle<Engine::Label> titleText;
    Engine::Handle<Engine::Label> solutionText;
    Engine::Handle<SummaryNewCollectibleUI> newCollectibleUI;
    Engine::Handle<Engine::Button> shareButton;
    Engine::Handle<Engine::Button> statsButton;
    // The daily's name between SHARE and STATS; empty after any other game.
    Engine::Handle<Engine::Label> dailyText;
    // Shown after a daily game, today's or a past day's: the way to the other days.
    Engine::Handle<Engine::Button> archiveButton;
    Engine::Handle<SummaryResultUI> resultUI;
    // Each button types its command with the writer, as the menu's do.
    Engine::Handle<Keyboard::KeyboardWriter> keyboardWriter;
    Engine::Handle<Modal::ModalWindowManager> dialogs;
    Engine::Handle<Common::UI::IScreenNavigator> screens;
    Engine::Handle<Session::GameSession> session;
    // Whose empty Return and input line the keys go by.
    Engine::Handle<Terminal::Terminal> terminal;
    // The palette of the shared result follows these settings.
    Engine::Handle<Settings::AccessibilitySettings> accessibility;

    // `dailyDay`: the day number when the puzzle is a daily game, for the shared text.
    void ShowSummary(const Keyloom::Puzzle::Puzzle& puzzle, std::optional<std::int32_t> dailyDay = std::nullopt);

    // The text SHARE hands on for the summary shown last.
    const std::string& ShareText() const { return _shareText; }
    // Shares it and says in a dialog where it went.
    void Share();

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void OnTryAgainClicked();
    void OnQuitClicked();
    void OnStatsClicked();
    // Presses `button` as a touch on it would, when one could reach it now.
    void PressByKey(Engine::Button* button);

    std::vector<Engine::Subscription> _subscriptions;
    std::string _shareText;
    Engine::Subscription _emptyReturn;
    Engine::Subscription _escape;
};

}  // namespace Keyloom::Summary
