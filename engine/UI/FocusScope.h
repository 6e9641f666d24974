#pragma once
// A dialog, to the keyboard focus: while its object is active and its panel groups let input
// through, the scene's focus ring (FocusRing.h) keeps to the controls below it. When it opens, and
// again whenever FocusDefault is called (a dialog window reused for other contents), the focus goes
// to `defaultControl` and shows, so Return presses it; Escape presses `cancelControl`, and with
// none it does nothing at all: keys never reach what lies under an open dialog through the ring.

#include <cstdint>

#include "engine/Core/Component.h"
#include "engine/Core/Handle.h"

namespace Engine {

class Control;

class FocusScope : public Component {
public:
    Handle<Control> defaultControl;
    Handle<Control> cancelControl;

    // Asks for the focus on the default control again, as at opening.
    void FocusDefault() { ++_openings; }
    std::uint64_t Openings() const { return _openings; }
    // Active, enabled and let through by its panel groups.
    bool IsOpen() const;

protected:
    void OnCreated() override;

private:
    std::uint64_t _openings = 0;
};

}  // namespace Engine
