#pragma once
// An on-screen keyboard for tests: keys a to z in a grid, then Backspace and Return, each with a
// face of its own and a caption, and distinct colours per state so that a test can tell every
// look apart. A press journal records what the keyboard raised.

#include "engine/UI/GridLayoutGroup.h"
#include "engine/UI/Image.h"
#include "engine/UI/Label.h"
#include "engine/UI/PanelGroup.h"
#include "game/Keyboard/Keyboard.h"
#include "game/Keyboard/KeyboardKeyUI.h"
#include "game/Terminal/InputKey.h"

#include "game/Terminal/TerminalTestScene.h"

#include <optional>
#include <string>
#include <vector>

namespace KeyloomTests {

struct RecordedPress {
    Keyloom::Terminal::InputKey key;
    const Keyloom::Keyboard::KeyboardKeyUI* sender;
    bool byTouch;
    double at;  // game time
};

// The colours of one state: face (r = state / 10) and caption (g = state / 10).
inline Engine::Color FaceColor(int state) { return Engine::Color{static_cast<float>(state) / 10.f, 0, 0, 1}; }
inline Engine::Color CaptionColor(int state) { return Engine::Color{0, static_cast<float>(state) / 10.f, 0, 1}; }

// Builds keys under `parent` and returns them; the keyboard that collects them is added by the
// caller.
inline Keyloom::Keyboard::KeyboardKeyUI& AddKey(Engine::Scene& scene, Engine::SceneObject& parent, Keyloom::Terminal::InputKey code,
                                                const std::string& name)
{
    auto& object = scene.CreateObject(name, &parent);
    auto& face = scene.CreateObject(name + "Face", &object).AddComponent<Engine::Image>();
    face.Object().Layout() = Engine::RectLayout::Stretch();
    auto& caption = scene.CreateObject(name + "Caption", &object).AddComponent<Engine::Label>();
    auto& key = object.AddComponent<Keyloom::Keyboard::KeyboardKeyUI>();
    key.key = code;
    key.background = &face;
    key.text = &caption;
    key.keyStroke = 6;
    key.normalBackgroundColor = FaceColor(0);
    key.correctLetterAtIncorrectPositionBackgroundColor = FaceColor(1);
    key.correctLetterBackgroundColor = FaceColor(2);
    key.incorrectLetterBackgroundColor = FaceColor(3);
    key.normalTextColor = CaptionColor(0);
    key.correctLetterAtIncorrectPositionTextColor = CaptionColor(1);
    key.correctLetterTextColor = CaptionColor(2);
    key.incorrectLetterTextColor = CaptionColor(3);
    return key;
}

class KeyboardFixture : public TerminalFixture {
protected:
    Engine::SceneObject& keyboardObject = MakeKeyboardObject();
    Engine::PanelGroup& keyboardGroup = keyboardObject.AddComponent<Engine::PanelGroup>();
    Engine::SceneObject& keysObject = scene.CreateObject("Keys", &keyboardObject);
    Keyloom::Keyboard::Keyboard& keyboard = keyboardObject.AddComponent<Keyloom::Keyboard::Keyboard>();
    std::vector<RecordedPress> presses;

    KeyboardFixture()
    {
        auto& grid = keysObject.AddComponent<Engine::GridLayoutGroup>();
        grid.cellSize = {100, 100};
        grid.constraint = Engine::GridLayoutGroup::Constraint::FixedColumnCount;
        grid.constraintCount = 10;
        keysObject.Layout() = Engine::RectLayout::Stretch();
        for (int c = 'a'; c <= 'z'; ++c)
            AddKey(scene, keysObject, static_cast<Keyloom::Terminal::InputKey>(c), std::string(1, static_cast<char>(c - 'a' + 'A')));
        AddKey(scene, keysObject, Keyloom::Terminal::InputKey::Backspace, "Backspace");
        AddKey(scene, keysObject, Keyloom::Terminal::InputKey::Return, "Return");
        keyboard.keyboardRect = &keyboardObject;
        keyboard.panelGroup = &keyboardGroup;
        keyboard.OnButtonPressed.Subscribe([this](Keyloom::Keyboard::KeyboardKeyUI& sender, const Keyloom::Keyboard::KeyboardButtonEventArgs& args) {
            presses.push_back({args.Key(), &sender, args.PointerEvent().has_value(), scene.GetClock().GameTime()});
        });
    }

    Engine::SceneObject& MakeKeyboardObject()
    {
        auto& object = scene.CreateObject("Keyboard");
        // Along the bottom of the 1080 x 1920 canvas, 300 high, its shown place at 0.
        object.Layout().anchorMin = {0, 1};
        object.Layout().anchorMax = {1, 1};
        object.Layout().pivot = {0.5f, 1};
        object.Layout().sizeDelta = {0, 300};
        return object;
    }

    Keyloom::Keyboard::KeyboardKeyUI& Key(Keyloom::Terminal::InputKey code)
    {
        auto* key = keyboard.FindKey(code);
        EXPECT_NE(key, nullptr);
        return *key;
    }
    Keyloom::Keyboard::KeyboardKeyUI& Key(char letter) { return Key(static_cast<Keyloom::Terminal::InputKey>(letter)); }
    static float FaceY(const Keyloom::Keyboard::KeyboardKeyUI& key) { return key.background->Object().Layout().anchoredPosition.y; }

    std::vector<Keyloom::Terminal::InputKey> PressedKeys() const
    {
        std::vector<Keyloom::Terminal::InputKey> keys;
        for (const auto& p : presses)
            keys.push_back(p.key);
        return keys;
    }
};

}  // namespace KeyloomTests
