// The unlock scheduler: the persisted countdown "GamesToUnlockCollectible" over wins, losses,
// abandons and puzzle creations; the draw of the next collectible; bad stored values and bounds;
// and the subscription to the game-ended event.

#include "game/Collection/GameStateTestSupport.h"

#include "engine/Core/Scene.h"
#include "game/Collection/CollectionManager.h"
#include "game/Session/GameSession.h"

#include <gtest/gtest.h>

#include <limits>
#include <set>

namespace {

using Keyloom::Collection::CollectionManager;
using Keyloom::Collection::GameCollection;
using Keyloom::Collection::GameCollectionDatabase;
using Keyloom::Pieces::GameCollectiblePtr;
using KeyloomTests::GameEnd;
using KeyloomTests::PlayedPuzzle;

// These tests drive the scheduler through puzzle creations and finished games, then read its
// countdown back from the preference store under this key. Creating a puzzle at a countdown of
// zero or less, or with none stored, draws a new countdown and offers a locked collectible if
// there is one; a won game takes one off, never going below zero. Most tests call the manager
// directly, while the last fixture places it in a scene and reaches it through the session's
// event. The key is spelled out here, so renaming it in the manager alone breaks these tests.
constexpr const char* countdownKey = "GamesToUnlockCollectible";

// Piece names start with the collection's name, so the first piece of Ciphers is CiphersPiece0 and
// its unlock is stored under "Ciphers_CiphersPiece0". Tests that read the store rely on this
// pattern.
std::shared_ptr<GameCollection> MakeCollection(const std::string& name, int pieces)
{
    std::vector<GameCollection::CollectibleData> data;
    for (int i = 0; i < pieces; ++i)
        data.push_back({name + "Piece" + std::to_string(i), "collections/x.png"});
    return GameCollection::Create(data, name, "", {pieces, 1});
}

// Holds a manager outside any scene, so tests call its handlers themselves. The manager gets a
// pointer to the configuration member, which is why a test can assign new bounds to it later and
// have the next draw use them. Keep the manager declared after the configuration, so that it is
// destroyed first.
class CollectionManagerTest : public KeyloomTests::GameStateTest {
protected:
    CollectionManagerTest()
    {
        database = std::make_shared<GameCollectionDatabase>(std::vector<std::shared_ptr<GameCollection>>{
            MakeCollection("Circuits", 3), MakeCollection("Ciphers", 2), MakeCollection("Terminals", 4)});
        manager.SetCollectionDatabase(database);
        manager.SetCollectibleConfiguration(&configuration);
    }

    // The default of -999 stands for a missing key: no countdown the manager stores is negative,
    // so the two can't be confused.
    int Countdown() const { return store.GetInt(countdownKey, -999); }

    // One puzzle creation: what the puzzle factory asks of the scheduler.
    GameCollectiblePtr Create()
    {
        // Starting from a real collectible exposes a call that answers false but leaves the
        // argument untouched; with a null start that mistake would go unnoticed.
        GameCollectiblePtr collectible = PlaceholderCollectible();
        const bool carries = manager.TryGetRandomLockedCollectible(collectible);
        EXPECT_EQ(carries, collectible != nullptr) << "the answer and the collectible must agree";
        return collectible;
    }

    // The puzzle is given no collectible here, so these endings move the countdown without
    // unlocking a piece of the database.
    void End(GameEnd end) { manager.OnGameEnded(PlayedPuzzle(end, 6, 2)); }

    // Unlocks through the collections themselves, bypassing the manager, so no win is counted on
    // the way.
    void UnlockEverything()
    {
        for (const auto& collection : database->Collections())
            for (const auto& collectible : collection->Collectibles())
                collection->UnlockCollectible(*collectible);
    }

    // Something other than null, to see that a call that carries nothing resets it.
    GameCollectiblePtr PlaceholderCollectible() const { return database->Collections()[0]->Collectibles()[0]; }

