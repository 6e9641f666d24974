// The frame loop's end: a quit asked for by the game itself (a typed command) ends the run the way
// closing the window does, after the frame under way.

#include "engine/App/Application.h"
#include "engine/Core/Component.h"
#include "engine/Core/Scene.h"
#include "engine/backend/headless/HeadlessBackend.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

class Counter : public Engine::Component {
public:
    std::function<void(int)> onFrame;
    int frames = 0;

protected:
    void OnUpdate(float) override
    {
        ++frames;
        if (onFrame)
            onFrame(frames);
    }
};

TEST(ApplicationTest, QuitDuringAFrameLetsItFinishAndRunsNoMore)
{
    Engine::Scene scene;
    auto& object = scene.CreateObject("Loop");
    Counter& asking = object.AddComponent<Counter>();
    Counter& after = object.AddComponent<Counter>();
    Engine::Application application(std::make_unique<Engine::HeadlessBackend>(), scene);
    asking.onFrame = [&](int frame) {
        if (frame == 3)
            application.Quit();
    };

    EXPECT_EQ(application.Run(100), 3u);
    EXPECT_EQ(after.frames, 3) << "the rest of the frame that asked still ran";
    EXPECT_TRUE(application.HasQuit());
    EXPECT_FALSE(application.Step());
    EXPECT_EQ(asking.frames, 3);
}

}  // namespace
