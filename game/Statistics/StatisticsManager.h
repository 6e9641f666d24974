#pragma once
// Counts every finished puzzle: while enabled it listens to the game session's ended games and
// hands each puzzle to its storage, so a game is recorded exactly once whether it was won, lost
// or abandoned. The scene holds one.

#include "engine/Core/Component.h"
#include "engine/Core/Event.h"
#include "engine/Core/Handle.h"
#include "game/Puzzle/Puzzle.h"
#include "game/Statistics/IStatisticsStorage.h"

#include <memory>

namespace Keyloom::Session {
class GameSession;
}

namespace Keyloom::Statistics {

class StatisticsManager : public Engine::Component {
public:
    // Keeps its statistics in the preference store (PrefsStatisticsStorage).
    StatisticsManager();
    // Another storage; throws std::invalid_argument if it is null.
    explicit StatisticsManager(std::unique_ptr<IStatisticsStorage> storage);

    // Scene settings.
    Engine::Handle<Session::GameSession> session;

    // Handler of the game-ended event. A storage that fails (a store that cannot write) is
    // logged rather than passed on, so that the other listeners of the event still run and the
    // game goes on.
    void OnPuzzleGameEnded(const Puzzle::Puzzle& puzzle);

    IStatisticsStorage& Storage() const { return *_storage; }

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    std::unique_ptr<IStatisticsStorage> _storage;
    Engine::Subscription _gameEnded;
};

}  // namespace Keyloom::Statistics