    KeyloomTests::FixedCollectibleConfiguration configuration{3, 6};
    std::shared_ptr<GameCollectionDatabase> database;
    CollectionManager manager;
};

TEST_F(CollectionManagerTest, OnAFreshInstallTheFirstPuzzleCarriesACollectibleAndTheCountdownIsDrawnAndLogged)
{
    std::set<int> drawn;
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        // A fixed seed per round makes the forty draws repeatable, and deleting the key turns each
        // round into a first start. Nothing is unlocked in between, so a locked collectible is
        // always available.
        Engine::Random::Shared().Seed(seed);
        store.DeleteKey(countdownKey);
        log.lines.clear();

        const GameCollectiblePtr collectible = Create();

        ASSERT_NE(collectible, nullptr);
        EXPECT_FALSE(collectible->IsUnlocked());
        const int countdown = Countdown();
        EXPECT_GE(countdown, 3);
        EXPECT_LT(countdown, 6) << "the upper bound is exclusive";
        drawn.insert(countdown);
        EXPECT_EQ(log.Matching("Games to unlock collectible: "),
                  (std::vector<std::string>{"INFO - CollectionManager - Games to unlock collectible: " + std::to_string(countdown)}));
    }
    // Bounds of 3 and 6 allow exactly these three values; a missing one would mean the draw
    // doesn't cover its range.
    EXPECT_EQ(drawn, (std::set<int>{3, 4, 5}));
}

// One step of a play-through and the state right after it.
struct Step {
    enum Kind { Create, Win, Lose, Abandon } kind;
    int countdown;           // stored after the step
    bool carries = false;    // for Create: whether the new puzzle carries a collectible
};

// Re-arming happens when the carrying puzzle is created, not when it ends. With a draw of 2, two
// wins bring the countdown to 0, the next creation carries and stores 2 again, and winning that
// same puzzle already leaves 1.
TEST_F(CollectionManagerTest, TheCountdownFollowsWinsOnlyAndIsReArmedWhenACarryingPuzzleIsCreated)
{
    configuration = {2, 3};  // every draw is 2
    const Step script[] = {
        {Step::Create, 2, true},    // fresh install: carries at once
        {Step::Lose, 2},            // the carrying puzzle lost: its collectible stays locked
        {Step::Create, 2, false},
        {Step::Abandon, 2},
        {Step::Win, 1},
        {Step::Create, 1, false},
        {Step::Win, 0},
        {Step::Win, 0},             // never below 0
        {Step::Create, 2, true},
        {Step::Win, 1},             // the carrying puzzle won counts too
        {Step::Lose, 1},
        {Step::Win, 0},
        {Step::Create, 2, true},
    };
    int index = 0;
    for (const auto& step : script) {
        SCOPED_TRACE("step " + std::to_string(index++));
        switch (step.kind) {
        case Step::Create:
            EXPECT_EQ(Create() != nullptr, step.carries);
            break;
        case Step::Win: End(GameEnd::Won); break;
        case Step::Lose: End(GameEnd::Lost); break;
        case Step::Abandon: End(GameEnd::Abandoned); break;
        }
        EXPECT_EQ(Countdown(), step.countdown);
    }
}

// With bounds 0 and 1 the only possible draw is 0, so the countdown has run out again as soon as
// it is re-armed.
TEST_F(CollectionManagerTest, ADrawOfZeroMakesTheNextPuzzleCarryACollectibleToo)
{
    configuration = {0, 1};
    for (int i = 0; i < 3; ++i) {
        EXPECT_NE(Create(), nullptr) << "puzzle " << i;
        EXPECT_EQ(Countdown(), 0);
    }
    End(GameEnd::Won);
    EXPECT_EQ(Countdown(), 0);
}

TEST_F(CollectionManagerTest, WithEveryCollectionCompleteNoPuzzleCarriesYetTheCountdownIsReArmedAndLogged)
{
    UnlockEverything();
    EXPECT_EQ(Create(), nullptr);
    EXPECT_GE(Countdown(), 3);
    EXPECT_EQ(log.Matching("Games to unlock collectible: ").size(), 1u);

    // The countdown is read once, before the first win, so the loop plays exactly as many wins as
    // were drawn, for example four for a draw of 4.
    for (int i = Countdown(); i > 0; --i)
        End(GameEnd::Won);
    log.lines.clear();
    EXPECT_EQ(Create(), nullptr);
    EXPECT_GE(Countdown(), 3) << "re-armed again when it ran out";
    EXPECT_EQ(log.Matching("Games to unlock collectible: ").size(), 1u);
}

TEST_F(CollectionManagerTest, TheCollectibleAlwaysComesFromTheOneIncompleteCollection)
{
    configuration = {0, 1};
    // Completes Circuits and Terminals, which leaves the two pieces of Ciphers as the only ones
    // that can be offered.
    for (const auto& collection : {database->Collections()[0], database->Collections()[2]})
        for (const auto& collectible : collection->Collectibles())
            collection->UnlockCollectible(*collectible);
    std::set<std::string> offered;
    for (int i = 0; i < 40; ++i) {
        const GameCollectiblePtr collectible = Create();
        ASSERT_NE(collectible, nullptr);
        EXPECT_EQ(collectible->Collection().CollectionName(), "Ciphers");
        offered.insert(collectible->Name());
    }
    EXPECT_EQ(offered.size(), 2u) << "both locked pieces of Ciphers come up";
}

