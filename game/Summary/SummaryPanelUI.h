#pragma once
// The screen after a won or lost game: the outcome in the terminal's style, the password, NEXT (or
// RETRY after a loss) and a way back to the menu. After a win that unlocked a piece, the banner
// shows the piece's collection for a few seconds. The panel keeps nothing between games: every
// ShowSummary overwrites the caption, the title and the password.

#include <vector>

#include "engine/Core/Event.h"
#include "engine/Core/Handle.h"
#include "engine/UI/Button.h"
#include "engine/UI/Label.h"
#include "game/Common/UI/UIPanel.h"

namespace Keyloom::Puzzle {
class Puzzle;
}
namespace Keyloom::Keyboard {
class KeyboardWriter;
}

namespace Keyloom::Summary {

class SummaryNewCollectibleUI;

class SummaryPanelUI : public Common::UI::UIPanel {
public:
    // Scene settings.
    Engine::Handle<Engine::Button> tryAgainButton;
    Engine::Handle<Engine::Label> tryAgainButtonText;
    Engine::Handle<Engine::Button> quitButton;
    Engine::Handle<Engine::Label> titleText;
    Engine::Handle<Engine::Label> solutionText;
    Engine::Handle<SummaryNewCollectibleUI> newCollectibleUI;

    void ShowSummary(const Keyloom::Puzzle::Puzzle& puzzle);

protected:
    void OnCreated() override;

private:
    void OnTryAgainClicked();
    void OnQuitClicked();

    Engine::Handle<Keyboard::KeyboardWriter> _keyboardWriter;
    std::vector<Engine::Subscription> _subscriptions;
};

}  // namespace Keyloom::Summary
