#include "game/Terminal/TerminalInput.h"

#include "engine/Core/Scene.h"
#include "engine/Core/SceneObject.h"
#include "engine/UI/TextLayout.h"

#include <cmath>
#include <limits>

namespace Keyloom::Terminal {

void TerminalInput::RemoveLastCharacter()
{
    while (!_buffer.empty()) {
        const auto last = static_cast<unsigned char>(_buffer.back());
        _buffer.pop_back();
        // Continuation bytes of UTF-8 are 10xxxxxx; stop once the lead byte is gone.
        if ((last & 0xC0) != 0x80)
            return;
    }
}

std::size_t TerminalInput::Capacity() const
{
    const Engine::Label* label = text.Get();
    const float advance = label ? Engine::FontMetrics::ForSize(label->fontSize).advance : 0;
    const float width = label ? label->Object().WorldRect().width : 0;
    if (!(advance > 0) || !(width >= advance) || !(width < 1e6f))
        return std::numeric_limits<std::size_t>::max();
    // One cell is the cursor's.
    return static_cast<std::size_t>(width / advance) - 1;
}

bool TerminalInput::IsCursorVisibleAt(double seconds) const
{
    if (!(cursorBlinkRate > 0))
        return true;
    const double rate = cursorBlinkRate;
    return std::fmod(seconds, rate) < rate / 2;
}

void TerminalInput::OnUpdate(float)
{
    Engine::Label* label = text.Get();
    if (!label)
        return;
    const double now = GetScene().GetClock().GameTime();
    const bool cursor = IsCursorVisibleAt(now);
    if (cursorBlinkRate > 0) {
        // Wake an idle loop just after the cursor's next change, not before it.
        const double half = static_cast<double>(cursorBlinkRate) / 2;
        GetScene().RequestFrameAfter(half - std::fmod(now, half) + 1e-4);
    }
    label->text = _buffer;
    label->text.push_back(cursor ? cursorCharacter : ' ');
}

}  // namespace Keyloom::Terminal
