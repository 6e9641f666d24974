#pragma once
// Turns SDL's mouse, finger and keyboard events into the engine's input events, in canvas units.
// The window backend feeds it every event it polls; it holds only the state a translation needs
// (which fingers are down, whether the mouse button is held), so tests can drive it with
// hand-made SDL_Event values and no display.
//
// The mouse is pointer 0 and reports moves only while its left button is held, as a finger
// would. Fingers get pointers 1, 2, ... for as long as they touch. SDL's mouse events made up
// from touches are dropped, so a finger never presses twice.
//
// Letters, Return, Backspace, Escape, Tab, Space and the arrows come from key events; the other
// characters a typed line takes (digits, '-', '#') from SDL's text events, which carry what the
// keyboard layout typed ('#' is Shift+3 on one layout and a key of its own or AltGr+3 on others).
// Their key events give nothing, so no character arrives twice.

#include <optional>
#include <utility>
#include <vector>

#include <SDL.h>

#include "engine/Input/Input.h"
#include "engine/Core/CanvasMapping.h"

namespace Engine {

class SdlInputMapper {
public:
    // `mapping` places the canvas in window coordinates (SDL's mouse units, not pixels);
    // `windowSize` is the window in the same units, for fingers that SDL reports as fractions of it.
    void SetWindow(const CanvasMapping& mapping, Vec2 windowSize)
    {
        _mapping = mapping;
        _windowSize = windowSize;
    }

    // Queues what `event` means for the game, if anything.
    void Translate(const SDL_Event& event, Input& input);

    // The key the game knows for an SDL key, or KeyCode::None. Letters follow the keyboard
    // layout (the key that types 'a' is A). Digits, '-' and '#' come as text, so None here.
    static KeyCode MapKey(SDL_Keycode key);

private:
    int FingerPointer(SDL_TouchID touch, SDL_FingerID finger, bool allocate);
    // A press and release for each digit, '-' and '#' in a text event's UTF-8.
    static void QueueText(const char* text, Input& input);

    CanvasMapping _mapping;
    Vec2 _windowSize{0, 0};
    bool _mouseDown = false;
    bool _shortcutHeld = false;  // the last key pressed came with Ctrl, left Alt or the logo key
    std::vector<std::optional<std::pair<SDL_TouchID, SDL_FingerID>>> _fingers;  // slot i is pointer i + 1
};

}  // namespace Engine
