#pragma once
// The fixture of the component tests: a scene that runs whole frames of 0.125 s of game time, a
// platform that records the lines it is asked to log and the addresses it is asked to open (its
// name is set per test), and helpers for keys and touches as the backend reports them.

#include "engine/Core/Scene.h"
#include "engine/Core/Services.h"
#include "engine/Input/Input.h"
#include "engine/Platform/Platform.h"
#include "support/FakePlatform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace Ostrel::Utils::Tests {

// Web pages open; the platform's name is set per test.
class ComponentPlatform final : public Engine::Testing::FakePlatform {
public:
    ComponentPlatform()
    {
        platformName = "linux";
        opens = Opens::WebPages;
    }
};

class ComponentScene : public ::testing::Test {
protected:
    static constexpr double FrameSeconds = 0.125;  // exact in binary, so game time adds up without drift

    ~ComponentScene() override { scene.Clear(); }

    void Frames(int count = 1)
    {
        for (int i = 0; i < count; ++i)
            scene.RunFrame(FrameSeconds);
    }

    void Queue(Engine::InputEvent::Kind kind, Engine::KeyCode key)
    {
        scene.GetInput().Queue({kind, {}, 0, key});
    }
    void KeyDown(Engine::KeyCode key) { Queue(Engine::InputEvent::Kind::KeyDown, key); }
    void KeyUp(Engine::KeyCode key) { Queue(Engine::InputEvent::Kind::KeyUp, key); }
    // A press and release at one canvas point, dispatched with the next frame.
    void Touch(Engine::Vec2 at)
    {
        scene.GetInput().Queue({Engine::InputEvent::Kind::TouchDown, at});
        scene.GetInput().Queue({Engine::InputEvent::Kind::TouchUp, at});
    }

    // Lines of the platform log, errors included, that contain `text`.
    std::size_t Logged(std::string_view text) const
    {
        return static_cast<std::size_t>(std::count_if(platform.lines.begin(), platform.lines.end(), [&](const auto& kept) {
            return kept.line.find(text) != std::string::npos;
        }));
    }

    ComponentPlatform platform;
    Engine::ScopedServices services{nullptr, &platform};
    std::vector<std::string> sceneErrors;
    Engine::Scene scene{[this](Engine::LogSeverity, const std::string& line) { sceneErrors.push_back(line); }};
};

}  // namespace Ostrel::Utils::Tests
