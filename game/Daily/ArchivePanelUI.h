#pragma once
// The archive of past dailies, a page of days at a time (the renderer cannot clip, so the list
// pages like the collection instead of scrolling): each row a day, newest first, with its number,
// its date and how its game ended; a row whose day can still be played is a button that plays it.
// As many rows show as the screen's shape has room for; PREV and NEXT turn the pages and BACK
// returns to the screen it was opened from.

#include "engine/Core/Event.h"
#include "engine/Core/Handle.h"
#include "engine/Core/SceneObject.h"
#include "engine/UI/Button.h"
#include "engine/UI/Label.h"
#include "game/Common/UI/UIPanel.h"

#include <cstdint>
#include <vector>

namespace Keyloom::Common::UI {
class IScreenNavigator;
}

namespace Keyloom::Daily {

class DailyArchive;

class ArchivePanelUI : public Common::UI::UIPanel {
public:
    struct RowParts {
        Engine::Handle<Engine::Button> button;
        Engine::Handle<Engine::Label> dayText;
        Engine::Handle<Engine::Label> resultText;
    };

    // Scene settings. `rows` is the pool of rows, top to bottom, in `rowContainer`.
    std::vector<RowParts> rows;
    Engine::Handle<Engine::SceneObject> rowContainer;
    float rowSpacing = 12;
    Engine::Handle<Engine::Button> prevButton;
    Engine::Handle<Engine::Button> nextButton;
    Engine::Handle<Engine::Button> closeButton;
    Engine::Handle<Engine::Label> pageText;
    Engine::Handle<DailyArchive> archive;
    Engine::Handle<Common::UI::IScreenNavigator> screens;

    // From the newest page.
    void Show(float duration = DefaultDuration) override;
    void Refresh();
    void TurnPage(int by);
    // The rows the container has room for, at least one.
    std::int32_t RowsPerPage() const;

protected:
    void OnCreated() override;
    // A turned window changes the room: the page is laid out again.
    void OnUpdate(float deltaTime) override;

private:
    void OnRowClicked(std::size_t row);

    std::int32_t _first = 0;
    std::int32_t _shownRows = 0;
    std::vector<std::int32_t> _rowDays;
    std::vector<Engine::Subscription> _subscriptions;
};

}  // namespace Keyloom::Daily
