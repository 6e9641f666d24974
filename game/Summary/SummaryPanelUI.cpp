/*
 * Fills the screen after a game and carries out its buttons. ShowSummary sets the labels, the
 * banner and the result from one puzzle and stores the share text, which Share later uses without
 * the puzzle. Click handlers are subscribed once, in OnCreated; the key handlers last from
 * OnEnabled to OnDisabled and press the buttons through the input router, so a key ends in the
 * same handler as a touch. The handlers for play, quit and stats give the writer a command and
 * then ask the navigator for the screen.
 */
#include "game/Summary/SummaryPanelUI.h"

#include "engine/Core/Scene.h"
#include "engine/Core/Services.h"
#include "engine/UI/InputRouter.h"
#include "game/Common/UI/IScreenNavigator.h"
#include "game/Daily/DailyCalendar.h"
#include "game/Keyboard/KeyboardWriter.h"
#include "game/Modal/ModalWindowManager.h"
#include "game/Puzzle/Puzzle.h"
#include "game/Session/GameSession.h"
#include "game/ScreenReader/Announcements.h"
#include "game/Summary/ResultShareText.h"
#include "game/Summary/SummaryNewCollectibleUI.h"
#include "game/Summary/SummaryResultUI.h"
#include "game/Terminal/Terminal.h"

