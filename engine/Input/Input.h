#pragma once
// What the player does, as the backend reports it: touches (mouse or finger, in canvas units) and
// key presses of the physical keyboard, plus the screen's size and safe area. The backend queues
// events during its poll; the scene dispatches them once per frame, after the pending creations
// and starts and before the updates.

#include <cstdint>
#include <set>
#include <vector>

#include "engine/Core/Event.h"
#include "engine/Core/Math.h"

namespace Engine {

// Physical keys, by the character they type where they type one.
enum class KeyCode : int {
    None = 0,
    Backspace = 8,
    Tab = 9,
    Return = 13,
    Escape = 27,
    Space = 32,
    Hash = '#',
    Minus = '-',
    Digit0 = '0', Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
    A = 'a', B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Up = 1000,
    Down,
    Left,
    Right,
    BackTab,  // Tab with Shift held: the focus goes backwards
};

struct InputEvent {
    enum class Kind { TouchDown, TouchMove, TouchUp, KeyDown, KeyUp };
    Kind kind;
    Vec2 position{};   // touches, in canvas units
    int pointer = 0;   // which finger; the mouse is 0
    KeyCode key = KeyCode::None;
};

class Input {
public:
    void Queue(const InputEvent& event) { _queue.push_back(event); }
    std::vector<InputEvent> TakeQueued() { return std::exchange(_queue, {}); }
    bool HasQueued() const { return !_queue.empty(); }

    // Key state as of the events dispatched so far.
    bool IsKeyDown(KeyCode key) const { return _down.count(key) != 0; }
    bool WasPressedThisFrame(KeyCode key) const { return _pressedThisFrame.count(key) != 0; }
    void BeginFrame() { _pressedThisFrame.clear(); }
    void ApplyKey(const InputEvent& event);

    // Raised on every key press, delivered by the scene's dispatcher (which catches handler errors).
    Event<KeyCode> OnKeyPressed;
    // Raised on every finger or mouse button going down, at its place in canvas units, before the
    // UI hands it to a control; for what a touch anywhere does (skipping a text being typed).
    Event<Vec2> OnTouchDown;

    // The screen is the canvas: its size and its safe area are in canvas units.
    Vec2 ScreenSize() const { return _screenSize; }
    Rect SafeArea() const { return _safeArea; }
    void SetScreen(Vec2 size, Rect safeArea)
    {
        _screenSize = size;
        _safeArea = safeArea;
    }
    // The window that shows the canvas, in the units its device gives touches in (SDL's window
    // units, CSS pixels, the headless driver's pixels): what tools that lay things over the window
    // measure in (ControlRects.h).
    Vec2 WindowSize() const { return _windowSize; }
    void SetWindowSize(Vec2 size) { _windowSize = size; }

private:
    std::vector<InputEvent> _queue;
    std::set<KeyCode> _down;
    std::set<KeyCode> _pressedThisFrame;
    Vec2 _screenSize{1080, 1920};
    Rect _safeArea{0, 0, 1080, 1920};
    Vec2 _windowSize{1080, 1920};
};

}  // namespace Engine
