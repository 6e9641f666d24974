#pragma once
// The lines of the debug aids (DebugX::DrawArrow) for one frame. Nothing draws them yet: the
// owner (a scene, later the window backend's debug layer) renders Lines() at the end of a frame
// and then calls Clear(). The library keeps no overlay of its own, so a caller without one simply
// has no arrows, and the headless run draws nothing.

#include "engine/Core/Math.h"
#include "utils/Runtime/Vector3.h"

#include <vector>

namespace Ostrel::Utils {

struct DebugLine {
    Vector3 from;
    Vector3 to;
    Engine::Color color;
};

class DebugOverlay {
public:
    void AddLine(Vector3 from, Vector3 to, Engine::Color color) { _lines.push_back({from, to, color}); }
    // Valid until the next AddLine or Clear.
    const std::vector<DebugLine>& Lines() const noexcept { return _lines; }
    void Clear() noexcept { _lines.clear(); }

private:
    std::vector<DebugLine> _lines;
};

}  // namespace Ostrel::Utils
