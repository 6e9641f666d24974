/*
 * Switches the game between its screens and decides what opening the daily leads to. The switches
 * all go through ShowPanel, which hides the current panel, records the new one and shows it, so
 * _currentPanel stays the single record of what is up. The methods around it slide the keyboard in
 * or out to suit the screen. PlayDaily relies on OpenDaily, which may end in a summary, a message
 * or the game screen, and starts a game only in the last case.
 */
#include "game/Common/UI/UIManager.h"

#include "engine/Core/SceneObject.h"
#include "game/Collection/UI/CollectionPanelUI.h"
#include "game/Common/Game.h"
#include "game/Common/UI/UIPanel.h"
#include "game/Daily/DailyManager.h"
#include "game/Resume/SavedGameManager.h"
#include "game/Statistics/StatsPanelUI.h"
#include "game/Common/Utils/ComponentExtensions.h"
#include "game/Keyboard/KeyboardHider.h"
#include "game/Modal/ModalWindowManager.h"
#include "game/Settings/SettingsPanelUI.h"
#include "game/Summary/SummaryPanelUI.h"
#include "game/Terminal/Terminal.h"

#include <fmt/core.h>

namespace Keyloom::Common::UI {

Ostrel::Utils::Prefs::BoolPref UIManager::FirstTimePlaying("FirstTimePlaying", true);

void UIManager::OnCreated()
{
    ShowPanel(menuPanel.Get(), true);
    // The registration is kept in _commands, and typing the command does the same as calling
    // ShowMenu.
    if (Terminal::Terminal* terminal = Game::Terminal())
        _commands.push_back(terminal->Commands().Register("home", [this] { ShowMenu(); }));
}

void UIManager::HideKeyboard()
{
    if (Keyboard::KeyboardHider* hider = keyboardHider.Get(); hider && hider->IsShown())
        hider->Hide();
}

void UIManager::ShowPanel(UIPanel* panel, bool instant)
{
    const float duration = instant ? 0.f : panelTransitionDuration;
    if (UIPanel* current = _currentPanel.Get())
        current->Hide(duration);
    // Recorded even when null: the old panel is then hidden, none takes its place, and
    // CurrentPanel returns an empty string.
    _currentPanel = panel;
    if (panel)
        panel->Show(duration);
}

void UIManager::ShowMenu()
{
    if (Keyboard::KeyboardHider* hider = keyboardHider.Get())
        hider->Hide();
    ShowPanel(menuPanel.Get());
}

void UIManager::ShowGame()
{
    if (Keyboard::KeyboardHider* hider = keyboardHider.Get())
        hider->Show();
    ShowPanel(gamePanel.Get());
    if (FirstTimePlaying.Value()) {
        // Cleared before the help is shown, so a second ShowGame during the delay does not
        // schedule it again.
        FirstTimePlaying.Value(false);
        // The callback holds a copy of the modals handle and looks it up when it runs, so a
        // manager destroyed during the delay is skipped.
        Utils::ComponentExtensions::InvokeDelayed(
            *this,
            [modals = modals] {
                if (Modal::ModalWindowManager* manager = modals.Get())
                    manager->ShowHelp();
            },
            1.f);
    }
}

void UIManager::ShowGameAtOnce()
{
    if (Keyboard::KeyboardHider* hider = keyboardHider.Get()) {
        // A second Show completes the first one's slide and fade at once, so the keyboard is in
        // place before this returns.
        hider->Show();
        hider->Show();
    }
    ShowPanel(gamePanel.Get(), true);
}

void UIManager::ShowSummary(const Keyloom::Puzzle::Puzzle& puzzle)
{
    Summary::SummaryPanelUI* summary = summaryPanel.Get();
    ShowPanel(summary);
    if (summary) {
        const Daily::DailyManager* daily = Game::Daily();
        // The day is passed only when the daily manager knows this puzzle as a daily; otherwise
        // the summary gets nullopt.
        summary->ShowSummary(puzzle, daily ? daily->DailyDayOf(puzzle) : std::nullopt);
    }
}

void UIManager::ShowStats()
{
    Statistics::StatsPanelUI* stats = statsPanel.Get();
    if (!stats)
        return;
    // Calling this again with the statistics already up must not record them as the screen to
    // return to, or CloseStats would lead back to the statistics.
    if (_currentPanel.Get() != stats)
        _beforeStats = _currentPanel.Get();
    ShowPanel(stats);
}

void UIManager::CloseStats()
{
    UIPanel* back = _beforeStats.Get();
    // The menu stands in when no earlier panel was recorded or that panel has since been
    // destroyed.
    ShowPanel(back ? back : menuPanel.Get());
}

// Returns true only when the game screen has been shown and the caller is to start the game; false
// means the request is already dealt with.
bool UIManager::OpenDaily()
{
    // A daily cut off today goes on instead of showing its summary.
    const Resume::SavedGameManager* saved = Game::SavedGame();
    const Daily::DailyManager* daily = Game::Daily();
    const bool resumes = saved && daily && saved->OffersDaily(daily->TodayNumber());
    // The order of the test matters: ShowDailySummary changes the screen when it succeeds, so it
    // must not be called for a daily that can be resumed.
    if (!resumes && ShowDailySummary())
        return false;
    // No game to start: the clock is before the first day, or today was played and its record has
    // given way to another day's.
    if (daily && !resumes && (!daily->HasDailyToday() || daily->IsPlayedToday())) {
        // The text depends on which condition held: with a daily today it was the played one, so
        // day 12 gives "Daily #12 has been played"; otherwise the first day is named.
        if (Modal::ModalWindowManager* manager = modals.Get())
            manager->ShowOk(daily->HasDailyToday()
                                ? fmt::format("Daily #{} has been played. The next one comes at midnight.", daily->TodayNumber())
                                : fmt::format("The daily password starts on {}.",
                                              Daily::DailyCalendar::Format(Daily::DailyCalendar::FirstDay)),
                            "DAILY");
        return false;
    }
    // Also reached without a daily manager, since the check above needs one.
    ShowGame();
    return true;
}

void UIManager::PlayDaily()
{
    if (OpenDaily())
        Game::StartDailyGame();
}

bool UIManager::ShowDailySummary()
{
    Daily::DailyManager* daily = Game::Daily();
    // The replay is fetched before anything on screen changes, so a false result leaves panel and
    // keyboard as they were for OpenDaily to go on.
    const Keyloom::Puzzle::Puzzle* puzzle = daily ? daily->ReplayToday() : nullptr;
    if (!puzzle)
        return false;
    // The summary sits above the bottom area, where the keyboard would otherwise still be.
    if (Keyboard::KeyboardHider* hider = keyboardHider.Get())
        hider->Hide();
    ShowSummary(*puzzle);
    return true;
}

void UIManager::ShowHelp()
{
    if (Modal::ModalWindowManager* manager = modals.Get())
        manager->ShowHelp();
}

void UIManager::ShowSettings()
{
    HideKeyboard();
    ShowPanel(settingsPanel.Get());
}

void UIManager::ShowCollection()
{
    HideKeyboard();
    ShowPanel(collectionPanel.Get());
}

std::string UIManager::CurrentPanel() const
{
    // The name is that of the panel's scene object, so renaming the object changes what callers
    // get.
    const UIPanel* panel = _currentPanel.Get();
    return panel ? panel->Object().Name() : std::string();
}

}  // namespace Keyloom::Common::UI
