/*
 * Shows past days page by page in a fixed pool of row widgets. The position is the list index of
 * the top row, counted from the newest day and kept at a multiple of the page size. Showing the
 * panel, turning a page and a change in available room all end in Refresh, which rewrites the
 * widgets and notes which day each row holds. A click looks that day up, asks the archive to play
 * it and then opens the game screen.
 */
#include "game/Daily/ArchivePanelUI.h"

#include "game/Common/UI/IScreenNavigator.h"
#include "game/Daily/DailyArchive.h"
#include "utils/Runtime/DebugX.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>

namespace Keyloom::Daily {

void ArchivePanelUI::OnCreated()
{
    if (Engine::Button* button = prevButton.Get())
        _subscriptions.push_back(button->OnClicked.SubscribeScoped([this] { TurnPage(-1); }));
    if (Engine::Button* button = nextButton.Get())
        _subscriptions.push_back(button->OnClicked.SubscribeScoped([this] { TurnPage(1); }));
    if (Engine::Button* button = closeButton.Get())
        _subscriptions.push_back(button->OnClicked.SubscribeScoped([this] {
            if (Common::UI::IScreenNavigator* navigator = screens.Get())
                navigator->CloseArchive();
        }));
    // Each handler captures the row's index and not a day, so one subscription serves whichever
    // day Refresh last put in that row.
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (Engine::Button* button = rows[i].button.Get())
            _subscriptions.push_back(button->OnClicked.SubscribeScoped([this, i] { OnRowClicked(i); }));
}

std::int32_t ArchivePanelUI::RowsPerPage() const
{
    const Engine::SceneObject* container = rowContainer.Get();
    const Engine::Button* first = rows.empty() ? nullptr : rows.front().button.Get();
    // Callers divide by this result, so it must not be zero even when nothing is wired.
    if (!container || !first)
        return 1;
    const float rowHeight = first->Object().Layout().sizeDelta.y;
    const float room = container->WorldRect().height;
    // Sizes that are not positive give nothing to divide by, so the whole pool counts as fitting.
    if (rowHeight <= 0 || room <= 0)
        return static_cast<std::int32_t>(rows.size());
    // n rows need n heights but only n - 1 gaps, so one gap is added to the room before dividing.
    // With room 500, height 80 and spacing 12, 512 / 92 gives 5 rows, which take 448; a sixth
    // would need 540.
    const auto fit = static_cast<std::int32_t>(std::floor((room + rowSpacing) / (rowHeight + rowSpacing)));
    return std::clamp(fit, 1, static_cast<std::int32_t>(rows.size()));
}

void ArchivePanelUI::Show(float duration)
{
    _first = 0;
    Refresh();
    UIPanel::Show(duration);
}

void ArchivePanelUI::TurnPage(int by)
{
    const DailyArchive* days = archive.Get();
    const std::int32_t perPage = RowsPerPage();
    const std::int32_t count = days ? days->DayCount() : 0;
    const std::int32_t lastPage = count > 0 ? (count - 1) / perPage : 0;
    // Turning past either end stays on the end page. With 23 days and 5 rows the last page is 4,
    // so NEXT from index 20 asks for page 5 and gets 4 again.
    const std::int32_t page = std::clamp(_first / perPage + by, 0, lastPage);
    _first = page * perPage;
    Refresh();
}

void ArchivePanelUI::Refresh()
{
    const DailyArchive* days = archive.Get();
    const std::int32_t perPage = RowsPerPage();
    const std::int32_t count = days ? days->DayCount() : 0;
    // The page that holds the first row shown, for a page size that changed with the window.
    _first = count > 0 ? std::min(_first, count - 1) / perPage * perPage : 0;
    const std::vector<DailyArchive::Row> page = days ? days->Rows(_first, perPage) : std::vector<DailyArchive::Row>{};
    // Minus one marks a row without a day, which OnRowClicked ignores; day 0 is a real day.
    _rowDays.assign(rows.size(), -1);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        Engine::Button* button = rows[i].button.Get();
        if (!button)
            continue;
        const bool used = i < page.size();
        button->Object().SetActive(used);
        if (!used)
            continue;
        const DailyArchive::Row& row = page[i];
        _rowDays[i] = row.day;
        button->interactable = row.playable;
        if (Engine::Label* label = rows[i].dayText.Get())
            label->text = fmt::format("#{}  {}", row.day, DailyCalendar::Format(row.date));
        if (Engine::Label* label = rows[i].resultText.Get())
            label->text = row.result;
    }
    // Rounds up so a partly filled last page counts: 23 days at 5 rows give 27 / 5 = 5 pages.
    const std::int32_t pages = count > 0 ? (count + perPage - 1) / perPage : 1;
    const std::int32_t pageNumber = _first / perPage + 1;
    if (Engine::Label* label = pageText.Get())
        label->text = count > 0 ? fmt::format("PAGE {}/{}", pageNumber, pages) : std::string("NO PAST DAYS YET");
    if (Engine::Button* button = prevButton.Get())
        button->interactable = pageNumber > 1;
    if (Engine::Button* button = nextButton.Get())
        button->interactable = pageNumber < pages;
    // OnUpdate compares against this, so the page is laid out again only when the number of
    // fitting rows changes.
    _shownRows = perPage;
}

void ArchivePanelUI::OnUpdate(float)
{
    if (IsShowing() && RowsPerPage() != _shownRows)
        Refresh();
}

void ArchivePanelUI::OnRowClicked(std::size_t row)
{
    DailyArchive* days = archive.Get();
    if (!days || row >= _rowDays.size() || _rowDays[row] < 0)
        return;
    // Play throws when the day cannot be started; the game screen is opened only after it
    // succeeds.
    try {
        days->Play(_rowDays[row]);
    } catch (const std::exception& error) {
        Ostrel::Utils::DebugX::LogWarning(fmt::format("The past daily cannot be played: {}", error.what()));
        return;
    }
    if (Common::UI::IScreenNavigator* navigator = screens.Get())
        navigator->ShowGame();
}

}  // namespace Keyloom::Daily
