#pragma once
// The game screen's own buttons: help, and escape, which asks whether to abandon the game; and,
// between them while the day's daily is played, its name ("DAILY #12").

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Core/Event.h"
#include "engine/Core/Handle.h"
#include "engine/UI/Button.h"
#include "engine/UI/Label.h"
#include "game/Common/UI/UIPanel.h"

namespace Keyloom::Session {
class GameSession;
}
namespace Keyloom::Daily {
class DailyManager;
}

namespace Keyloom::Common::UI {

class GamePanelUI : public UIPanel {
public:
    // Scene settings.
    Engine::Handle<Engine::Button> helpButton;
    Engine::Handle<Engine::Button> escapeButton;
    Engine::Handle<Engine::Label> dailyText;
    Engine::Handle<Session::GameSession> session;
    Engine::Handle<Daily::DailyManager> daily;

    // "DAILY #12" for day 12; the name a daily goes by on the game screen and the summary.
    static std::string DailyName(std::int32_t day);

protected:
    void OnCreated() override;
    void OnUpdate(float deltaTime) override;

private:
    std::vector<Engine::Subscription> _subscriptions;
};

}  // namespace Keyloom::Common::UI
