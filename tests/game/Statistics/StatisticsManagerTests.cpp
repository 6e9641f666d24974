// The statistics manager in a scene: every game-ended event while it is enabled is recorded once,
// and a storage that fails is logged without stopping the other listeners of the event.

#include "game/Collection/GameStateTestSupport.h"

#include "engine/Core/Scene.h"
#include "game/Collection/CollectionManager.h"
#include "game/Statistics/PrefsStatisticsStorage.h"
#include "game/Statistics/StatisticsManager.h"
#include "game/Session/GameSession.h"

#include <gtest/gtest.h>

namespace {

using Keyloom::Statistics::StatisticsManager;
using KeyloomTests::GameEnd;
using KeyloomTests::PlayedPuzzle;

// Members initialise in declaration order, and each one needs those above it: the object is
// created in the scene and the session is a component of that object. Keep the order when adding
// members.
class StatisticsManagerTest : public KeyloomTests::GameStateTest {
protected:
    Engine::Scene scene{[](Engine::LogSeverity, const std::string&) {}};
    Engine::SceneObject& object = scene.CreateObject("Statistics");
    Keyloom::Session::GameSession& session = object.AddComponent<Keyloom::Session::GameSession>();

    // Fires the session's event directly, so no game has to be played through. The fixed 6 comes
    // back as the outer key of the wins-by-tries table, and `tries` as its inner key.
    void Raise(GameEnd end, int tries = 3) { session.Ended.Raise(PlayedPuzzle(end, 6, tries)); }
};

TEST_F(StatisticsManagerTest, RecordsEachEndedGameOnceWhileEnabled)
{
    auto& manager = object.AddComponent<StatisticsManager>();
    // The session must be set before the flush below, because that is when the manager's hooks run
    // and it starts to hear the event.
    manager.session = &session;
    Raise(GameEnd::Won);
    EXPECT_FALSE(store.HasKey("TotalGamesByOutcome")) << "not enabled before the scene runs its hooks";

    scene.Flush();
    Raise(GameEnd::Won, 2);
    Raise(GameEnd::Lost);
    Raise(GameEnd::Abandoned, 1);
    manager.SetEnabled(false);
    Raise(GameEnd::Won);
    manager.SetEnabled(true);
    Raise(GameEnd::Won, 4);

    // Six games are raised but four are recorded: won in 2, lost, abandoned and won in 4. The wins
    // raised before the flush and while disabled are missing, and re-enabling neither replays the
    // missed game nor counts later ones twice.
    EXPECT_EQ(StoredText("TotalGamesByOutcome"), R"({"Solved":2,"MaxTriesReached":1,"InProgress":1})");
    EXPECT_EQ(StoredText("TotalGamesWonByTriesByDifficulty"), R"({"6":{"2":1,"4":1}})");
    // The loss and the abandoned game come between the two recorded wins, so the streak is 1 and
    // not 2. The fallback of -1 tells a missing key from a stored count.
    EXPECT_EQ(store.GetInt("CurrentWinStreak", -1), 1);
    EXPECT_EQ(manager.Storage().TotalGamesPlayed(), 4);
}

// A storage that fails as a store with a full disk would.
class FailingStorage final : public Keyloom::Statistics::IStatisticsStorage {
public:
    // The exception's text matters: the test below expects it at the end of the logged line.
    void StorePuzzle(const Keyloom::Puzzle::Puzzle&) override { throw std::runtime_error("disk full"); }
    std::int32_t TotalGamesPlayed() override { return 0; }
    std::int32_t TotalGamesWon() override { return 0; }
    std::int32_t TotalGamesLost() override { return 0; }
    std::int32_t TotalGamesAborted() override { return 0; }
    std::int32_t CurrentWinStreak() override { return 0; }
    WinsByTries GetTotalGamesWonByTriesForDifficulty(std::int32_t) override { return {}; }
};

TEST_F(StatisticsManagerTest, AFailingStorageIsLoggedAndTheNextListenerStillHearsTheGame)
{
    // Added before the collection manager so that the failing listener hears the event first. In
    // the other order the test would pass even if the exception cut off later listeners.
    object.AddComponent<StatisticsManager>(std::make_unique<FailingStorage>()).session = &session;
    object.AddComponent<Keyloom::Collection::CollectionManager>().session = &session;
    scene.Flush();
    // One win takes this counter from 3 to 2, which is the visible proof that the second listener
    // ran.
    store.SetInt("GamesToUnlockCollectible", 3);

    EXPECT_NO_THROW(Raise(GameEnd::Won));

    EXPECT_EQ(log.Matching("ERROR - StatisticsManager - Could not record the finished puzzle in the statistics: disk full").size(), 1u);
    EXPECT_EQ(store.GetInt("GamesToUnlockCollectible", 0), 2) << "the collection manager, subscribed later, still ran";
}

TEST_F(StatisticsManagerTest, RefusesToRunWithoutAStorage)
{
    EXPECT_THROW(StatisticsManager(std::unique_ptr<Keyloom::Statistics::IStatisticsStorage>()), std::invalid_argument);
}

}  // namespace
