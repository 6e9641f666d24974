/*
 * Moves the game between its panels, with ShowPanel as the one place that hides the current panel
 * and records the next. A daily takes two steps: OpenDaily chooses between the summary, a dialog
 * and the game screen, and StartDailyGame resumes or starts the game. PlayDaily runs both back to
 * back, while other callers may let time pass between them. The archive and statistics screens
 * each remember the panel they were opened from, for the way back.
 */
#include "game/Shell/UIManager.h"

#include "engine/Core/SceneObject.h"
#include "game/Collection/UI/CollectionPanelUI.h"
#include "game/Session/GameSession.h"
#include "game/Common/UI/UIPanel.h"
#include "game/Daily/DailyArchive.h"
#include "game/Daily/DailyCalendar.h"
#include "game/Daily/DailyDayArgument.h"
#include "game/Daily/DailyManager.h"
#include "game/Resume/SavedGameManager.h"
#include "game/Statistics/StatsPanelUI.h"
#include "game/Common/Utils/ComponentExtensions.h"
#include "game/Keyboard/KeyboardHider.h"
#include "game/Modal/ModalWindowManager.h"
#include "game/Settings/SettingsPanelUI.h"
#include "game/Summary/SummaryPanelUI.h"
#include "game/Terminal/Terminal.h"
#include "game/Terminal/Printing/WordPuzzleProgramPrinter.h"
#include "game/Terminal/TerminalOutput.h"

#include <fmt/core.h>

#include <stdexcept>

