// The collections model: unlock flags under "<collection>_<collectible>", read from the store on
// every call; the two refusals of UnlockCollectible; snapshots and random draws of locked pieces.

#include "game/Collection/GameStateTestSupport.h"

#include "game/Collection/GameCollection.h"
#include "game/Collection/GameCollectionDatabase.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

using Keyloom::Collection::GameCollection;
using Keyloom::Pieces::GameCollectiblePtr;

// Lays the pieces out in a single row, so the grid is exactly full: three names give 3x1. An empty
// list gives 0x1, a size the JSON reader refuses, but this goes straight to Create.
std::shared_ptr<GameCollection> MakeCollection(const std::string& name, const std::vector<std::string>& pieces)
{
    std::vector<GameCollection::CollectibleData> data;
    for (const auto& piece : pieces)
        data.push_back({piece, "collections/" + name + "/" + piece + ".png"});
    // The cast is required, since a brace initialiser does not allow narrowing from size_t to int.
    return GameCollection::Create(data, name, name + " for tests", {static_cast<int>(pieces.size()), 1});
}

// Keeps the order of the list, so comparing two results checks order as well as content.
std::vector<std::string> Names(const std::vector<GameCollectiblePtr>& collectibles)
{
    std::vector<std::string> names;
    for (const auto& collectible : collectibles)
        names.push_back(collectible->Name());
    return names;
}

// Each test gets its own fixture and so an empty store, which lets many tests use the same key
// Animals_Cat without seeing each other's flags. The collections are not handed the store; they
// reach it through the services the fixture installs.
class GameCollectionTest : public KeyloomTests::GameStateTest {};

TEST_F(GameCollectionTest, UnlockWritesTheIntegerOneUnderCollectionUnderscoreCollectibleAndRefusesASecondUnlock)
{
    auto animals = MakeCollection("Animals", {"Cat", "Dog"});
    const GameCollectiblePtr cat = animals->Collectibles()[0];
    EXPECT_FALSE(cat->IsUnlocked());
    EXPECT_FALSE(animals->IsComplete());
    EXPECT_FALSE(store.HasKey("Animals_Cat")) << "reading a flag must not write it";

    animals->UnlockCollectible(*cat);

    // The fallback of -1 differs from both flag values, so a missing key cannot pass for a stored
    // one.
    EXPECT_EQ(store.GetInt("Animals_Cat", -1), 1);
    EXPECT_EQ(store.Count(), 1u) << "only the one flag is written";
    EXPECT_TRUE(cat->IsUnlocked());
    EXPECT_FALSE(animals->IsComplete()) << "Dog is still locked";
    try {
        animals->UnlockCollectible(*cat);
        FAIL() << "a second unlock must be refused";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "Collectible is already unlocked");
    }
    // The refused second call must leave the flag as it was, not clear or raise it.
    EXPECT_EQ(store.GetInt("Animals_Cat", -1), 1);
}

TEST_F(GameCollectionTest, FlagsAreReadFromTheStoreOnEveryCallAndOnlyAStoredOneMeansUnlocked)
{
    auto animals = MakeCollection("Animals", {"Cat"});
    const GameCollectiblePtr cat = animals->Collectibles()[0];
    const struct {
        int stored;
        bool unlocked;
    } cases[] = {{1, true}, {0, false}, {2, false}, {-1, false}};
    for (const auto& c : cases) {
        // Writes behind the collection's back. Going from 1 to 0 on the same objects would expose
        // a cached flag, as the old answer would still be true.
        store.SetInt("Animals_Cat", c.stored);
        EXPECT_EQ(cat->IsUnlocked(), c.unlocked) << "stored " << c.stored;
        EXPECT_EQ(animals->IsComplete(), c.unlocked) << "stored " << c.stored;
    }
    store.SetString("Animals_Cat", "1");
    EXPECT_FALSE(cat->IsUnlocked()) << "a string is not the boolean encoding";
}

