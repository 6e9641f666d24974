#pragma once
// The typing sound of the terminal's output: a looping clip that sounds while the output types and
// is silent whenever it does not. It simply loops while printing rather than restarting the clip
// every other frame.

#include "engine/Audio/AudioSource.h"
#include "engine/Core/Component.h"
#include "engine/Core/Handle.h"

#include <string>

namespace Keyloom::Terminal {

class TerminalOutput;

class TerminalOutputSound : public Engine::Component {
public:
    // Scene settings.
    std::string typingClip = "sounds/typing.wav";
    Engine::Handle<TerminalOutput> output;
    Engine::Handle<Engine::AudioSource> soundSource;

protected:
    void OnCreated() override;
    void OnUpdate(float deltaTime) override;
    void OnDisabled() override;
};

}  // namespace Keyloom::Terminal
