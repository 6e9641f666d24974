#pragma once
// A small scene with one terminal and its four parts wired as assembly wires them, a silent sound
// device that records what would have sounded, and capture of both logs (the scene's and
// DebugX's), for the tests of the terminal and of the keyboard that types into it.

#include "engine/Audio/AudioDevice.h"
#include "engine/Audio/AudioSource.h"
#include "engine/Core/Scene.h"
#include "engine/UI/Image.h"
#include "engine/UI/Label.h"
#include "game/Terminal/Terminal.h"
#include "game/Terminal/TerminalAudio.h"
#include "game/Terminal/TerminalInput.h"
#include "game/Terminal/TerminalOutput.h"
#include "game/Terminal/TerminalPopup.h"
#include "utils/Runtime/DebugX.h"
#include "utils/Runtime/ILoggerCallbacks.h"
#include "support/LogRecorder.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace KeyloomTests {

using DebugXCapture = LogRecorder;

// Steps scaled game time; 10 ms frames keep the typewriter's 50 ms pauses on frame boundaries
// well apart from each other.
constexpr double FrameSeconds = 0.01;

class SceneFixture : public ::testing::Test {
protected:
    DebugXCapture debugLog;
    std::vector<std::string> sceneLog;
    Engine::Scene scene{[this](Engine::LogSeverity, const std::string& line) { sceneLog.push_back(line); }};
    Engine::SilentAudioDevice audio;

    SceneFixture() { scene.SetAudioDevice(&audio); }
    ~SceneFixture() override { scene.SetAudioDevice(nullptr); }

    void Frames(int n, double dt = FrameSeconds)
    {
        for (int i = 0; i < n; ++i)
            scene.RunFrame(dt);
    }
    // Runs frames until `done` holds and returns the game time it took; fails instead of hanging.
    double RunUntil(const std::function<bool()>& done, int maxFrames = 5000)
    {
        const double start = scene.GetClock().GameTime();
        for (int i = 0; i < maxFrames && !done(); ++i)
            scene.RunFrame(FrameSeconds);
        EXPECT_TRUE(done()) << "watchdog: never got there";
        return scene.GetClock().GameTime() - start;
    }
    void RunSeconds(double seconds)
    {
        const double end = scene.GetClock().GameTime() + seconds - FrameSeconds / 2;
        while (scene.GetClock().GameTime() < end)
            scene.RunFrame(FrameSeconds);
    }
    bool SceneLogContains(std::string_view part) const
    {
        for (const auto& line : sceneLog)
            if (line.find(part) != std::string::npos)
                return true;
        return false;
    }
};

// A terminal with its input line, output, popup and sounds, started.
class TerminalFixture : public SceneFixture {
protected:
    Engine::SceneObject& root = scene.CreateObject("Terminal");
    Keyloom::Terminal::Terminal& terminal = root.AddComponent<Keyloom::Terminal::Terminal>();

    Engine::SceneObject& inputObject = scene.CreateObject("Input", &root);
    Engine::Label& inputLabel = inputObject.AddComponent<Engine::Label>();
    Keyloom::Terminal::TerminalInput& input = inputObject.AddComponent<Keyloom::Terminal::TerminalInput>();

    Engine::SceneObject& outputObject = scene.CreateObject("Output", &root);
    Engine::Label& outputLabel = outputObject.AddComponent<Engine::Label>();
    Engine::Image& scrollBackground = scene.CreateObject("ScrollBackground", &outputObject).AddComponent<Engine::Image>();
    Engine::Image& scrollHandle = scene.CreateObject("ScrollHandle", &outputObject).AddComponent<Engine::Image>();
    Keyloom::Terminal::TerminalOutput& output = outputObject.AddComponent<Keyloom::Terminal::TerminalOutput>();

    Engine::SceneObject& popupObject = scene.CreateObject("Popup", &root);
    Engine::Image& popupBand = scene.CreateObject("Band", &popupObject).AddComponent<Engine::Image>();
    Engine::Label& popupTitle = scene.CreateObject("Title", &popupObject).AddComponent<Engine::Label>();
    Engine::Label& popupBody = scene.CreateObject("Body", &popupObject).AddComponent<Engine::Label>();
    Engine::Image& popupFrame = scene.CreateObject("Frame", &popupObject).AddComponent<Engine::Image>();
    Keyloom::Terminal::TerminalPopup& popup = popupObject.AddComponent<Keyloom::Terminal::TerminalPopup>();

    Engine::SceneObject& audioObject = scene.CreateObject("Audio", &root);
    Keyloom::Terminal::TerminalAudio& terminalAudio = audioObject.AddComponent<Keyloom::Terminal::TerminalAudio>();

    TerminalFixture()
    {
        // As wide as the game's line, so that the line's length limit stays out of the way.
        inputObject.Layout().sizeDelta = {1000, 72};
        input.text = &inputLabel;
        output.text = &outputLabel;
        output.scrollBarBackground = &scrollBackground;
        output.scrollBarHandle = &scrollHandle;
        popup.titleBackground = &popupBand;
        popup.titleText = &popupTitle;
        popup.bodyText = &popupBody;
        popup.frame = &popupFrame;
        terminal.input = &input;
        terminal.output = &output;
        terminal.popup = &popup;
        terminal.audio = &terminalAudio;
    }

    void SetUp() override { scene.RunFrame(0); }

    const std::string& Output() const { return outputLabel.text; }

    // The one-shot sounds played so far, in order.
    std::vector<Engine::SilentAudioDevice::Played> OneShots() const
    {
        std::vector<Engine::SilentAudioDevice::Played> played;
        for (const auto& p : audio.History())
            if (!p.looped)
                played.push_back(p);
        return played;
    }
};

}  // namespace KeyloomTests