namespace Keyloom::Shell {

Ostrel::Utils::Prefs::BoolPref UIManager::FirstTimePlaying("FirstTimePlaying", true);

void UIManager::OnCreated()
{
    // Instant, as there is no earlier panel to fade from.
    ShowPanel(menuPanel.Get(), true);
    if (Terminal::Terminal* prompt = terminal.Get())
        _commands.push_back(prompt->Commands().Register("home", [this] { ShowMenu(); }));
}

void UIManager::HideKeyboard()
{
    if (Keyboard::KeyboardHider* hider = keyboardHider.Get(); hider && hider->IsShown())
        hider->Hide();
}

void UIManager::ShowPanel(UIPanel* panel, bool instant)
{
    const float duration = instant ? 0.f : panelTransitionDuration;
    // Asking for the panel that is already current hides it and then shows it again. A null panel
    // hides the current one and leaves none in its place.
    if (UIPanel* current = _currentPanel.Get())
        current->Hide(duration);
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
        // Stored before the help appears, so leaving the game during the delay does not bring the
        // help up at the next start.
        FirstTimePlaying.Value(false);
        Common::Utils::ComponentExtensions::InvokeDelayed(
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
    // FirstTimePlaying is not touched here, so a first-time help still due comes with the next
    // ShowGame.
    ShowPanel(gamePanel.Get(), true);
}

void UIManager::ShowSummary(const Keyloom::Puzzle::Puzzle& puzzle)
{
    Summary::SummaryPanelUI* summary = summaryPanel.Get();
    ShowPanel(summary);
    if (summary) {
        // The day stays empty for a puzzle that neither the daily manager nor the archive knows as
        // a daily.
        std::optional<std::int32_t> day = daily ? daily->DailyDayOf(puzzle) : std::nullopt;
        if (!day && archive)
            day = archive->ArchiveDayOf(puzzle);
        summary->ShowSummary(puzzle, day);
    }
}

void UIManager::ShowArchive()
{
    UIPanel* panel = archivePanel.Get();
    if (!panel)
        return;
    // When the archive is already up, the earlier way back is kept; otherwise closing it would
    // lead back to the archive itself.
    if (_currentPanel.Get() != panel)
        _beforeArchive = _currentPanel.Get();
    HideKeyboard();
    ShowPanel(panel);
}

void UIManager::CloseArchive()
{
    // The menu stands in when no earlier panel is on record.
    UIPanel* back = _beforeArchive.Get();
    ShowPanel(back ? back : menuPanel.Get());
}

void UIManager::ShowStats()
{
    Statistics::StatsPanelUI* stats = statsPanel.Get();
    if (!stats)
        return;
    // As with the archive, opening the screen twice must not make it its own way back.
    if (_currentPanel.Get() != stats)
        _beforeStats = _currentPanel.Get();
    ShowPanel(stats);
}

void UIManager::CloseStats()
{
    UIPanel* back = _beforeStats.Get();
    ShowPanel(back ? back : menuPanel.Get());
}

bool UIManager::OpenDaily()
{
    // A daily cut off today goes on instead of showing its summary.
    const bool resumes = savedGame && daily && savedGame->OffersDaily(daily->TodayNumber());
    // ShowDailySummary switches the screen itself when it succeeds, so it must not be called at
    // all when a cut-off game is to go on.
    if (!resumes && ShowDailySummary())
        return false;
    // No game to start: the clock is before the first day, or today was played and its record has
    // given way to another day's.
    if (daily && !resumes && (!daily->HasDailyToday() || daily->IsPlayedToday())) {
        // Either way the current panel stays up and the caller must not start a game.
        if (Modal::ModalWindowManager* manager = modals.Get())
            manager->ShowOk(daily->HasDailyToday()
                                ? fmt::format("Daily #{} has been played. The next one comes at midnight.", daily->TodayNumber())
                                : fmt::format("The daily password starts on {}.",
                                              Daily::DailyCalendar::Format(Daily::DailyCalendar::FirstDay)),
                            "DAILY");
        return false;
    }
    // Also reached without a daily manager, since the checks above are then skipped;
    // StartDailyGame throws in that case.
    ShowGame();
    return true;
}

void UIManager::PlayDaily()
{
    if (OpenDaily())
        StartDailyGame();
}

void UIManager::PlayDailyOn(const std::string& argument)
{
    if (argument.empty()) {
        PlayDaily();
        return;
    }
    Daily::DailyArchive* days = archive.Get();
    // Any argument needs both, even one that turns out to name today.
    if (!daily || !days)
        throw std::logic_error("UIManager: a past daily needs the daily manager and the archive");
    const auto say = [prompt = terminal](const std::string& text) {
        if (prompt)
            prompt->Output().Print(text, false);
    };
    const Daily::DailyDayArgument::Result chosen = Daily::DailyDayArgument::Resolve(argument, daily->TodayNumber());
    if (!chosen.day) {
        say(chosen.problem);
        return;
    }
    const std::int32_t day = *chosen.day;
    // Today goes through PlayDaily, which can resume a cut-off game or show the summary, not
    // through the archive.
    if (day == daily->TodayNumber()) {
        PlayDaily();
        return;
    }
    // Row 0 is the latest day, so the day number is counted back from the end: with a DayCount of
    // 10, day 7 is row 10 - 1 - 7 = 2. One row is asked for.
    const std::vector<Daily::DailyArchive::Row> rows = days->Rows(days->DayCount() - 1 - day, 1);
    if (rows.empty())
        return;
    const Daily::DailyArchive::Row& row = rows.front();
    // A day that cannot be played is answered with its name, date and result in the terminal, and
    // the screen stays as it is.
    if (!row.playable) {
        say(fmt::format("{} {}: {}", Daily::DailyCalendar::DailyName(day), Daily::DailyCalendar::Format(row.date), row.result));
        return;
    }
    // The game is started before the screen changes, so an exception from Play leaves the current
    // panel up.
    days->Play(day);
    ShowGame();
}

void UIManager::StartDailyGame()
{
    if (!daily)
        throw std::logic_error("UIManager: the daily game needs a daily manager");
    // Asked again, not carried over from OpenDaily, because the state can change while the command
    // is being typed.
    if (savedGame && savedGame->OffersDaily(daily->TodayNumber()))
        savedGame->Resume();
    else
        daily->StartDailyGame();
}

bool UIManager::ShowDailySummary()
{
    const Keyloom::Puzzle::Puzzle* puzzle = daily ? daily->ReplayToday() : nullptr;
    // Nothing on the screen has changed at this point, so OpenDaily can go on to its other choices
    // after a false.
    if (!puzzle)
        return false;
    // The summary sits above the bottom area, where the keyboard would otherwise still be.
    if (Keyboard::KeyboardHider* hider = keyboardHider.Get())
        hider->Hide();
    // The terminal shows that game's guesses, as it did when the game ended, not whatever the
    // terminal last held.
    if (Terminal::Terminal* shown = terminal.Get()) {
        Terminal::TerminalOutput& output = shown->Output();
        output.Clear();
        output.PrintLine(Terminal::Programs::WordPuzzleProgramPrinter::CreateCurrentPuzzleOutput(*puzzle, output.LetterOptions()), true);
    }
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
    const UIPanel* panel = _currentPanel.Get();
    return panel ? panel->Object().Name() : std::string();
}

void UIManager::Tell(const std::string& message, const std::string& title)
{
    if (Modal::ModalWindowManager* manager = modals.Get())
        manager->ShowOk(message, title);
}

// Answers true when a dialog is open and has been told of the refused key; false leaves the key to
// the caller.
bool UIManager::RefuseKeyUnderDialog()
{
    if (!DialogIsOpen())
        return false;
    // DialogIsOpen has just found the manager, so the handle needs no check of its own.
    modals->RefuseKey();
    return true;
}

bool UIManager::DialogIsOpen() const
{
    const Modal::ModalWindowManager* manager = modals.Get();
    return manager && manager->IsOpen();
}

}  // namespace Keyloom::Shell
