#pragma once
// Tells the screen reader of the session's games: the new game (or the last guess of one taken up
// again) when it starts, then each valid guess as it is judged, the last one before its banner.

#include "engine/Core/Component.h"
#include "engine/Core/Event.h"
#include "engine/Core/Handle.h"

namespace Keyloom::Session {
class GameSession;
}

namespace Keyloom::ScreenReader {

class GuessAnnouncer final : public Engine::Component {
public:
    // Scene settings.
    Engine::Handle<Session::GameSession> session;

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    Engine::Subscription _started;
    Engine::Subscription _judged;
};

}  // namespace Keyloom::ScreenReader
