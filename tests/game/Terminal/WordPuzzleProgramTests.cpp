// Starting and abandoning games of the session around the word puzzle program: which program switches end
// the session's game, and a factory that cannot make a puzzle. Whole games are played through
// the headless driver in the app tests; these are the cases a script cannot set up.

#include "game/Collection/CollectionManager.h"
#include "game/Shell/UIManager.h"
#include "game/Common/UI/UIPanel.h"
#include "game/Config/RemoteConfigManager.h"
#include "game/Puzzle/PuzzleFactoryManager.h"
#include "game/Session/GameSession.h"
#include "game/Terminal/Programs/WordPuzzleProgram/WordPuzzleProgram.h"
#include "game/Words/WordsDatabase.h"

#include "game/Collection/GameStateTestSupport.h"
#include "game/Terminal/TerminalTestScene.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Keyloom::Puzzle::PuzzleStatus;
using Keyloom::Terminal::InputKey;
using Keyloom::Terminal::Programs::TerminalProgram;
using Keyloom::Terminal::Programs::WordPuzzleProgram;

std::shared_ptr<const Keyloom::Words::WordListAsset> List(std::vector<std::string> words)
{
    return std::make_shared<const Keyloom::Words::WordListAsset>(words);
}

// Installed before the scene exists and removed after it is gone, so that no component ever
// meets a missing store.
struct Preferences {
    KeyloomTests::QuietPlatform platform;
    Engine::MemoryPreferenceStore store;
    KeyloomTests::InstalledStore installed{store, &platform};
};

struct EndedGame {
    std::string solution;
    PuzzleStatus status;
};

class WordPuzzleProgramTest : private Preferences, public KeyloomTests::TerminalFixture {
protected:
    enum class Words { Wired, Missing };

    Engine::SceneObject& managers = scene.CreateObject("Managers");
    Keyloom::Shell::UIManager& ui = managers.AddComponent<Keyloom::Shell::UIManager>();
    Keyloom::Session::GameSession& session = managers.AddComponent<Keyloom::Session::GameSession>();
    std::vector<EndedGame> ended;
    Engine::Subscription endedSubscription = session.Ended.SubscribeScoped(
        [this](const Keyloom::Puzzle::Puzzle& puzzle) { ended.push_back({puzzle.Solution(), puzzle.Status()}); });

    WordPuzzleProgramTest()
    {
        ui.terminal = &terminal;
        WordPuzzleProgram::Stage(terminal, session, Exits());
    }

    WordPuzzleProgram::Exits Exits()
    {
        return {[this](const Keyloom::Puzzle::Puzzle& puzzle) { ui.ShowSummary(puzzle); }, [this] { ui.ShowMenu(); }};
    }

    // The puzzle factory as the scene assembles it; without the word database its start fails
    // (the scene logs why) and every puzzle asked for throws.
    void AddPuzzleFactory(Words words)
    {
        auto& object = scene.CreateObject("Puzzles");
        Keyloom::Words::WordsDatabase* dictionary = nullptr;
        if (words == Words::Wired)
            dictionary = &object.AddComponent<Keyloom::Words::WordsDatabase>(List({"crane"}), List({"crane", "slate"}));
        auto& config = object.AddComponent<Keyloom::Config::RemoteConfigManager>();
        auto& collection = object.AddComponent<Keyloom::Collection::CollectionManager>();
        collection.SetCollectibleConfiguration(&config);
        auto& factory = object.AddComponent<Keyloom::Puzzle::PuzzleFactoryManager>();
        factory.dictionary = dictionary;
        factory.wordSource = dictionary;
        factory.configuration = &config;
        factory.collections = &collection;
        session.factory = &factory;
        Frames(1);
    }

    const WordPuzzleProgram* RunningGame() const
    {
        return dynamic_cast<const WordPuzzleProgram*>(terminal.CurrentProgram());
    }

    void Press(const std::string& letters)
    {
        for (char c : letters)
            terminal.OnKeyPress(static_cast<InputKey>(c));
    }
};

// ---- Which switches end a game ------------------------------------------------------------------

struct SwitchCase {
    const char* name;
    bool gameRunning;
    void (Keyloom::Session::GameSession::*action)();
    std::vector<PuzzleStatus> events;
};

void PrintTo(const SwitchCase& c, std::ostream* os) { *os << c.name; }

class ProgramSwitchTest : public WordPuzzleProgramTest, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(ProgramSwitchTest, RaisesTheGameEndedEventOnlyWhenAGameIsReplaced)
{
    const SwitchCase& c = GetParam();
    AddPuzzleFactory(Words::Wired);
    if (c.gameRunning) {
        session.StartNew();
        Press("sl");
        ASSERT_NE(RunningGame(), nullptr);
        ASSERT_TRUE(ended.empty());
    }
    const TerminalProgram* before = terminal.CurrentProgram();
    const std::string panel = ui.CurrentPanel();

    (session.*c.action)();

