/*
 * Keeps one position in pages, moved either by a drag or by an eased scroll, and starting one ends
 * the other. A drag runs BeginDrag, Drag, EndDrag while OnUpdate samples its speed; EndDrag then
 * picks a page and sets up the snap that later OnUpdate calls carry out. Position changes pass
 * through SetPosition, which tells the listeners.
 */
#include "engine/UI/Scroller.h"

#include <algorithm>
#include <cmath>

#include "engine/Core/Scene.h"
#include "engine/Core/SceneObject.h"

namespace Engine {

float Scroller::PageWidth() const
{
    if (pageWidth > 0)
        return pageWidth;
    const float width = Object().WorldRect().width;
    // Drag divides by this, so a rectangle without width counts as one unit.
    return width > 0 ? width : 1.f;
}

void Scroller::SetPosition(float position)
{
    if (position == _position)
        return;
    _position = position;
    OnValueChanged.Raise(_position);
}

void Scroller::SetTotalCount(int count)
{
    _totalCount = std::max(0, count);
    // The inner max holds the upper bound at 0 for an empty strip, as clamp needs its bounds in
    // order.
    _settledIndex = std::clamp(_settledIndex, 0, std::max(0, _totalCount - 1));
    if (_position > MaxPosition())
        SetPosition(MaxPosition());
}

void Scroller::ScrollTo(int index, float duration, Ease ease, std::function<void()> onComplete)
{
    if (_totalCount <= 0)
        return;
    index = std::clamp(index, 0, _totalCount - 1);
    // Recorded at the start, so a drag that interrupts the scroll is limited to one page from its
    // target.
    _settledIndex = index;
    _dragging = false;
    _velocity = 0;
    if (duration <= 0) {
        _autoScroll.reset();
        SetPosition(static_cast<float>(index));
        if (onComplete)
            onComplete();
        return;
    }
    // Reduced motion (the scene's tweens instant): the page arrives at the next frame, as a tween would.
    _autoScroll = AutoScroll{_position, static_cast<float>(index), GetScene().Tweens().IsInstant() ? 0 : duration, 0, ease,
                             std::move(onComplete)};
}

void Scroller::JumpTo(int index)
{
    ScrollTo(index, 0);
}

void Scroller::BeginDrag(Vec2)
{
    _autoScroll.reset();
    _dragging = true;
    _pressWasDrag = false;
    _travelled = 0;
    _velocity = 0;
    _pendingDelta = 0;
}

void Scroller::Drag(Vec2 delta)
{
    if (!_dragging || _totalCount <= 0)
        return;
    _travelled += std::fabs(delta.x);
    if (_travelled >= dragThreshold)
        _pressWasDrag = true;
    // Moving left goes forward: a delta of -100 on a page 400 wide adds 0.25.
    const float pages = -delta.x / PageWidth();
    _pendingDelta += pages;
    // Past either end the strip follows the finger at half speed, up to the overscroll limit.
    float next = _position + pages;
    if (next < 0 || next > MaxPosition())
        next = _position + pages * 0.5f;
    SetPosition(std::clamp(next, -overscroll, MaxPosition() + overscroll));
}

void Scroller::EndDrag()
{
    if (!_dragging)
        return;
    _dragging = false;
    if (_totalCount <= 0)
        return;
    // At position 0.4 and 1.25 pages per second, 0.15 s of fling projects to 0.5875 and rounds to
    // page 1; a tap at 0.4 ignores velocity and rounds to page 0.
    const float projected = _pressWasDrag ? _position + _velocity * flingSeconds : _position;
    const int target = std::clamp(static_cast<int>(std::lround(projected)), 0, _totalCount - 1);
    // A fling moves one page at most, as a finger expects of a paging strip.
    const int limited = std::clamp(target, _settledIndex - 1, _settledIndex + 1);
    const bool changed = limited != _settledIndex;
    _autoScroll = AutoScroll{_position, static_cast<float>(limited), GetScene().Tweens().IsInstant() ? 0 : snapDuration, 0, snapEase, {}};
    _settledIndex = limited;
    if (changed)
        OnSelectionChanged.Raise(limited);
}

void Scroller::OnUpdate(float deltaTime)
{
    if (_dragging) {
        if (deltaTime > 0) {
            // Halving the old value at each update lets a finger that rests before release lose
            // its fling.
            const float sample = _pendingDelta / deltaTime;
            _velocity = _velocity * 0.5f + sample * 0.5f;
        }
        _pendingDelta = 0;
        return;
    }
    if (!_autoScroll)
        return;
    AutoScroll& scroll = *_autoScroll;
    scroll.elapsed += deltaTime;
    // A zero duration counts as finished, which also avoids dividing by zero.
    const float t = scroll.duration > 0 ? std::min(1.f, scroll.elapsed / scroll.duration) : 1.f;
    SetPosition(scroll.from + (scroll.to - scroll.from) * Evaluate(scroll.ease, t));
    if (t >= 1) {
        // Moved out and cleared before the call, so a callback that starts another scroll keeps
        // it.
        auto onComplete = std::move(scroll.onComplete);
        _autoScroll.reset();
        if (onComplete)
            onComplete();
    }
}

void Scroller::OnDisabled()
{
    // A strip hidden mid-scroll comes back settled on its page.
    if (_autoScroll) {
        SetPosition(_autoScroll->to);
        _autoScroll.reset();
    }
    _dragging = false;
}

}  // namespace Engine
