/*
 * These tests check how the static accessors of Game find one Game in the active scene and hand
 * out the managers wired into its fields. Each accessor is read through a table as a plain
 * address, so one loop can cover them whatever interface they return. The cases go from a Game
 * made on demand with nothing wired, through wired and destroyed managers, to a second scene with
 * a Game of its own. Because the accessors are static, what they return depends on which scene is
 * active at the time of the call.
 */
#include "game/Shell/Game.h"

#include "engine/Core/Scene.h"
#include "game/Collection/CollectionManager.h"
#include "game/Collection/GameStateTestSupport.h"
#include "game/Config/RemoteConfigManager.h"
#include "game/Puzzle/PuzzleFactoryManager.h"
#include "game/Words/WordsDatabase.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using Keyloom::Shell::Game;

// Every accessor, by name, with the object it returned seen as a plain address.
struct Accessor {
    // Printed when a check in a loop fails, since the address alone would not tell which accessor
    // it came from.
    const char* name;
    // Calls the accessor anew each time, so a table built once still sees the wiring of the
    // current test.
    std::function<const void*()> get;
};

// The order of the entries does not matter to the tests, but the names do: the wiring test looks
// them up in its own set. A new accessor on Game is covered by these loops only once it has an
// entry here.
const std::vector<Accessor>& Accessors()
{
    // The lambdas capture nothing, so keeping the table for the whole run holds no pointer into a
    // scene that a test has already torn down.
    static const std::vector<Accessor> all = {
        {"UI", [] { return static_cast<const void*>(Game::UI()); }},
        {"Terminal", [] { return static_cast<const void*>(Game::Terminal()); }},
        {"Keyboard", [] { return static_cast<const void*>(Game::Keyboard()); }},
        {"Audio", [] { return static_cast<const void*>(Game::Audio()); }},
        {"PuzzleFactory", [] { return static_cast<const void*>(Game::PuzzleFactory()); }},
        {"WordSource", [] { return static_cast<const void*>(Game::WordSource()); }},
        {"WordValidator", [] { return static_cast<const void*>(Game::WordValidator()); }},
        {"Collection", [] { return static_cast<const void*>(Game::Collection()); }},
        {"PlayFab", [] { return static_cast<const void*>(Game::PlayFab()); }},
        {"Feedback", [] { return static_cast<const void*>(Game::Feedback()); }},
        {"PuzzleConfiguration", [] { return static_cast<const void*>(Game::PuzzleConfiguration()); }},
        {"CollectibleConfiguration", [] { return static_cast<const void*>(Game::CollectibleConfiguration()); }},
        {"ApplicationConfiguration", [] { return static_cast<const void*>(Game::ApplicationConfiguration()); }},
    };
    return all;
}

std::shared_ptr<const Keyloom::Words::WordListAsset> List(std::vector<std::string> words)
{
    return std::make_shared<const Keyloom::Words::WordListAsset>(words);
}

class GameTest : public KeyloomTests::GameStateTest {
protected:
    Engine::Scene scene;
};

TEST_F(GameTest, AGameMadeOnDemandHasNothingWired)
{
    // Looks without going through Game, to show that the Game found further down was made by the
    // accessors.
    ASSERT_EQ(scene.FindComponent<Game>(), nullptr);
    for (const auto& accessor : Accessors())
        EXPECT_EQ(accessor.get(), nullptr) << accessor.name;

    // Instance is asked after the accessors have run, so the count below would show a second Game
    // if any call had made its own.
    Game* made = Game::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->Object().Name(), "__Game (Singleton)");
    EXPECT_EQ(scene.FindComponents<Game>().size(), 1u) << "the accessors made one Game and kept using it";
}