TEST_F(CollectionManagerTest, WinningTheCarriedPuzzleUnlocksItsCollectibleUntilTheDatabaseIsComplete)
{
    configuration = {0, 1};
    int carried = 0;
    // Ends when a creation carries nothing, which happens only once all 3 + 2 + 4 pieces are
    // unlocked, as the draw is always 0.
    while (GameCollectiblePtr collectible = Create()) {
        auto puzzle = PlayedPuzzle(GameEnd::Won, 6, 1, collectible);
        // Checked before the manager hears of the game: winning the puzzle unlocks the
        // collectible, while the manager only counts the win.
        EXPECT_TRUE(collectible->IsUnlocked());
        manager.OnGameEnded(puzzle);
        // Also stops the loop if a win fails to unlock its piece, since creations would then go on
        // carrying forever.
        ASSERT_LE(++carried, 9) << "the database has nine pieces";
    }
    EXPECT_EQ(carried, 9);
    EXPECT_EQ(store.GetInt("Ciphers_CiphersPiece1", 0), 1);
}

// Subtracting first and clamping afterwards would overflow for the smallest int, so that case must
// give 0 just as -5 does. The largest int simply loses one.
TEST_F(CollectionManagerTest, AStoredCountdownOutsideItsRangeNeverGoesNegativeOrOverflows)
{
    const struct {
        int stored;
        int afterWin;
    } cases[] = {
        {2, 1}, {1, 0}, {0, 0}, {-5, 0}, {std::numeric_limits<int>::min(), 0},
        {std::numeric_limits<int>::max(), std::numeric_limits<int>::max() - 1},
    };
    for (const auto& c : cases) {
        store.SetInt(countdownKey, c.stored);
        End(GameEnd::Won);
        EXPECT_EQ(Countdown(), c.afterWin) << "stored " << c.stored;
    }

    store.SetInt(countdownKey, -5);
    EXPECT_NE(Create(), nullptr) << "a negative countdown has run out";
    EXPECT_GE(Countdown(), 3);
}

// A negative minimum is raised to 0, and a maximum not above the minimum yields the minimum. So
// -3..2 draws 0 or 1, 5..2 always gives 5, and -4..-1 becomes 0.
TEST_F(CollectionManagerTest, BoundsOutsideZeroToMaxAreWarnedAboutAndNeverGiveANegativeCountdown)
{
    const struct {
        int min, max;
        int lowest, highest;  // of the draws
    } cases[] = {
        {-3, 2, 0, 1},
        {5, 5, 5, 5},
        {5, 2, 5, 5},
        {-4, -1, 0, 0},
    };
    for (const auto& c : cases) {
        configuration = {c.min, c.max};
        for (int i = 0; i < 20; ++i) {
            // A countdown of 0 forces a fresh draw in each round; with a positive one the bounds
            // wouldn't be consulted and no warning would appear.
            store.SetInt(countdownKey, 0);
            log.lines.clear();
            Create();
            EXPECT_GE(Countdown(), c.lowest) << c.min << ".." << c.max;
            EXPECT_LE(Countdown(), c.highest) << c.min << ".." << c.max;
            EXPECT_EQ(log.Matching("WARNING - CollectionManager - Collectible unlock bounds").size(), 1u);
        }
    }
}

// With no stored countdown the creation has to draw and throws before writing anything. With 2
// stored there is nothing to draw, so the same call just answers false.
TEST_F(CollectionManagerTest, WithoutAConfigurationTheCreationFailsBeforeTheCountdownChanges)
{
    manager.SetCollectibleConfiguration(nullptr);
    GameCollectiblePtr collectible;
    EXPECT_THROW(manager.TryGetRandomLockedCollectible(collectible), std::logic_error);
    EXPECT_FALSE(store.HasKey(countdownKey));

    store.SetInt(countdownKey, 2);
    EXPECT_FALSE(manager.TryGetRandomLockedCollectible(collectible)) << "the bounds are only needed to re-arm";
}

// A missing database behaves like a completed one: the puzzle carries nothing, but the countdown
// is still re-armed.
TEST_F(CollectionManagerTest, WithoutADatabaseThereAreNoCollectionsAndNoCollectible)
{
    manager.SetCollectionDatabase(nullptr);
    EXPECT_TRUE(manager.Collections().empty());
    EXPECT_EQ(Create(), nullptr);
    EXPECT_GE(Countdown(), 3);
}

