/*
 * Paces the handing out of collectibles by counting solved games. TryGetRandomLockedCollectible
 * refuses while the stored countdown is above zero; otherwise it draws a new countdown and picks a
 * locked piece from an incomplete collection. OnGameEnded, subscribed to the session while the
 * component is enabled, lowers the countdown and notes the day a piece was won. The countdown is a
 * static preference, so all managers share it. A configuration must be set before a piece is
 * requested at zero, or the draw throws.
 */
#include "game/Collection/CollectionManager.h"

#include "engine/Core/Random.h"
#include "game/Session/GameSession.h"
#include "utils/Runtime/DebugX.h"
#include "utils/Runtime/Prefs/StringPref.h"

#include <fmt/core.h>

#include <exception>
#include <stdexcept>
#include <string>
#include <utility>

namespace Keyloom::Collection {

using Pieces::GameCollectiblePtr;
using Pieces::GameCollectionPtr;
using Ostrel::Utils::DebugX;

// Zero lets a request through at once, without any solved game before it.
Ostrel::Utils::Prefs::IntPref CollectionManager::GamesToUnlockCollectible("GamesToUnlockCollectible", 0);

CollectionManager::CollectionManager(std::shared_ptr<const GameCollectionDatabase> collectionDatabase)
    : collectionDatabase(std::move(collectionDatabase))
{
}

// Builds a new vector on each call, empty without a database, so a caller may move pointers out of
// it and leave the database's list intact.
std::vector<GameCollectionPtr> CollectionManager::Collections() const
{
    std::vector<GameCollectionPtr> collections;
    if (!collectionDatabase)
        return collections;
    collections.reserve(collectionDatabase->Collections().size());
    for (const auto& collection : collectionDatabase->Collections())
        collections.push_back(collection);
    return collections;
}

bool CollectionManager::TryGetRandomLockedCollectible(GameCollectiblePtr& collectible)
{
    // Cleared first, so the caller holds no old piece when this returns false or throws.
    collectible = nullptr;
    if (GamesToUnlockCollectible.Value() > 0)
        return false;

    // Drawn and stored before the collections are looked at, so a request restarts the wait even
    // when everything is complete. A missing configuration throws here, before anything is stored.
    const int countdown = DrawCountdown();
    GamesToUnlockCollectible.Value(countdown);
    DebugX::Log("Games to unlock collectible: " + std::to_string(countdown));

    std::vector<GameCollectionPtr> incomplete;
    for (auto& collection : Collections())
        if (!collection->IsComplete())
            incomplete.push_back(std::move(collection));
    if (incomplete.empty())
        return false;

    // Each incomplete collection has the same chance, however many locked pieces it has left. The
    // list is not empty here, so the index is valid.
    const int index = Engine::Random::Shared().Next(static_cast<int>(incomplete.size()));
    GameCollectiblePtr candidate = incomplete[static_cast<std::size_t>(index)]->GetRandomLockedCollectible();
    // IsComplete has just said that something is still locked, so no candidate means the
    // collection contradicts itself. The new countdown is already stored when this throws.
    if (!candidate)
        throw std::runtime_error("Collection is complete but not marked as complete");
    if (candidate->IsUnlocked())
        throw std::runtime_error("Collectible is unlocked but not marked as unlocked");
    collectible = std::move(candidate);
    return true;
}

void CollectionManager::SetCollectionDatabase(std::shared_ptr<const GameCollectionDatabase> database)
{
    collectionDatabase = std::move(database);
}

void CollectionManager::SetCollectibleConfiguration(const Config::Scopes::ICollectibleConfiguration* configuration)
{
    _configuration = configuration;
}

void CollectionManager::OnGameEnded(const Puzzle::Puzzle& puzzle)
{
    // A game left without a single try is no result: its piece goes to KeepPieceForNextGame, and
    // the method returns without touching the countdown, even if keeping the piece failed.
    const bool unplayed = puzzle.Status() == Puzzle::PuzzleStatus::InProgress && puzzle.Tries() == 0;
    if (unplayed && puzzle.CarriedCollectible()) {
        try {
            KeepPieceForNextGame();
        } catch (const std::exception& error) {
            DebugX::LogError(fmt::format("Could not keep the unplayed game's piece for the next game: {}", error.what()));
        }
        return;
    }
    if (puzzle.Status() != Puzzle::PuzzleStatus::Solved)
        return;
    // Without a `today` function the day is not recorded. This has its own try block, so a failure
    // to store the day does not stop the win from being counted below.
    if (const auto piece = puzzle.WonGameCollectible(); piece && today) {
        try {
            Ostrel::Utils::Prefs::StringPref(WonOnKey(*piece)).Value(Daily::DailyCalendar::Format(today()));
        } catch (const std::exception& error) {
            DebugX::LogError(fmt::format("Could not keep the day the piece was won: {}", error.what()));
        }
    }
    try {
        // Compared before subtracting, so that no stored value can make the subtraction overflow.
        const int countdown = GamesToUnlockCollectible.Value();
        // 3 becomes 2 and 1 becomes 0, while zero and negative values end at 0, which opens the
        // next request.
        GamesToUnlockCollectible.Value(countdown <= 1 ? 0 : countdown - 1);
    } catch (const std::exception& error) {
        DebugX::LogError(fmt::format("Could not count the won game towards the next collectible: {}", error.what()));
    }
}

std::string CollectionManager::WonOnKey(const Pieces::IGameCollectible& piece)
{
    return GameCollection::UnlockKey(piece.Collection().CollectionName(), piece.Name()) + ".WonOn";
}

std::optional<Daily::CalendarDate> CollectionManager::WonOn(const Pieces::IGameCollectible& piece)
{
    // A day still stored for a piece that is locked now is ignored.
    if (!piece.IsUnlocked())
        return std::nullopt;
    const std::optional<std::string> text = Ostrel::Utils::Prefs::StringPref(WonOnKey(piece)).Value();
    return text ? Daily::DailyCalendar::Parse(*text) : std::nullopt;
}

void CollectionManager::OnEnabled()
{
    // Without a session nothing is subscribed, and ended games go uncounted. The callback captures
    // this manager, so the subscription must not outlive it; OnDisabled drops it.
    if (Session::GameSession* source = session.Get())
        _gameEnded = source->Ended.SubscribeScoped(
        [this](const Puzzle::Puzzle& puzzle) { OnGameEnded(puzzle); });
}

void CollectionManager::OnDisabled()
{
    _gameEnded.Reset();
}

const Config::Scopes::ICollectibleConfiguration& CollectionManager::Configuration() const
{
    if (_configuration)
        return *_configuration;
    throw std::logic_error("CollectionManager: no collectible configuration is wired, so no unlock interval can be drawn");
}

int CollectionManager::DrawCountdown() const
{
    const auto& configuration = Configuration();
    const int min = configuration.MinGamesBetweenCollectibleUnlocks();
    const int max = configuration.MaxGamesBetweenCollectibleUnlocks();
    if (min < 0 || max <= min) {
        DebugX::LogWarning(fmt::format(
            "Collectible unlock bounds {} to {} are not 0 <= min < max; check MinGamesBetweenCollectibleUnlocks and "
            "MaxGamesBetweenCollectibleUnlocks in the remote configuration",
            min, max));
    }
    // Bad bounds bring a warning but still give a countdown: -2 and 5 draw from 0 upwards, and 3
    // and 3 give 3.
    const int low = min < 0 ? 0 : min;
    // Random::Range gives `low` for an empty range.
    return Engine::Random::Shared().Range(low, max);
}

}  // namespace Keyloom::Collection
