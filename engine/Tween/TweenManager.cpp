/*
 * Keeps a list of running tweens and, on each update, turns their elapsed time into eased progress
 * for their apply functions. The public starters wrap a from-to interpolation in such a function
 * and register it through Add, while TweenRef finds the entry again by id to configure it.
 * Stopping a tween only marks it; Update removes marked entries after its walk, so callbacks may
 * start or kill tweens while the list is being traversed.
 */
#include "engine/Tween/TweenManager.h"

#include <algorithm>

#include "engine/Core/SceneObject.h"
#include "engine/UI/PanelGroup.h"

namespace Engine {

TweenRef& TweenRef::SetEase(Ease ease)
{
    // The id is looked up on each call, so a reference to a finished tween, or a
    // default-constructed one, does nothing.
    if (auto* t = _manager ? _manager->Find(_id) : nullptr)
        t->ease = ease;
    return *this;
}

TweenRef& TweenRef::SetDelay(float seconds)
{
    if (auto* t = _manager ? _manager->Find(_id) : nullptr)
        t->delay = seconds < 0 ? 0 : seconds;
    return *this;
}

TweenRef& TweenRef::OnComplete(std::function<void()> callback)
{
    if (auto* t = _manager ? _manager->Find(_id) : nullptr)
        t->onComplete = std::move(callback);
    return *this;
}

TweenManager::Tween* TweenManager::Find(TweenId id)
{
    // Killed tweens stay in the list until the next Update ends, so they have to be skipped here.
    for (auto& t : _tweens)
        if (t->id == id && !t->killed)
            return t.get();
    return nullptr;
}

TweenRef TweenManager::Add(const Lifetime& target, float duration, std::function<void(float)> applyProgress)
{
    auto tween = std::make_unique<Tween>();
    tween->id = ++_nextId;
    // Held as a weak pointer: the tween does not keep its target alive, and Update can notice that
    // it has gone.
    tween->target = target.Token();
    // A zero duration makes Update finish the tween on its first step after the delay.
    tween->duration = duration < 0 || _instant ? 0 : duration;
    tween->apply = std::move(applyProgress);
    _tweens.push_back(std::move(tween));
    return TweenRef(this, _nextId);
}

TweenRef TweenManager::Value(const Lifetime& target, float from, float to, float duration, std::function<void(float)> apply)
{
    return Add(target, duration, [from, to, apply = std::move(apply)](float p) { apply(from + (to - from) * p); });
}

TweenRef TweenManager::Fade(PanelGroup& group, float to, float duration)
{
    // Read when the tween is created, not when its delay ends, so a change made during the delay
    // is overwritten.
    const float from = group.alpha;
    return Add(group, duration, [&group, from, to](float p) { group.alpha = from + (to - from) * p; });
}

TweenRef TweenManager::Slide(SceneObject& object, Vec2 to, float duration)
{
    const Vec2 from = object.Layout().anchoredPosition;
    return Add(object, duration, [&object, from, to](float p) { object.Layout().anchoredPosition = from + (to - from) * p; });
}

int TweenManager::Kill(const Lifetime& target)
{
    const auto token = target.Token().lock();
    int killed = 0;
    for (auto& t : _tweens) {
        if (!t->killed && t->target.lock() == token) {
            t->killed = true;
            ++killed;
        }
    }
    return killed;
}

void TweenManager::KillAll()
{
    for (auto& t : _tweens)
        t->killed = true;
}

bool TweenManager::IsTweening(const Lifetime& target) const
{
    const auto token = target.Token().lock();
    return std::any_of(_tweens.begin(), _tweens.end(), [&](const auto& t) { return !t->killed && t->target.lock() == token; });
}

void TweenManager::Update(float deltaTime)
{
    // Callbacks may start or kill tweens: walk by index over the tweens that existed at the start.
    const std::size_t count = _tweens.size();
    for (std::size_t i = 0; i < count && i < _tweens.size(); ++i) {
        // Entries are held by pointer, so this one stays valid when a callback adds a tween and
        // the vector reallocates.
        Tween* t = _tweens[i].get();
        if (t->killed)
            continue;
        if (t->target.expired()) {
            t->killed = true;
            continue;
        }
        // The frame times come in single precision and the settings too: summed and compared
        // exactly, a tween would end a frame late at 60 frames a second. Time within about a
        // microsecond of an end counts as having reached it, as for timed waits.
        constexpr double Reached = 1e-6;
        double step = deltaTime;
        if (t->delay > 0) {
            // Time left over from the delay goes to the tween itself: with a delay of 0.25 and a
            // step of 0.4, elapsed grows by 0.15 in this same update.
            const double used = std::min(t->delay, step);
            t->delay -= used;
            step -= used;
            if (t->delay > Reached)
                continue;
            t->delay = 0;
        }
        t->elapsed += step;
        const double left = static_cast<double>(t->duration) - t->elapsed;
        // The tolerance grows with the duration, 2e-6 for a one-second tween. Testing for zero
        // duration here also keeps the next line from dividing by zero.
        const bool ended = t->duration <= 0 || left <= Reached * (1 + t->duration);
        const float progress = ended ? 1.f : std::min(1.f, static_cast<float>(t->elapsed / t->duration));
        t->apply(Evaluate(t->ease, progress));
        if (progress >= 1.f) {
            // Marked before the callback runs, so IsTweening no longer counts this tween if the
            // callback asks.
            t->killed = true;
            if (auto callback = std::move(t->onComplete))
                callback();
        }
    }
    std::erase_if(_tweens, [](const auto& t) { return t->killed; });
}

}  // namespace Engine
