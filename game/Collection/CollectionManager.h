#pragma once
// The unlock scheduler: decides which new puzzle carries a collectible, and holds the current
// collection database. The scene has one, on the same object as the remote collection database;
// the puzzle factory and the collection screen are handed it when the scene is assembled.
//
// Schedule. A persisted countdown, "GamesToUnlockCollectible", counts the puzzles still to be won
// before a new puzzle carries a collectible. Every won puzzle lowers it by one (never below 0);
// lost and abandoned puzzles leave it alone. When a puzzle is created while it is 0, the countdown
// is re-armed with a draw from [MinGamesBetweenCollectibleUnlocks, MaxGamesBetweenCollectibleUnlocks)
// of the collectible configuration, and the puzzle carries a locked collectible of a random
// incomplete collection, if there is one. Re-arming happens at creation, not at the win: losing
// that puzzle leaves its collectible locked until the next full countdown. A carrying puzzle left
// before its first guess was never played, so its piece is kept for the next puzzle (the
// countdown goes back to 0); the saved game hands back one that the program's end cut off.
//
// Lifecycle: while enabled it listens to the game session's ended games.
//
// The day a piece was won is kept under a key of its own beside the piece's unlock flag: the
// flag's key + ".WonOn", the local date as "YYYY-MM-DD", written when the winning game ends.
// Pieces won before there was such a key have none.
//
// Bad data: a stored countdown below 0 counts as run out and is re-armed at the next puzzle.
// Bounds that are not 0 <= min < max are logged with a warning; a minimum below 0 is taken as 0
// and an empty range gives its minimum, so the countdown is never negative. Without a database
// the collections are empty and no puzzle carries a collectible.

#include "engine/Core/Component.h"
#include "engine/Core/Event.h"
#include "engine/Core/Handle.h"
#include "game/Collection/GameCollectionDatabase.h"
#include "game/Pieces/IGameCollectionsDatabase.h"
#include "game/Config/Scopes/ICollectibleConfiguration.h"
#include "game/Daily/DailyCalendar.h"
#include "game/Puzzle/Puzzle.h"
#include "utils/Runtime/Prefs/IntPref.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace Keyloom::Session {
class GameSession;
}

namespace Keyloom::Collection {

class CollectionManager : public Engine::Component, public Pieces::IGameCollectionsDatabase {
public:
    // Won puzzles still needed before the next puzzle carries a collectible; default 0.
    static Ostrel::Utils::Prefs::IntPref GamesToUnlockCollectible;

    // `collectionDatabase` is the designer-set database; it may be null until one is set.
    explicit CollectionManager(std::shared_ptr<const GameCollectionDatabase> collectionDatabase = nullptr);

    // Scene settings. `today` tells the date a piece is won on (the daily's calendar, which
    // --today pins); without it no date is kept.
    Engine::Handle<Session::GameSession> session;
    std::function<Daily::CalendarDate()> today;

    // The day `piece` was won; none when it is locked or was won before days were kept.
    static std::optional<Daily::CalendarDate> WonOn(const Pieces::IGameCollectible& piece);

    // The collections of the current database, in database order; empty without a database.
    std::vector<Pieces::GameCollectionPtr> Collections() const override;
    // See the schedule above. Throws std::logic_error, before anything changes, when no
    // collectible configuration has been set, and
    // std::runtime_error when a collection contradicts its own unlock flags.
    bool TryGetRandomLockedCollectible(Pieces::GameCollectiblePtr& collectible) override;

    void SetCollectionDatabase(std::shared_ptr<const GameCollectionDatabase> database);
    const std::shared_ptr<const GameCollectionDatabase>& CollectionDatabase() const { return collectionDatabase; }

    // Where the bounds come from, set when the scene is assembled. The configuration must outlive
    // its use here.
    void SetCollectibleConfiguration(const Config::Scopes::ICollectibleConfiguration* configuration);

    // Handler of the game-ended event: a solved puzzle lowers the countdown; a carrying puzzle
    // left before its first guess keeps its piece for the next one. A store that fails to write
    // is logged, so that the other listeners of the event still run.
    void OnGameEnded(const Puzzle::Puzzle& puzzle);
    // The next puzzle created carries a collectible again: the one drawn for a game never played.
    static void KeepPieceForNextGame() { GamesToUnlockCollectible.Value(0); }

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    static std::string WonOnKey(const Pieces::IGameCollectible& piece);
    const Config::Scopes::ICollectibleConfiguration& Configuration() const;
    int DrawCountdown() const;

    // Designer-set; replaced by SetCollectionDatabase (the remote database puts its own here).
    std::shared_ptr<const GameCollectionDatabase> collectionDatabase;
    const Config::Scopes::ICollectibleConfiguration* _configuration = nullptr;
    Engine::Subscription _gameEnded;
};

}  // namespace Keyloom::Collection
