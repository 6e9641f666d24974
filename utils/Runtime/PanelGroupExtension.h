#pragma once
// Switching a whole panel on or off in one call: its opacity, whether its controls take input and
// whether it catches touches, all at once and without fading. Panels that fade use tweens instead.

namespace Engine {
class PanelGroup;
}

namespace Ostrel::Utils {

class PanelGroupExtension {
public:
    PanelGroupExtension() = delete;

    // Invisible, no input, no touches. With `force` the group also stops ignoring the groups above
    // it, so a hidden parent keeps it hidden.
    static void Hide(Engine::PanelGroup& group, bool force = false);
    // Opaque, input accepted, touches caught. With `force` the group also ignores the groups above
    // it, so it shows even inside a hidden parent.
    static void Show(Engine::PanelGroup& group, bool force = false);
    // Hide and Show under the names the panels use for input; `force` means the same.
    static void Disable(Engine::PanelGroup& group, bool force = false);
    static void Enable(Engine::PanelGroup& group, bool force = false);
};

}  // namespace Ostrel::Utils
