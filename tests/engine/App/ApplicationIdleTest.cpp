#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "engine/App/Application.h"
#include "engine/App/Backend.h"
#include "engine/Core/Scene.h"
#include "engine/Tasks/Task.h"

namespace {

// A backend on a hand-moved clock that notes how long the loop said it could sleep.
class RecordingBackend final : public Engine::Backend {
public:
    explicit RecordingBackend(double& idleSeconds) : _idleSeconds(idleSeconds) {}
    std::string_view Name() const override { return "recording"; }
    void Initialise(const Engine::BackendConfig&) override {}
    void Shutdown() override {}
    double Now() const override { return _now; }
    bool PollEvents(Engine::Input&) override { return true; }
    void WaitForNextFrame(double frameSeconds, double idleSeconds) override
    {
        _idleSeconds = idleSeconds;
        _now += frameSeconds;
    }

private:
    double& _idleSeconds;
    double _now = 0;
};

class Asker : public Engine::Component {
public:
    double gameSeconds = -1;
    void OnUpdate(float) override
    {
        if (gameSeconds >= 0)
            GetScene().RequestFrameAfter(gameSeconds);
    }
};

class ApplicationIdleTest : public ::testing::Test {
protected:
    double idle = -1;
    Engine::Scene scene{[](Engine::LogSeverity, const std::string&) {}};
    Asker& asker = scene.CreateObject("asker").AddComponent<Asker>();
    Engine::Application app{std::make_unique<RecordingBackend>(idle), scene, Engine::BackendConfig{}};

    double IdleAfterAFrame()
    {
        app.Step();
        return idle;
    }
};

TEST_F(ApplicationIdleTest, SleepsUntilInputWhenNothingIsDue)
{
    EXPECT_EQ(IdleAfterAFrame(), std::numeric_limits<double>::infinity());
}

// A blinking cursor asks for its next change on game time: the sleep follows the time scale, and
// frozen time asks for nothing.
TEST_F(ApplicationIdleTest, SleepsUntilTheFrameAComponentAskedFor)
{
    struct Case {
        double timeScale, askGameSeconds, expected;
    };
    const Case cases[] = {{1, 0.25, 0.25}, {2, 0.25, 0.125}, {0.5, 0.25, 0.5}, {1, 0, 0},
                          {0, 0.25, std::numeric_limits<double>::infinity()}};
    for (const Case& c : cases) {
        scene.GetClock().SetTimeScale(static_cast<float>(c.timeScale));
        asker.gameSeconds = c.askGameSeconds;
        const double slept = IdleAfterAFrame();
        if (std::isinf(c.expected))
            EXPECT_EQ(slept, c.expected) << "time scale " << c.timeScale;
        else
            EXPECT_NEAR(slept, c.expected, 1e-9) << "time scale " << c.timeScale;
    }
    // Requests last one frame: once the component stops asking, nothing is due.
    scene.GetClock().SetTimeScale(1);
    asker.gameSeconds = -1;
    EXPECT_EQ(IdleAfterAFrame(), std::numeric_limits<double>::infinity());
}

TEST_F(ApplicationIdleTest, ADueTaskOrAConditionThatCameTrueWakesTheLoop)
{
    auto waitHalfASecond = [&]() -> Engine::Task { co_await Engine::WaitSeconds{0.5f}; };
    asker.StartTask(waitHalfASecond());
    EXPECT_NEAR(IdleAfterAFrame(), 0.5, 0.02);

    // The condition comes true in the frame after its task looked (a delayed action queues typing
    // for the keyboard writer): the task must run next frame, not once something else wakes the loop.
    bool ready = false;
    bool resumed = false;
    auto waitForReady = [&]() -> Engine::Task {
        co_await Engine::WaitUntil{[&] { return ready; }};
        resumed = true;
    };
    auto makeReady = [&]() -> Engine::Task {
        co_await Engine::WaitFrame{};
        ready = true;
    };
    asker.StartTask(waitForReady());
    asker.StartTask(makeReady());
    EXPECT_EQ(IdleAfterAFrame(), 0);
    EXPECT_FALSE(resumed);
    app.Step();
    EXPECT_TRUE(resumed);
}

// The program ends after a counted run (`--frames N`): waiting out its last frame would only
// delay the exit. Every frame before the last still waits for its turn.
TEST_F(ApplicationIdleTest, ACountedRunCanEndWithoutWaitingOutItsLastFrame)
{
    const double frame = 1.0 / scene.GetClock().TargetFrameRate();
    const struct {
        bool waitAfterLast;
        double framesWaited;
    } cases[] = {{true, 3}, {false, 2}};
    for (const auto& c : cases) {
        const double before = app.GetBackend().Now();
        EXPECT_EQ(app.Run(3, c.waitAfterLast), 3u);
        EXPECT_NEAR(app.GetBackend().Now() - before, c.framesWaited * frame, 1e-9) << "waitAfterLast " << c.waitAfterLast;
    }
}

}  // namespace
