#include "game/Summary/SummaryPanelUI.h"

#include "engine/Core/Scene.h"
#include "game/Common/Game.h"
#include "game/Common/UI/UIManager.h"
#include "game/Keyboard/KeyboardWriter.h"
#include "game/Puzzle/Puzzle.h"
#include "game/Summary/SummaryNewCollectibleUI.h"

namespace Keyloom::Summary {

void SummaryPanelUI::OnCreated()
{
    for (auto* writer : GetScene().FindComponents<Keyboard::KeyboardWriter>())
        if (writer->IsEnabled() && writer->Object().IsActiveInHierarchy()) {
            _keyboardWriter = writer;
            break;
        }
    if (Engine::Button* button = tryAgainButton.Get())
        _subscriptions.push_back(button->OnClicked.SubscribeScoped([this] { OnTryAgainClicked(); }));
    if (Engine::Button* button = quitButton.Get())
        _subscriptions.push_back(button->OnClicked.SubscribeScoped([this] { OnQuitClicked(); }));
}

void SummaryPanelUI::ShowSummary(const Keyloom::Puzzle::Puzzle& puzzle)
{
    const bool solved = puzzle.Status() == Keyloom::Puzzle::PuzzleStatus::Solved;
    if (solved && puzzle.WonGameCollectible())
        if (SummaryNewCollectibleUI* banner = newCollectibleUI.Get())
            banner->Show(puzzle.WonGameCollectible());
    if (Engine::Label* caption = tryAgainButtonText.Get())
        caption->text = solved ? "NEXT" : "RETRY";
    if (Engine::Label* title = titleText.Get())
        title->text = solved ? "<color=green>ACCESS\nGRANTED" : "<color=red>SYSTEM\nLOCKED";
    if (Engine::Label* solution = solutionText.Get())
        solution->text = puzzle.Solution();
}

void SummaryPanelUI::OnTryAgainClicked()
{
    if (Keyboard::KeyboardWriter* writer = _keyboardWriter.Get())
        writer->Write("play", [] { Common::Game::StartGame(); });
    if (auto* ui = Common::Game::UI())
        ui->ShowGame();
}

void SummaryPanelUI::OnQuitClicked()
{
    if (Keyboard::KeyboardWriter* writer = _keyboardWriter.Get())
        writer->Write("quit");
    if (auto* ui = Common::Game::UI())
        ui->ShowMenu();
}

}  // namespace Keyloom::Summary
