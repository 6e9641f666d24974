/*
 * Runs a puzzle factory manager in a real scene and checks when it can create puzzles and whose
 * settings they take. The fixture creates the word, configuration and collection components but
 * leaves the manager unwired, so a test must set its pointers before the first RunFrame, where the
 * manager starts. A failed start leaves no factory and one line in the collected scene log. The
 * word list for answers holds one word, so the answer is known without seeding.
 */
#include "game/Puzzle/PuzzleFactoryManager.h"

#include "engine/Core/Scene.h"
#include "game/Collection/CollectionManager.h"
#include "game/Collection/GameStateTestSupport.h"
#include "game/Config/RemoteConfigManager.h"
#include "game/Words/WordsDatabase.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Keyloom::Puzzle::PuzzleFactoryManager;

std::shared_ptr<const Keyloom::Words::WordListAsset> List(std::vector<std::string> words)
{
    return std::make_shared<const Keyloom::Words::WordListAsset>(words);
}

// A scene assembled as the game's will be: the managers on their objects, the factory handed them.
class PuzzleFactoryManagerTest : public KeyloomTests::GameStateTest {
protected:
    std::vector<std::string> sceneLog;  // before the scene, which may log while it is torn down
    Engine::Scene scene{[this](Engine::LogSeverity, const std::string& line) { sceneLog.push_back(line); }};
    Engine::SceneObject& managers = scene.CreateObject("Managers");
    // The first list supplies answers, the second decides which guesses count. A puzzle's answer
    // is therefore crane, while mound is accepted as a guess but does not solve it.
    Keyloom::Words::WordsDatabase& words = scene.CreateObject("Words").AddComponent<Keyloom::Words::WordsDatabase>(
        List({"crane"}), List({"crane", "mound"}));
    Keyloom::Config::RemoteConfigManager& config =
        scene.CreateObject("Config").AddComponent<Keyloom::Config::RemoteConfigManager>();
    Keyloom::Collection::CollectionManager& collection =
        scene.CreateObject("Collection").AddComponent<Keyloom::Collection::CollectionManager>();
    PuzzleFactoryManager& factory = managers.AddComponent<PuzzleFactoryManager>();

    // Stores pointers to components that live in the scene. The fixture does not call it itself,
    // so a test can leave one collaborator out.
    void WireAll()
    {
        factory.dictionary = &words;
        factory.wordSource = &words;
        factory.configuration = &config;
        factory.collections = &collection;
        collection.SetCollectibleConfiguration(&config);
    }
};

TEST_F(PuzzleFactoryManagerTest, BuildsTheFactoryFromItsCollaboratorsWhenStarted)
{
    WireAll();
    EXPECT_THROW(factory.CreatePuzzle(), std::logic_error) << "no factory before the manager has started";

    scene.RunFrame(0.1);
    ASSERT_TRUE(factory.HasFactory());
    EXPECT_TRUE(sceneLog.empty());

    Keyloom::Puzzle::IPuzzleFactory& asked = factory;
    Keyloom::Puzzle::Puzzle puzzle = asked.CreatePuzzle();
    EXPECT_EQ(puzzle.Solution(), "crane");
    EXPECT_EQ(puzzle.MaxTries(), config.MaxTries()) << "the budget comes from the configuration";
    EXPECT_EQ(puzzle.Status(), Keyloom::Puzzle::PuzzleStatus::InProgress);
    // The judge asks the word database: a word outside the validation list costs no try.
    EXPECT_FALSE(puzzle.SubmitSolution("zzzzz").IsValid());
    // A listed word that is not the answer costs a try, so the count of 1 comes from this guess
    // alone.
    EXPECT_TRUE(puzzle.SubmitSolution("mound").IsValid());
    EXPECT_EQ(puzzle.Tries(), 1);
}

TEST_F(PuzzleFactoryManagerTest, ANewBudgetTakesEffectWithTheNextPuzzle)
{
    WireAll();
    scene.RunFrame(0.1);
    const auto first = factory.CreatePuzzle();
    // Changed between two puzzles of one factory: the first keeps the default it was made with,
    // the second gets 3, so the budget is read at creation and not at the manager's start.
    config.maxTries.SetValue(3);
    const auto second = factory.CreatePuzzle();
    EXPECT_EQ(first.MaxTries(), Keyloom::Config::RemoteConfigDefaults().maxTries);
    EXPECT_EQ(second.MaxTries(), 3);
}

TEST_F(PuzzleFactoryManagerTest, AnUnwiredCollaboratorFailsTheStartAndNamesIt)
{
    factory.dictionary = &words;
    factory.wordSource = &words;
    factory.configuration = &config;  // no collections
    // The failed start does not throw out of RunFrame. It ends up as a log line, and the manager
    // goes on refusing to create puzzles as it does before its start.
    scene.RunFrame(0.1);
    EXPECT_FALSE(factory.HasFactory());
    ASSERT_EQ(sceneLog.size(), 1u);
    EXPECT_NE(sceneLog[0].find("the collections is not set"), std::string::npos) << sceneLog[0];
    EXPECT_THROW(factory.CreatePuzzle(), std::logic_error);
}

// Each manager owns its factory: one going takes nothing from another.
TEST_F(PuzzleFactoryManagerTest, EachManagerKeepsItsOwnFactory)
{
    WireAll();
    PuzzleFactoryManager& other = scene.CreateObject("Other").AddComponent<PuzzleFactoryManager>();
    other.dictionary = &words;
    other.wordSource = &words;
    other.configuration = &config;
    other.collections = &collection;
    scene.RunFrame(0.1);
    ASSERT_TRUE(factory.HasFactory());
    ASSERT_TRUE(other.HasFactory());
    scene.Destroy(factory);
    scene.RunFrame(0.1);
    EXPECT_TRUE(other.HasFactory());
    EXPECT_EQ(other.CreatePuzzle().Solution(), "crane");
}

}  // namespace