TEST_F(GameTest, TheAccessorsReturnTheWiredManagersUnderTheirInterfaces)
{
    // The Game and the puzzle factory share one object while the other managers sit on their own,
    // so the wiring is shown to work through the fields and not through a shared object.
    Engine::SceneObject& managers = scene.CreateObject("Managers");
    Game& game = managers.AddComponent<Game>();
    auto& words =
        scene.CreateObject("Words").AddComponent<Keyloom::Words::WordsDatabase>(List({"crane"}), List({"crane"}));
    auto& config = scene.CreateObject("Config").AddComponent<Keyloom::Config::RemoteConfigManager>();
    auto& collection = scene.CreateObject("Collection").AddComponent<Keyloom::Collection::CollectionManager>();
    auto& factory = managers.AddComponent<Keyloom::Puzzle::PuzzleFactoryManager>();
    game.wordDatabase = &words;
    game.remoteConfig = &config;
    game.collection = &collection;
    game.puzzleFactory = &factory;

    EXPECT_EQ(Game::Instance(), &game) << "the scene's Game is found, not a new one made";
    // The casts name the interface expected of each accessor. One manager can stand behind
    // several: the words database serves both the source and the validator, and the remote
    // configuration serves three scopes.
    EXPECT_EQ(Game::PuzzleFactory(), static_cast<Keyloom::Puzzle::IPuzzleFactory*>(&factory));
    EXPECT_EQ(Game::WordSource(), static_cast<Keyloom::Words::IWordSource*>(&words));
    EXPECT_EQ(Game::WordValidator(), static_cast<Keyloom::Words::IWordPuzzleValidator*>(&words));
    EXPECT_EQ(Game::Collection(), static_cast<Keyloom::Collection::Interfaces::IGameCollectionsDatabase*>(&collection));
    EXPECT_EQ(Game::PuzzleConfiguration(), static_cast<Keyloom::Config::Scopes::IPuzzleConfiguration*>(&config));
    EXPECT_EQ(Game::CollectibleConfiguration(),
              static_cast<Keyloom::Config::Scopes::ICollectibleConfiguration*>(&config));
    EXPECT_EQ(Game::ApplicationConfiguration(),
              static_cast<Keyloom::Config::Scopes::IApplicationConfiguration*>(&config));
    // The managers of later issues stay none until the scene wires them.
    const std::set<std::string> later{"UI", "Terminal", "Keyboard", "Audio", "PlayFab", "Feedback"};
    // Seven of the thirteen accessors are checked against their managers above; this loop covers
    // the six others.
    for (const auto& accessor : Accessors()) {
        if (later.count(accessor.name) != 0) {
            EXPECT_EQ(accessor.get(), nullptr) << accessor.name;
        }
    }
}

TEST_F(GameTest, ADestroyedManagerReadsAsNone)
{
    Game& game = scene.CreateObject("Managers").AddComponent<Game>();
    auto& wordsObject = scene.CreateObject("Words");
    game.wordDatabase = &wordsObject.AddComponent<Keyloom::Words::WordsDatabase>(List({"crane"}), List({"crane"}));
    // A frame runs before the first read, so the manager is seen working before it is taken away.
    scene.RunFrame(0.1);
    ASSERT_NE(Game::WordSource(), nullptr);

    scene.Destroy(wordsObject);
    // The accessors are read after a further frame has run, so this test does not pin down what
    // they return between Destroy and that frame.
    scene.RunFrame(0.1);
    EXPECT_EQ(Game::WordSource(), nullptr);
    EXPECT_EQ(Game::WordValidator(), nullptr);
}

TEST_F(GameTest, EachSceneHasItsOwnGame)
{
    {
        // The inner block bounds the life of this scene: its end destroys the scene, and the reads
        // after it fall to the fixture's scene.
        Engine::Scene first;
        Game& game = first.CreateObject("Managers").AddComponent<Game>();
        game.remoteConfig = &first.CreateObject("Config").AddComponent<Keyloom::Config::RemoteConfigManager>();
        first.RunFrame(0.1);
        EXPECT_NE(Game::PuzzleConfiguration(), nullptr);
    }
    // The first scene's Game went with it; the fixture's scene is active again and has none.
    EXPECT_EQ(Game::PuzzleConfiguration(), nullptr);
    // The name shows that this Game was made on demand; the one in the first scene sat on an
    // object called Managers.
    EXPECT_EQ(Game::Instance()->Object().Name(), "__Game (Singleton)");
}

}  // namespace
