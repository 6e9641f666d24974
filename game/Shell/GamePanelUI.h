#pragma once
// The game screen's own buttons: help, and escape, which asks whether to abandon the game; and,
// between them while a daily is played, today's or a past day's, its name ("DAILY #12").

#include <vector>

#include "engine/Core/Event.h"
#include "engine/Core/Handle.h"
#include "engine/UI/Button.h"
#include "engine/UI/Label.h"
#include "game/Common/UI/UIPanel.h"

namespace Keyloom::Modal {
class ModalWindowManager;
}
namespace Keyloom::Session {
class GameSession;
}
namespace Keyloom::Daily {
class DailyManager;
class DailyArchive;
}  // namespace Keyloom::Daily

namespace Keyloom::Shell {

class GamePanelUI : public Common::UI::UIPanel {
public:
    // Scene settings.
    Engine::Handle<Engine::Button> helpButton;
    Engine::Handle<Engine::Button> escapeButton;
    Engine::Handle<Modal::ModalWindowManager> dialogs;
    Engine::Handle<Engine::Label> dailyText;
    Engine::Handle<Session::GameSession> session;
    Engine::Handle<Daily::DailyManager> daily;
    Engine::Handle<Daily::DailyArchive> archive;

protected:
    void OnCreated() override;
    void OnUpdate(float deltaTime) override;

private:
    std::vector<Engine::Subscription> _subscriptions;
};

}  // namespace Keyloom::Shell
