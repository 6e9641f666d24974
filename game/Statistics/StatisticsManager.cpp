/*
 * Carries each ended puzzle from the session's event to the storage, from enabling until
 * disabling.
 */
#include "game/Statistics/StatisticsManager.h"

#include "game/Statistics/PrefsStatisticsStorage.h"
#include "game/Session/GameSession.h"
#include "utils/Runtime/DebugX.h"

#include <fmt/core.h>

#include <exception>
#include <stdexcept>
#include <utility>

namespace Keyloom::Statistics {

StatisticsManager::StatisticsManager() : _storage(std::make_unique<PrefsStatisticsStorage>()) {}

StatisticsManager::StatisticsManager(std::unique_ptr<IStatisticsStorage> storage) : _storage(std::move(storage))
{
    // Tested on the member, since the parameter is already moved from; Storage() and the handler
    // dereference it unchecked.
    if (!_storage)
        throw std::invalid_argument("StatisticsManager: a statistics storage is required");
}

void StatisticsManager::OnPuzzleGameEnded(const Puzzle::Puzzle& puzzle)
{
    try {
        _storage->StorePuzzle(puzzle);
    } catch (const std::exception& error) {
        Ostrel::Utils::DebugX::LogError(fmt::format("Could not record the finished puzzle in the statistics: {}", error.what()));
    }
}

void StatisticsManager::OnEnabled()
{
    // With no session set, nothing is subscribed and no game is counted.
    if (Session::GameSession* source = session.Get())
        _gameEnded = source->Ended.SubscribeScoped(
        [this](const Puzzle::Puzzle& puzzle) { OnPuzzleGameEnded(puzzle); });
}

void StatisticsManager::OnDisabled()
{
    // The handler captures this, so the subscription must not outlive the component.
    _gameEnded.Reset();
}

}  // namespace Keyloom::Statistics
