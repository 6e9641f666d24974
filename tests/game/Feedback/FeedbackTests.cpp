// Ratings of finished puzzles: one rating per ended game, the newest game wins, an abandoned game
// is rated as InProgress, nothing is sent twice, and the panel offers a rating only with a game
// pending.

#include <gtest/gtest.h>

#include "game/Collection/GameStateTestSupport.h"
#include "game/Common/UI/ShellTestScene.h"
#include "game/Feedback/FeedbackManager.h"
#include "game/Feedback/PuzzleFeedbackPanelUI.h"
#include "game/Feedback/FeedbackEvent.h"
#include "game/PlayFab/PlayFabManager.h"
#include "game/Session/GameSession.h"

namespace {

using Keyloom::Feedback::Feedback;
using Keyloom::Feedback::FeedbackManager;
using Keyloom::Puzzle::PuzzleStatus;
using KeyloomTests::GameEnd;

TEST(FeedbackEventTest, TheBodyCarriesNamesInOrder)
{
    // Comparing the dumped text pins the key order as well as the values. The order is not
    // alphabetical, so a JSON object that sorts its keys would fail here. Status and rating must
    // go out as names, not numbers.
    const auto body = Keyloom::Feedback::FeedbackEvent::Body("crane", PuzzleStatus::Solved, Feedback::Negative);
    EXPECT_EQ(body.dump(), R"({"PuzzleSolution":"crane","PuzzleStatus":"Solved","PuzzleFeedback":"Negative"})");
}

class FeedbackTest : public KeyloomTests::ShellFixture {
protected:
    Keyloom::Session::GameSession& session = managers.AddComponent<Keyloom::Session::GameSession>();
    FeedbackManager& manager = managers.AddComponent<FeedbackManager>();
    Keyloom::PlayFab::PlayFabManager& playFab = managers.AddComponent<Keyloom::PlayFab::PlayFabManager>();

    FeedbackTest()
    {
        // Both pointers are set before the fixture runs a frame, so the manager finds its session
        // and back-end in place.
        manager.session = &session;
        manager.playFab = &playFab;
        Frames(1);
    }
    void End(GameEnd end)
    {
        // A lost game uses all six tries, the others one. The event is raised directly, with no
        // game program running.
        auto puzzle = KeyloomTests::PlayedPuzzle(end, 6, end == GameEnd::Lost ? 6 : 1, nullptr);
        session.Ended.Raise(puzzle);
    }
};

TEST_F(FeedbackTest, EveryOutcomeCanBeRatedOnceAndTheNewestGameWins)
{
    EXPECT_FALSE(manager.CanSendFeedback());
    End(GameEnd::Won);
    End(GameEnd::Abandoned);
    ASSERT_TRUE(manager.CanSendFeedback());
    EXPECT_EQ(manager.LastPuzzle()->status, PuzzleStatus::InProgress) << "the second game replaced the unrated first";
    manager.SendFeedback(Feedback::Positive);
    EXPECT_FALSE(manager.CanSendFeedback()) << "cleared before the back-end answers";
    EXPECT_TRUE(debugLog.Contains("Player event 'player_sent_feedback' not sent"));
    // The player event's line is logged during the call, the failed feedback is reported only
    // after these frames. The pending game is already cleared by then, so a failed rating is not
    // offered again.
    Frames(2);
    EXPECT_TRUE(debugLog.Contains("Failed to send feedback: "));

    // Emptied so that the checks below see only what the second call logs.
    debugLog.lines.clear();
    manager.SendFeedback(Feedback::Negative);
    EXPECT_TRUE(debugLog.Contains("No puzzle to send feedback for!"));
    EXPECT_FALSE(debugLog.Contains("player_sent_feedback")) << "nothing is sent twice";
}

class FeedbackPanelTest : public FeedbackTest {
protected:
    Engine::SceneObject& panelObject = scene.CreateObject("FeedbackPanel");
    Keyloom::Feedback::PuzzleFeedbackPanelUI& panel = panelObject.AddComponent<Keyloom::Feedback::PuzzleFeedbackPanelUI>();
    Engine::Button& positive = MakeButton("PositiveButton", &panelObject);
    Engine::Button& neutral = MakeButton("NeutralButton", &panelObject);
    Engine::Button& negative = MakeButton("NegativeButton", &panelObject);

    FeedbackPanelTest()
    {
        panelObject.Layout() = Engine::RectLayout::At({0.5f, 1}, {1000, 270});
        panel.positiveButton = &positive;
        panel.neutralButton = &neutral;
        panel.negativeButton = &negative;
        panel.ratings = &manager;
        // Created once, so that later activations enable it at once, as the summary's do.
        Frames(1);
        // Left inactive so that each test chooses when the panel opens relative to the end of a
        // game.
        panelObject.SetActive(false);
    }
};

TEST_F(FeedbackPanelTest, ARatingSlidesThePanelAwayAndItStaysAwayUntilTheNextGame)
{
    End(GameEnd::Won);
    panelObject.SetActive(true);
    // Long enough for the slide to finish, so the position can be compared with its resting value:
    // 0 when shown, and 270, as in the layout above, when away.
    RunSeconds(0.5);
    ASSERT_TRUE(panel.IsShown());
    EXPECT_FLOAT_EQ(panelObject.Layout().anchoredPosition.y, 0.f);
    positive.OnClick();
    EXPECT_FALSE(positive.interactable) << "no second rating from this showing";
    RunSeconds(0.5);
    EXPECT_FLOAT_EQ(panelObject.Layout().anchoredPosition.y, 270.f) << "below its place";

    // Closing and reopening stands for a later showing. The rating given above left no game
    // pending, so the panel stays away.
    panelObject.SetActive(false);
    panelObject.SetActive(true);
    RunSeconds(0.5);
    EXPECT_FALSE(panel.IsShown()) << "nothing pending";
}

TEST_F(FeedbackPanelTest, APanelOpenedJustBeforeTheGameEndedRatesThatGame)
{
    // After a loss the summary opens before the game-ended event; the panel waits a frame.
    End(GameEnd::Won);
    // Rates the won game, so the panel opens with nothing pending. The lost game then ends before
    // a frame has run; a panel that decided on activation would stay hidden.
    manager.SendFeedback(Feedback::Neutral);
    panelObject.SetActive(true);
    End(GameEnd::Lost);
    RunSeconds(0.5);
    ASSERT_TRUE(panel.IsShown());
    EXPECT_EQ(manager.LastPuzzle()->status, PuzzleStatus::MaxTriesReached);
}

}  // namespace