namespace Keyloom::Summary {

// The handlers capture this, so their subscriptions are held in a member and do not outlive the
// panel. A button the scene left unset is passed over.
void SummaryPanelUI::OnCreated()
{
    if (Engine::Button* button = tryAgainButton.Get())
        _subscriptions.push_back(button->OnClicked.SubscribeScoped([this] { OnTryAgainClicked(); }));
    if (Engine::Button* button = quitButton.Get())
        _subscriptions.push_back(button->OnClicked.SubscribeScoped([this] { OnQuitClicked(); }));
    if (Engine::Button* button = shareButton.Get())
        _subscriptions.push_back(button->OnClicked.SubscribeScoped([this] { Share(); }));
    if (Engine::Button* button = statsButton.Get())
        _subscriptions.push_back(button->OnClicked.SubscribeScoped([this] { OnStatsClicked(); }));
    if (Engine::Button* button = archiveButton.Get())
        _subscriptions.push_back(button->OnClicked.SubscribeScoped([this] {
            if (Common::UI::IScreenNavigator* navigator = screens.Get())
                navigator->ShowArchive();
        }));
}

void SummaryPanelUI::OnEnabled()
{
    if (Terminal::Terminal* source = terminal.Get())
        _emptyReturn = source->OnEmptyLineReturned.SubscribeScoped([this] { PressByKey(tryAgainButton.Get()); });
    // Escape quits only while the terminal's current program has no typed line. With no terminal
    // or no running program there is no line to lose, so it quits then too.
    _escape = GetScene().GetInput().OnKeyPressed.SubscribeScoped([this](Engine::KeyCode key) {
        const Terminal::Terminal* source = terminal.Get();
        const auto* program = source ? source->CurrentProgram() : nullptr;
        if (key == Engine::KeyCode::Escape && (!program || !program->HasTypedLine()))
            PressByKey(quitButton.Get());
    });
}

void SummaryPanelUI::OnDisabled()
{
    // Dropped here so that a disabled summary does not answer keys pressed on another screen;
    // OnEnabled subscribes anew.
    _emptyReturn.Reset();
    _escape.Reset();
}

void SummaryPanelUI::PressByKey(Engine::Button* button)
{
    // A dialog over the summary, a fade still running or a banner over the button: the key does
    // what a touch would, nothing.
    if (button && IsShowing())
        Engine::InputRouter::Of(GetScene()).Tap(button->Object());
}

// Reads all it needs from the puzzle during the call and keeps no reference to it. Each widget is
// optional, and one that is unset does not stop the others from being filled.
void SummaryPanelUI::ShowSummary(const Keyloom::Puzzle::Puzzle& puzzle, std::optional<std::int32_t> dailyDay)
{
    _shareText = ResultShareText::Build(puzzle, dailyDay, Settings::AccessibilitySettings::CurrentOf(accessibility.Get()));
    const bool solved = puzzle.Status() == Keyloom::Puzzle::PuzzleStatus::Solved;
    // Only a daily game shown again after it was abandoned gets here unfinished.
    const bool abandoned = puzzle.Status() == Keyloom::Puzzle::PuzzleStatus::InProgress;
    const char* heading = solved ? "<color=green>ACCESS\nGRANTED" : abandoned ? "<color=red>ACCESS\nABORTED" : "<color=red>SYSTEM\nLOCKED";
    // The result first, then the new piece's banner that comes up over it.
    ScreenReader::Announcements::Say(ScreenReader::Announcements::Summary(heading, puzzle.Solution()));
    if (SummaryNewCollectibleUI* banner = newCollectibleUI.Get()) {
        // A solved game that won no piece falls to the second branch as well, so a banner from the
        // game before does not stay over it.
        if (solved && puzzle.WonGameCollectible())
            banner->Show(puzzle.WonGameCollectible());
        else if (banner->IsShowing())
            // A banner left up by an earlier summary whose hide was cut short belongs to that game.
            banner->Hide(0);
    }
    // After a daily the button starts a random game, never the day's again: it says NEXT.
    if (Engine::Label* caption = tryAgainButtonText.Get())
        caption->text = solved || dailyDay ? "NEXT" : "RETRY";
    if (Engine::Label* name = dailyText.Get())
        name->text = dailyDay ? Daily::DailyCalendar::DailyName(*dailyDay) : std::string();
    if (Engine::Label* title = titleText.Get())
        title->text = heading;
    if (Engine::Label* solution = solutionText.Get())
        solution->text = puzzle.Solution();
    if (SummaryResultUI* result = resultUI.Get())
        result->Show(puzzle, dailyDay.has_value());
    // Set both ways because the panel is reused: a random game played after a daily one hides the
    // button again.
    if (Engine::Button* button = archiveButton.Get())
        button->Object().SetActive(dailyDay.has_value());
}

void SummaryPanelUI::OnTryAgainClicked()
{
    // The callback holds its own copy of the session handle instead of this, and tests the handle
    // when it runs, so it does not depend on the panel still being there.
    if (Keyboard::KeyboardWriter* writer = keyboardWriter.Get())
        writer->Write("play", [game = session] {
            if (game)
                game->StartNew();
        });
    if (Common::UI::IScreenNavigator* navigator = screens.Get())
        navigator->ShowGame();
}

void SummaryPanelUI::OnQuitClicked()
{
    if (Keyboard::KeyboardWriter* writer = keyboardWriter.Get())
        writer->Write("quit");
    if (Common::UI::IScreenNavigator* navigator = screens.Get())
        navigator->ShowMenu();
}

void SummaryPanelUI::Share()
{
    // Empty until the first ShowSummary, so there is nothing to share before then.
    if (_shareText.empty())
        return;
    // Sharing comes before the look for the dialogs: without a dialog manager the text still goes
    // out and only the message is missing.
    const Engine::ShareOutcome outcome = Engine::Services::GetPlatform().ShareText(_shareText);
    Modal::ModalWindowManager* modals = dialogs.Get();
    if (!modals)
        return;
    // The stored squares follow the options in force at ShowSummary, the block colours those in
    // force now. ToMarkup knows the squares of both palettes, so a change of setting in between
    // still gives blocks.
    const std::string detail = ResultShareText::ToMarkup(_shareText, Settings::AccessibilitySettings::CurrentOf(accessibility.Get()));
    switch (outcome) {
    case Engine::ShareOutcome::Shared: modals->ShowShareResult("Result handed to the share sheet:", detail); break;
    case Engine::ShareOutcome::Copied: modals->ShowShareResult("Result copied to the clipboard:", detail); break;
    case Engine::ShareOutcome::Sent: modals->ShowShareResult("Sent to the terminal's clipboard:", detail); break;
    case Engine::ShareOutcome::Failed:
        modals->ShowShareResult("Could not copy: this device gave the game no clipboard. The result:", detail);
        break;
    }
}

void SummaryPanelUI::OnStatsClicked()
{
    if (Keyboard::KeyboardWriter* writer = keyboardWriter.Get())
        writer->Write("stats");
    if (Common::UI::IScreenNavigator* navigator = screens.Get())
        navigator->ShowStats();
}

}  // namespace Keyloom::Summary
