#pragma once
// Switches the screens of the game. For now it knows the two screens a game needs to leave by:
// the main menu and the summary; it remembers which one is up so the driver and tests can tell.
// The panels themselves come with the shell.

#include <string>

#include "engine/Core/Component.h"

namespace Keyloom::Puzzle {
class Puzzle;
}

namespace Keyloom::Common::UI {

class UIManager : public Engine::Component {
public:
    void ShowMenu();
    void ShowSummary(const Keyloom::Puzzle::Puzzle& puzzle);

    // The object name of the panel on screen ("MenuPanel", "SummaryPanel"), empty before any.
    const std::string& CurrentPanel() const { return _currentPanel; }
    // The password of the game the summary shows.
    const std::string& SummarySolution() const { return _summarySolution; }

private:
    std::string _currentPanel;
    std::string _summarySolution;
};

}  // namespace Keyloom::Common::UI
