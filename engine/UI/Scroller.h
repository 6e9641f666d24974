#pragma once
// Turns drags across its rectangle into a scroll position measured in pages (0 is the first page,
// count - 1 the last), flings on release and snaps to the nearest page. Programmatic scrolls
// (ScrollTo) ease to a page over a given time. Everything moves on game time, so a frozen clock
// freezes the strip too; while the scene's tweens are instant (reduced motion) snaps and scrolls
// arrive at the next frame.
//
// Reports: OnValueChanged with every new position; OnSelectionChanged with the page a released
// drag is going to settle on, when that differs from the page last settled on. ScrollTo and
// JumpTo set the settled page without reporting it: their callers already know it.
//
// Touches on the scroller's own rectangle drag it; controls inside that should drag it too (the
// pages' buttons) use ScrollButton, which hands drags over and swallows the click of a drag.

#include <functional>
#include <optional>

#include "engine/Core/Event.h"
#include "engine/Tween/Easing.h"
#include "engine/UI/Control.h"

namespace Engine {

class Scroller : public Control {
public:
    // Scene settings.
    float pageWidth = 0;          // canvas units a drag moves for one page; 0: the scroller's width
    float dragThreshold = 24;     // a press that moves less than this is a tap, not a drag
    float snapDuration = 0.3f;    // seconds of the snap after a release
    float flingSeconds = 0.15f;   // a release projects the position this far along its velocity
    float overscroll = 0.25f;     // pages a drag may pull past either end
    Ease snapEase = Ease::OutCubic;

    Event<float> OnValueChanged;
    Event<int> OnSelectionChanged;

    void SetTotalCount(int count);
    int TotalCount() const { return _totalCount; }
    float Position() const { return _position; }
    int SettledIndex() const { return _settledIndex; }
    bool IsScrolling() const { return _autoScroll.has_value(); }
    bool IsDragging() const { return _dragging; }

    // Eases to `index` (clamped to the pages) over `duration` seconds; `onComplete` runs on arrival
    // and is dropped if a drag or another scroll takes over first.
    void ScrollTo(int index, float duration, Ease ease = Ease::OutCubic, std::function<void()> onComplete = {});
    // At once, without easing.
    void JumpTo(int index);

    // The drag protocol, also used by ScrollButton.
    void BeginDrag(Vec2 position);
    void Drag(Vec2 delta);
    void EndDrag();
    // Whether the press now ending (or last ended) moved far enough to count as a drag.
    bool PressWasDrag() const { return _pressWasDrag; }

    void OnPointerDown(Vec2 position) override { BeginDrag(position); }
    void OnDrag(Vec2 position, Vec2 delta) override
    {
        (void)position;
        Drag(delta);
    }
    void OnPointerUp(Vec2 position) override
    {
        (void)position;
        EndDrag();
    }

protected:
    void OnUpdate(float deltaTime) override;
    void OnDisabled() override;

private:
    struct AutoScroll {
        float from;
        float to;
        float duration;
        float elapsed;
        Ease ease;
        std::function<void()> onComplete;
    };

    float PageWidth() const;
    float MaxPosition() const { return _totalCount > 0 ? static_cast<float>(_totalCount - 1) : 0.f; }
    void SetPosition(float position);

    float _position = 0;
    int _totalCount = 0;
    int _settledIndex = 0;
    bool _dragging = false;
    bool _pressWasDrag = false;
    float _travelled = 0;
    float _velocity = 0;        // pages per second, smoothed over the drag
    float _pendingDelta = 0;    // pages dragged since the last update, for the velocity
    std::optional<AutoScroll> _autoScroll;
};

}  // namespace Engine