TEST_F(CollectionManagerTest, CollectionsFollowTheDatabaseAndOldHandlesSurviveItsReplacement)
{
    const GameCollectiblePtr old = database->Collections()[1]->Collectibles()[0];
    ASSERT_EQ(manager.Collections().size(), 3u);
    EXPECT_EQ(manager.Collections()[1]->CollectionName(), "Ciphers");

    manager.SetCollectionDatabase(std::make_shared<GameCollectionDatabase>(
        std::vector<std::shared_ptr<GameCollection>>{MakeCollection("Remote", 1)}));
    // Drops the fixture's own reference after the manager has switched databases, so the old
    // collection has to stay alive through the collectible handle that is used below.
    database.reset();

    ASSERT_EQ(manager.Collections().size(), 1u);
    EXPECT_EQ(manager.Collections()[0]->CollectionName(), "Remote");
    old->Collection().UnlockCollectible(*old);
    EXPECT_EQ(store.GetInt("Ciphers_CiphersPiece0", 0), 1);
}

// A store whose integer writes fail, as a full disk would.
class FailingIntStore final : public Engine::PreferenceStore {
public:
    void SetInt(std::string_view, int) override { throw std::runtime_error("disk full"); }
    int GetInt(std::string_view key, int defaultValue) const override { return _inner.GetInt(key, defaultValue); }
    void SetFloat(std::string_view key, float value) override { _inner.SetFloat(key, value); }
    float GetFloat(std::string_view key, float defaultValue) const override { return _inner.GetFloat(key, defaultValue); }
    void SetString(std::string_view key, std::string_view value) override { _inner.SetString(key, value); }
    std::string GetString(std::string_view key, std::string_view defaultValue) const override
    {
        return _inner.GetString(key, defaultValue);
    }
    std::optional<Engine::PreferenceKind> KindOf(std::string_view key) const override { return _inner.KindOf(key); }
    void DeleteKey(std::string_view key) override { _inner.DeleteKey(key); }
    void Save() override {}

private:
    Engine::MemoryPreferenceStore _inner;
};

TEST_F(CollectionManagerTest, AWinThatCannotBeWrittenIsLoggedAndDoesNotEscapeTheEventHandler)
{
    FailingIntStore failing;
    // Declared after the failing store, so it is destroyed before the store it refers to.
    KeyloomTests::InstalledStore installed(failing, &platform);
    EXPECT_NO_THROW(End(GameEnd::Won));
    EXPECT_EQ(log.Matching("ERROR - CollectionManager - Could not count the won game").size(), 1u);
}

// The manager in a scene, listening to the game-ended event while enabled.
class CollectionManagerInSceneTest : public KeyloomTests::GameStateTest {
protected:
    Engine::Scene scene{[](Engine::LogSeverity, const std::string&) {}};
    Engine::SceneObject& object = scene.CreateObject("Collection");
    Keyloom::Session::GameSession& session = object.AddComponent<Keyloom::Session::GameSession>();
    CollectionManager& manager = object.AddComponent<CollectionManager>();

    CollectionManagerInSceneTest() { manager.session = &session; }
    // Raises the event directly on the session, so no game has to be played through it.
    void Raise(GameEnd end) { session.Ended.Raise(PlayedPuzzle(end, 6, 3)); }
};

TEST_F(CollectionManagerInSceneTest, CountsWonGamesOfTheEventOnlyWhileEnabled)
{
    store.SetInt(countdownKey, 5);
    Raise(GameEnd::Won);
    EXPECT_EQ(store.GetInt(countdownKey, 0), 5) << "not yet enabled";

    // Flushing the scene enables the new components. Of the three games that follow, only the win
    // counts, taking 5 to 4.
    scene.Flush();
    Raise(GameEnd::Won);
    Raise(GameEnd::Lost);
    Raise(GameEnd::Abandoned);
    EXPECT_EQ(store.GetInt(countdownKey, 0), 4);

    manager.SetEnabled(false);
    Raise(GameEnd::Won);
    EXPECT_EQ(store.GetInt(countdownKey, 0), 4);

    manager.SetEnabled(true);
    Raise(GameEnd::Won);
    EXPECT_EQ(store.GetInt(countdownKey, 0), 3) << "one subscription after re-enabling, not two";

    scene.Destroy(manager);
    // Ending the frame lets the requested destruction take effect; after it the manager reference
    // must not be used, so the last check goes through the session and the store.
    scene.EndFrame();
    Raise(GameEnd::Won);
    EXPECT_EQ(store.GetInt(countdownKey, 0), 3) << "a destroyed manager hears nothing";
}

}  // namespace