// Ownership goes by object identity, not by name. The twin's Cat has the same key, Animals_Cat, so
// a check on names or keys would let it through.
TEST_F(GameCollectionTest, UnlockRefusesEveryCollectibleThatIsNotOneOfItsOwnObjectsAndWritesNothing)
{
    auto animals = MakeCollection("Animals", {"Cat"});
    auto pets = MakeCollection("Pets", {"Cat", "Fish"});
    auto twin = MakeCollection("Animals", {"Cat"});  // same names, other objects
    const struct {
        const char* what;
        GameCollectiblePtr collectible;
    } cases[] = {
        {"a collectible of another collection", pets->Collectibles()[1]},
        {"another collection's collectible of the same name", pets->Collectibles()[0]},
        {"a collectible of an identical twin collection", twin->Collectibles()[0]},
    };
    for (const auto& c : cases) {
        try {
            animals->UnlockCollectible(*c.collectible);
            ADD_FAILURE() << c.what << " was unlocked";
        } catch (const std::invalid_argument& error) {
            EXPECT_STREQ(error.what(), "Collectible does not belong to this collection") << c.what;
        }
    }
    // Nothing was unlocked beforehand, so a count of zero covers all three refused calls at once.
    EXPECT_EQ(store.Count(), 0u);
}

TEST_F(GameCollectionTest, ACompleteCollectionAndAnEmptyOneHaveNothingLeftToDraw)
{
    auto animals = MakeCollection("Animals", {"Cat", "Dog", "Owl"});
    for (const auto& collectible : animals->Collectibles())
        animals->UnlockCollectible(*collectible);
    EXPECT_TRUE(animals->IsComplete());
    // A null result is the signal that nothing is locked, so callers must test it before use.
    EXPECT_EQ(animals->GetRandomLockedCollectible(), nullptr);
    EXPECT_EQ(Names(animals->UnlockedCollectibles()), Names(animals->Collectibles()));

    auto empty = MakeCollection("Empty", {});
    // With no pieces there is none left locked, so an empty collection counts as complete.
    EXPECT_TRUE(empty->IsComplete());
    EXPECT_EQ(empty->GetRandomLockedCollectible(), nullptr);
    EXPECT_TRUE(empty->UnlockedCollectibles().empty());
}

TEST_F(GameCollectionTest, UnlockedCollectiblesIsASnapshotInDesignedOrder)
{
    auto animals = MakeCollection("Animals", {"Cat", "Dog", "Owl", "Bee"});
    animals->UnlockCollectible(*animals->Collectibles()[2]);
    const auto before = animals->UnlockedCollectibles();

    animals->UnlockCollectible(*animals->Collectibles()[0]);

    EXPECT_EQ(Names(before), (std::vector<std::string>{"Owl"}));
    // Cat was unlocked after Owl yet comes first, because the order is that of the collection and
    // not of the unlocking.
    EXPECT_EQ(Names(animals->UnlockedCollectibles()), (std::vector<std::string>{"Cat", "Owl"}));
}

TEST_F(GameCollectionTest, RandomDrawsReachEveryLockedCollectibleAndNoUnlockedOne)
{
    auto animals = MakeCollection("Animals", {"Cat", "Dog", "Owl", "Bee", "Elk"});
    // Unlocks Dog and Bee, leaving Cat, Owl and Elk at positions 0, 2 and 4, so the draw has to
    // skip gaps.
    animals->UnlockCollectible(*animals->Collectibles()[1]);
    animals->UnlockCollectible(*animals->Collectibles()[3]);

    std::map<std::string, int> draws;
    // The result can be used without a null check because drawing does not unlock, so three pieces
    // stay locked throughout.
    for (int i = 0; i < 600; ++i)
        ++draws[animals->GetRandomLockedCollectible()->Name()];

    // Has to come before the loop below, where draws[name] would insert a missing name with a
    // count of 0 and change the size.
    EXPECT_EQ(draws.size(), 3u);
    for (const char* name : {"Cat", "Owl", "Elk"})
        EXPECT_GT(draws[name], 120) << name << " should come up about a third of the time";
}

TEST_F(GameCollectionTest, AHandleKeepsItsCollectionAliveAfterTheDatabaseIsGone)
{
    GameCollectiblePtr kept;
    {
        auto database = std::make_shared<Keyloom::Collection::GameCollectionDatabase>(
            std::vector<std::shared_ptr<GameCollection>>{MakeCollection("Animals", {"Cat"})});
        // Cat is the one locked piece, so the random draw has a known result.
        kept = database->Collections()[0]->GetRandomLockedCollectible();
        // Takes the Animals collection away from the database, and the end of the block then
        // destroys the database too, leaving `kept` as the test's last hold on it.
        database->SetCollections({MakeCollection("Plants", {"Fern"})});
    }
    // Collection() is dereferenced here, so this works only if the handle itself keeps the
    // collection alive.
    kept->Collection().UnlockCollectible(*kept);
    EXPECT_TRUE(kept->IsUnlocked());
    EXPECT_EQ(kept->Collection().CollectionName(), "Animals");
    EXPECT_EQ(store.GetInt("Animals_Cat", 0), 1);
}

}  // namespace