    ASSERT_EQ(ended.size(), c.events.size());
    for (std::size_t i = 0; i < ended.size(); ++i) {
        EXPECT_EQ(ended[i].status, c.events[i]);
        EXPECT_EQ(ended[i].solution, "crane");
    }
    EXPECT_NE(terminal.CurrentProgram(), before) << "a fresh program every time";
    if (!c.gameRunning) {
        EXPECT_EQ(ui.CurrentPanel(), panel) << "nothing is shown when no game ends";
    }
    // The switch took effect even when nothing was raised.
    Frames(1);
    EXPECT_EQ(ended.size(), c.events.size()) << "no event later either";
}

INSTANTIATE_TEST_SUITE_P(
    StartAndAbort, ProgramSwitchTest,
    ::testing::Values(SwitchCase{"StartGameOverTheDefaultProgram", false, &Keyloom::Session::GameSession::StartNew, {}},
                      SwitchCase{"AbortWithNoGame", false, &Keyloom::Session::GameSession::Abort, {}},
                      SwitchCase{"AbortDuringPlay", true, &Keyloom::Session::GameSession::Abort, {PuzzleStatus::InProgress}},
                      SwitchCase{"StartGameDuringPlay", true, &Keyloom::Session::GameSession::StartNew, {PuzzleStatus::InProgress}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WordPuzzleProgramTest, StartGameOverTheDefaultProgramStartsTheNewGame)
{
    AddPuzzleFactory(Words::Wired);
    session.StartNew();
    const WordPuzzleProgram* program = RunningGame();
    ASSERT_NE(program, nullptr);
    EXPECT_EQ(program->Puzzle().Solution(), "crane");
    EXPECT_EQ(program->Puzzle().Tries(), 0);
    EXPECT_EQ(Output(), "Password:\n_____\n\nTries: 6\n\n");
    EXPECT_TRUE(debugLog.Contains("Word: crane"));
}

// A puzzle that came without any tries is over before a guess, so no closing step brings a
// summary; abandoning it must still lead back to the menu.
TEST_F(WordPuzzleProgramTest, AbandoningAPuzzleWithoutTriesBringsTheMenuBack)
{
    auto& menu = scene.CreateObject("MenuPanel").AddComponent<Keyloom::Common::UI::UIPanel>();
    ui.menuPanel = &menu;
    Frames(1);
    terminal.SetProgram(std::make_unique<WordPuzzleProgram>(
        terminal, session, std::make_shared<Keyloom::Puzzle::Puzzle>("slate", 0, KeyloomTests::AcceptingJudge(), nullptr),
        Exits()));
    ASSERT_NE(ui.CurrentPanel(), "MenuPanel");
    session.Abort();
    EXPECT_EQ(ui.CurrentPanel(), "MenuPanel");
    ASSERT_EQ(ended.size(), 1u);
}

// ---- When a finished game is recorded ----------------------------------------------------------

// The record must not wait for the closing text: a window closed during it lost the game.
TEST_F(WordPuzzleProgramTest, AFinishedGameIsRecordedInTheFrameItEndsAndOnlyOnce)
{
    AddPuzzleFactory(Words::Wired);
    for (const bool abortDuringTheClosingText : {false, true}) {
        SCOPED_TRACE(abortDuringTheClosingText ? "aborted during the closing text" : "handed back after it");
        session.StartNew();
        ended.clear();
        Press("crane");
        terminal.OnKeyPress(InputKey::Return);
        ASSERT_EQ(ended.size(), 1u) << "recorded with the winning guess";
        EXPECT_EQ(ended[0].status, PuzzleStatus::Solved);
        EXPECT_NE(RunningGame(), nullptr) << "the closing text still runs in the game's program";

        if (abortDuringTheClosingText) {
            Frames(5);
            session.Abort();
        }
        RunUntil([&] { return RunningGame() == nullptr && !terminal.Output().IsPrinting(); });
        RunSeconds(1.5);
        EXPECT_EQ(RunningGame(), nullptr) << "handed back to the default program";
        EXPECT_EQ(ended.size(), 1u) << "not recorded a second time";
    }
}

// ---- A factory that cannot make a puzzle --------------------------------------------------------

TEST_F(WordPuzzleProgramTest, AFactoryErrorReachesTheCallerAndLeavesTheRunningProgramInPlace)
{
    AddPuzzleFactory(Words::Missing);
    ASSERT_FALSE(sceneLog.empty()) << "the failed start of the factory was logged";

    const TerminalProgram* idle = terminal.CurrentProgram();
    EXPECT_THROW(session.StartNew(), std::logic_error);
    EXPECT_EQ(terminal.CurrentProgram(), idle);

    session.Start(std::make_shared<Keyloom::Puzzle::Puzzle>("slate", 6, KeyloomTests::AcceptingJudge(), nullptr));
    Press("cra");
    const TerminalProgram* playing = terminal.CurrentProgram();
    const std::string output = Output();
    EXPECT_THROW(session.StartNew(), std::logic_error);
    EXPECT_EQ(terminal.CurrentProgram(), playing);
    EXPECT_EQ(Output(), output);
    EXPECT_TRUE(ended.empty()) << "the game in play was not ended";

    // It plays on from where it was.
    Press("ne");
    terminal.OnKeyPress(InputKey::Return);
    ASSERT_NE(RunningGame(), nullptr);
    EXPECT_EQ(RunningGame()->Puzzle().Tries(), 1);
}

}  // namespace
