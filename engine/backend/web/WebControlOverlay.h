#pragma once
// The page draws everything on one canvas, which a screen reader sees as a single picture. This
// lays the controls a touch could reach now over it as real HTML buttons, transparent and at the
// controls' places, each named by its control's accessible label (Control::AccessibleLabel), so
// VoiceOver, TalkBack or a desktop reader can find, read and press them. Activating one presses
// its control as a touch on its centre would (InputRouter::Tap), on the next frame.
//
// The page gets the list only when it changed (a control came, went, moved or was renamed), as
// JSON: [[name, label, pressed or null, x, y, width, height], ...] in whole window pixels;
// control characters in a text become spaces.
// `send` carries it to the page and `takeActivated` brings back the names of the buttons pressed
// since the last call; in the web build both talk to the page, natively they are left to tests.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Core/Handle.h"
#include "engine/Core/Math.h"

namespace Engine {

class Control;
class Scene;

class WebControlOverlay {
public:
    struct Entry {
        std::string name;
        std::string label;
        std::optional<bool> pressed;
        Rect rect;  // window pixels

        friend bool operator==(const Entry&, const Entry&) = default;
    };
    using Sender = std::function<void(const std::string& json)>;
    using ActivatedSource = std::function<std::vector<std::string>()>;

    // Empty functions: the page's own (in the web build; nothing natively).
    explicit WebControlOverlay(Sender send = {}, ActivatedSource takeActivated = {});

    // Describes the reachable controls where the window shows them (ControlRects) and sends them
    // when they differ from what the page has.
    void Update(Scene& scene);
    // Presses the controls whose buttons were activated; true when any was pressed. A name the
    // last list did not hold, or a control that cannot be touched now, is passed over.
    bool PressActivated(Scene& scene);

    const std::vector<Entry>& Entries() const { return _entries; }
    static std::string Encode(const std::vector<Entry>& entries);

private:
    Sender _send;
    ActivatedSource _takeActivated;
    std::vector<Entry> _entries;
    std::vector<Handle<const Control>> _controls;
    bool _sent = false;
};

}  // namespace Engine
