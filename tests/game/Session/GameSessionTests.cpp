// The game session on a stage of the test's own: the order of its events over a game's life,
// a game ended once whichever way it ends, and the refusals of a session without a game or a stage.

#include "game/Collection/GameStateTestSupport.h"

#include "engine/Core/Scene.h"
#include "game/Puzzle/PuzzleStatusNames.h"
#include "game/Session/GameSession.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Keyloom::Puzzle::Puzzle;
using Keyloom::Puzzle::Validation::ValidationResult;
using Keyloom::Session::GameSession;

// The fixture plays the stage itself: present and dismiss call straight back into the session, so
// a whole game runs inside the test's calls without a frame being run.
class GameSessionTest : public KeyloomTests::GameStateTest {
protected:
    // Declared before the session because members are initialised in order and the session is a
    // component made in this scene. The log callback drops its messages.
    Engine::Scene scene{[](Engine::LogSeverity, const std::string&) {}};
    GameSession& session = scene.CreateObject("Session").AddComponent<GameSession>();
    // What the listeners heard, one word each: "started", "judged", "progressed", "ended:<status>".
    std::vector<std::string> heard;
    // Declared after the list and the scene, so the subscriptions are destroyed before either of
    // them.
    std::vector<Engine::Subscription> subscriptions;
    // The stage shows a game at once, as the terminal's program does.
    std::shared_ptr<Puzzle> shown;
    // Counts every dismissal, including one with no game on show.
    int dismissed = 0;

    GameSessionTest()
    {
        subscriptions.push_back(session.Started.SubscribeScoped([this](const Puzzle&) { heard.push_back("started"); }));
        // Judged is raised for refused guesses as well, and only the result tells them apart.
        subscriptions.push_back(session.Judged.SubscribeScoped([this](const Puzzle&, const ValidationResult& result) {
            heard.push_back(result.IsValid() ? "judged" : "refused");
        }));
        subscriptions.push_back(session.Progressed.SubscribeScoped([this](const Puzzle&) { heard.push_back("progressed"); }));
        // The status is read at the moment of the event: a game that was left still says
        // InProgress, while a played-out one says Solved or MaxTriesReached.
        subscriptions.push_back(session.Ended.SubscribeScoped([this](const Puzzle& puzzle) {
            heard.push_back("ended:" + std::string(*Ostrel::Utils::EnumToName(puzzle.Status())));
        }));
        // The copy in shown must be taken before the pointer is moved into Begin. As Begin is
        // called at once, the opening events have been heard by the time Start returns.
        session.present = [this](std::shared_ptr<Puzzle> puzzle) {
            shown = puzzle;
            session.Begin(std::move(puzzle));
        };
        // Finish takes a reference, so shown is let go only afterwards. The check lets Abort work
        // with nothing on show.
        session.dismiss = [this] {
            ++dismissed;
            if (shown)
                session.Finish(*shown);
            shown.reset();
        };
    }

    static std::shared_ptr<Puzzle> NewPuzzle(int maxTries = 2)
    {
        return std::make_shared<Puzzle>("crane", maxTries, KeyloomTests::AcceptingJudge(), nullptr);
    }
};

TEST_F(GameSessionTest, EachWayAGameEndsIsToldOnceAfterItsGuesses)
{
    // abort chooses the way out: true leaves through Abort, where the stage's dismiss calls
    // Finish, and false calls Finish directly.
    struct Case {
        const char* name;
        std::vector<std::string> guesses;
        bool abort;
        std::vector<std::string> expected;
    };
    // Starting gives started and progressed. A valid guess gives judged, then progressed, except
    // the one that ends the game, which is followed only by ended. The refused cr gives no
    // progress and costs no try: slate and crane still fit in the two tries. Leaving a won game
    // reports Solved once, not a second end.
    const std::vector<Case> cases = {
        {"won", {"cr", "slate", "crane"}, false,
         {"started", "progressed", "refused", "judged", "progressed", "judged", "ended:Solved"}},
        {"lost", {"slate", "slate"}, false, {"started", "progressed", "judged", "progressed", "judged", "ended:MaxTriesReached"}},
        {"aborted", {"slate"}, true, {"started", "progressed", "judged", "progressed", "ended:InProgress"}},
        {"won, then left", {"crane"}, true, {"started", "progressed", "judged", "ended:Solved"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        heard.clear();
        // The same session serves all rows, so each row must leave no running game; otherwise the
        // next row's events would open with an end.
        session.Start(NewPuzzle());
        for (const std::string& guess : c.guesses)
            session.Judge(guess);
        if (c.abort)
            session.Abort();
        else
            session.Finish(*shown);
        EXPECT_EQ(heard, c.expected);
        EXPECT_EQ(session.Running(), nullptr);
    }
}

TEST_F(GameSessionTest, AGameStartedOverARunningOneEndsThatOneFirst)
{
    session.Start(NewPuzzle());
    // Kept only for comparing addresses. The second puzzle is built while shown still holds the
    // first, so the two cannot share an address.
    const Puzzle* first = session.Running();
    session.Judge("slate");
    heard.clear();
    session.Start(NewPuzzle());
    EXPECT_EQ(heard, (std::vector<std::string>{"ended:InProgress", "started", "progressed"}));
    EXPECT_NE(session.Running(), first);

    // The stage leaving the first game late changes nothing.
    heard.clear();
    // Same password as the running game but another object, so it is identity that decides whether
    // Finish applies.
    const Puzzle stale("crane", 6, KeyloomTests::AcceptingJudge(), nullptr);
    session.Finish(stale);
    EXPECT_TRUE(heard.empty());
    EXPECT_NE(session.Running(), nullptr);
}

TEST_F(GameSessionTest, AGameTakenUpAgainStartsWithItsGuessesAndADeclinedOneEndsUnplayed)
{
    // This guess goes to the puzzle before the session knows it, so no judged event is heard, yet
    // the session's game starts with one try used.
    auto kept = NewPuzzle(6);
    kept->SubmitSolution("slate");
    session.Start(kept);
    EXPECT_EQ(heard, (std::vector<std::string>{"started", "progressed"}));
    EXPECT_EQ(session.Running()->Tries(), 1);

    heard.clear();
    const auto declined = KeyloomTests::PlayedPuzzle(KeyloomTests::GameEnd::Abandoned, 6, 2);
    // Abandon reports the end of a puzzle that was never started here and leaves the running one
    // in place.
    session.Abandon(declined);
    EXPECT_EQ(heard, (std::vector<std::string>{"ended:InProgress"}));
    EXPECT_EQ(session.Running(), kept.get()) << "the running game is not the one declined";
}

TEST_F(GameSessionTest, RefusesAGuessWithoutAGameAndAGameWithoutAStage)
{
    EXPECT_THROW(session.Judge("crane"), std::logic_error);
    session.Abort();
    EXPECT_EQ(dismissed, 1) << "the stage is cleared even with no game";

    session.Start(NewPuzzle());
    // The winning guess ends the puzzle, but Finish has not been called, so the session still has
    // a game and the next refusal comes from the puzzle.
    session.Judge("crane");
    EXPECT_THROW(session.Judge("crane"), std::exception) << "the puzzle refuses a guess after its end";

    // Without a stage to show the game, Start must refuse with a logic_error instead of calling an
    // empty function.
    session.present = nullptr;
    EXPECT_THROW(session.Start(NewPuzzle()), std::logic_error);
}

}  // namespace
