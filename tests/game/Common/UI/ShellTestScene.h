#pragma once
// A scene for the tests of the screens: an in-memory preference store, a platform whose version
// the test sets and which records opened addresses and the clipboard, and the frame stepping and
// log capture of the terminal tests.

#include <string>
#include <vector>

#include "engine/Core/Services.h"
#include "engine/Prefs/MemoryPreferenceStore.h"
#include "engine/UI/Button.h"
#include "engine/UI/PanelGroup.h"
#include "support/FakePlatform.h"
#include "game/Terminal/TerminalTestScene.h"
#include "utils/Runtime/Prefs/PrefsExtras.h"

namespace KeyloomTests {

// A platform that opens every address it is given (and keeps it), as a desktop would.
class ShellPlatform final : public Engine::Testing::FakePlatform {
public:
    ShellPlatform()
    {
        productName = "Keyloom";
        version = "1.0";
        deviceId = "device";
        opens = Opens::Everything;
    }
};

class ShellFixture : public SceneFixture {
protected:
    ShellPlatform platform;
    Engine::MemoryPreferenceStore store;
    Engine::ScopedServices services{&store, &platform};
    Engine::SceneObject& managers = scene.CreateObject("Managers");

    // An object with a button, for wiring.
    Engine::Button& MakeButton(const std::string& name, Engine::SceneObject* parent = nullptr)
    {
        auto& object = scene.CreateObject(name, parent);
        object.Layout() = Engine::RectLayout::At({0.5f, 0.5f}, {200, 200});
        return object.AddComponent<Engine::Button>();
    }
};

}  // namespace KeyloomTests
