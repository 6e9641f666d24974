#pragma once
// Bringing one element of a scroll view's content into view at once, for a screen that opens on a
// chosen entry rather than at the top.

namespace Engine {
class ScrollViewBase;
class SceneObject;
}  // namespace Engine

namespace Ostrel::Utils {

class ScrollViewExtension {
public:
    ScrollViewExtension() = delete;

    // Brings every layout up to date, then moves the scroll view's content (the view's own object
    // when it has none) so that `target`, an object inside it, comes to rest 100 units below the
    // view's origin (its pivot point; canvas y grows downwards). A target outside the content moves
    // the content all the same, which is the caller's mistake to avoid.
    static void SnapTo(Engine::ScrollViewBase& scroll, const Engine::SceneObject& target);

    static constexpr float TargetOffset = 100;
};

}  // namespace Ostrel::Utils
