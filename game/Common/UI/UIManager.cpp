#include "game/Common/UI/UIManager.h"

#include "game/Puzzle/Puzzle.h"

namespace Keyloom::Common::UI {

void UIManager::ShowMenu() { _currentPanel = "MenuPanel"; }

void UIManager::ShowSummary(const Keyloom::Puzzle::Puzzle& puzzle)
{
    _summarySolution = puzzle.Solution();
    _currentPanel = "SummaryPanel";
}

}  // namespace Keyloom::Common::UI
