#pragma once
// The terminal's input line: the text typed so far and a blinking cursor behind it. Only the
// input changes its buffer; programs edit it through the operations below. The label is rewritten
// every frame, so a change of the buffer shows on the next frame.
//
// The cursor blinks on the scaled game clock: for the first half of each `cursorBlinkRate` period
// the cursor character shows, for the second half a blank. At time scale 0 it stands still.

#include "engine/Core/Component.h"
#include "engine/Core/Handle.h"
#include "engine/UI/Label.h"

#include <string>
#include <string_view>

namespace Keyloom::Terminal {

class TerminalInput : public Engine::Component {
public:
    // Scene settings.
    Engine::Handle<Engine::Label> text;
    char cursorCharacter = '_';
    // Seconds of one blink period; a period of 0 or less shows the cursor steadily.
    float cursorBlinkRate = 0.5f;

    const std::string& Buffer() const { return _buffer; }
    void Clear() { _buffer.clear(); }
    void SetString(std::string_view newString) { _buffer.assign(newString); }
    void AddCharacter(char character) { _buffer.push_back(character); }
    // Drops the last character (a whole UTF-8 sequence); an empty buffer stays empty.
    void RemoveLastCharacter();

    // How many characters the line shows beside its cursor, from the label's width in the
    // monospace font; unlimited while the label has no width (not laid out, or not wired).
    std::size_t Capacity() const;

    // Whether the cursor shows at game time `seconds`.
    bool IsCursorVisibleAt(double seconds) const;

protected:
    void OnUpdate(float deltaTime) override;

private:
    std::string _buffer;
};

}  // namespace Keyloom::Terminal
