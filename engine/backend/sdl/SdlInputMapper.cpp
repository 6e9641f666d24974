#include "engine/backend/sdl/SdlInputMapper.h"

namespace Engine {

KeyCode SdlInputMapper::MapKey(SDL_Keycode key)
{
    // Counts on KeyCode's letters being in alphabetical order without gaps, as SDL's are: SDLK_c
    // is two past SDLK_a and so gives A + 2.
    if (key >= SDLK_a && key <= SDLK_z)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key - SDLK_a));
    switch (key) {
    case SDLK_RETURN:
    case SDLK_RETURN2:
    case SDLK_KP_ENTER:
        return KeyCode::Return;
    case SDLK_BACKSPACE:
        return KeyCode::Backspace;
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
        return KeyCode::Escape;
    case SDLK_TAB:
        return KeyCode::Tab;
    case SDLK_SPACE:
        return KeyCode::Space;
    case SDLK_UP:
        return KeyCode::Up;
    case SDLK_DOWN:
        return KeyCode::Down;
    case SDLK_LEFT:
        return KeyCode::Left;
    case SDLK_RIGHT:
        return KeyCode::Right;
    default:
        return KeyCode::None;
    }
}

// A finger keeps its slot while it is down, and its pointer is the slot's index plus one. Only a
// press may allocate; for others an unknown finger gives 0, which the caller drops.
int SdlInputMapper::FingerPointer(SDL_TouchID touch, SDL_FingerID finger, bool allocate)
{
    const auto id = std::make_pair(touch, finger);
    for (std::size_t i = 0; i < _fingers.size(); ++i)
        if (_fingers[i] == id)
            return static_cast<int>(i) + 1;
    if (!allocate)
        return 0;
    // The lowest free slot is reused: with fingers 1 and 2 down, lifting 1 makes the next new
    // finger 1 again, while 2 keeps its number.
    for (std::size_t i = 0; i < _fingers.size(); ++i)
        if (!_fingers[i]) {
            _fingers[i] = id;
            return static_cast<int>(i) + 1;
        }
    _fingers.emplace_back(id);
    return static_cast<int>(_fingers.size());
}

void SdlInputMapper::Translate(const SDL_Event& event, Input& input)
{
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT)
            return;
        const bool down = event.type == SDL_MOUSEBUTTONDOWN;
        // A release without a press (the press went to another window) is no touch of ours.
        if (!down && !_mouseDown)
            return;
        _mouseDown = down;
        const Vec2 at = _mapping.ToCanvas({static_cast<float>(event.button.x), static_cast<float>(event.button.y)});
        input.Queue({down ? InputEvent::Kind::TouchDown : InputEvent::Kind::TouchUp, at, 0, KeyCode::None});
        return;
    }
    case SDL_MOUSEMOTION: {
        if (event.motion.which == SDL_TOUCH_MOUSEID || !_mouseDown)
            return;
        const Vec2 at = _mapping.ToCanvas({static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)});
        input.Queue({InputEvent::Kind::TouchMove, at, 0, KeyCode::None});
        return;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        const bool down = event.type == SDL_FINGERDOWN;
        const int pointer = FingerPointer(event.tfinger.touchId, event.tfinger.fingerId, down);
        if (pointer == 0)
            return;
        const Vec2 at = _mapping.ToCanvas({event.tfinger.x * _windowSize.x, event.tfinger.y * _windowSize.y});
        InputEvent::Kind kind = InputEvent::Kind::TouchMove;
        if (down)
            kind = InputEvent::Kind::TouchDown;
        if (event.type == SDL_FINGERUP) {
            kind = InputEvent::Kind::TouchUp;
            _fingers[static_cast<std::size_t>(pointer - 1)].reset();
        }
        input.Queue({kind, at, pointer, KeyCode::None});
        return;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        // Shortcuts of the desktop (Ctrl+Q, Alt+Tab) are not typing; a release always counts, so
        // no key stays down because a modifier came in between.
        const Uint16 mod = event.key.keysym.mod;
        if (event.type == SDL_KEYDOWN) {
            // The text that follows this press is a shortcut's too, but AltGr (right Alt) is how
            // some layouts type '#'.
            _shortcutHeld = (mod & (KMOD_CTRL | KMOD_LALT | KMOD_GUI)) != 0;
            if (mod & (KMOD_CTRL | KMOD_ALT | KMOD_GUI))
                return;
        }
        KeyCode key = MapKey(event.key.keysym.sym);
        if (key == KeyCode::Tab && (mod & KMOD_SHIFT))
            key = KeyCode::BackTab;
        if (key == KeyCode::None)
            return;
        input.Queue({event.type == SDL_KEYDOWN ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp, {}, 0, key});
        return;
    }
    case SDL_TEXTINPUT:
        if (!_shortcutHeld)
            QueueText(event.text.text, input);
        return;
    default:
        return;
    }
}

void SdlInputMapper::QueueText(const char* text, Input& input)
{
    // A key code is the character it types. Bytes of a character beyond ASCII are all 0x80 or
    // above, so none of them reads as one of these: a '£' or a 'é' types nothing.
    for (const char* c = text; *c != '\0'; ++c) {
        if (!((*c >= '0' && *c <= '9') || *c == '-' || *c == '#'))
            continue;
        const auto key = static_cast<KeyCode>(*c);
        input.Queue({InputEvent::Kind::KeyDown, {}, 0, key});
        input.Queue({InputEvent::Kind::KeyUp, {}, 0, key});
    }
}

}  // namespace Engine
