#pragma once
// Fades and slides on the game clock. Each tween belongs to a target (a panel group, a scene
// object, any Lifetime); a tween whose target has died ends silently without its callback.
// `Kill(target)` stops a target's tweens where they are; their completion callbacks do not run.
// Tweens advance after the frame's tasks and before layout.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/Core/Handle.h"
#include "engine/Core/Math.h"
#include "engine/Tween/Easing.h"

namespace Engine {

class PanelGroup;
class SceneObject;
class TweenManager;

using TweenId = std::uint64_t;

// A light reference to a running tween for setting it up: `Fade(...).SetDelay(1).OnComplete(f)`.
class TweenRef {
public:
    TweenRef() = default;
    TweenRef(TweenManager* manager, TweenId id) : _manager(manager), _id(id) {}
    TweenRef& SetEase(Ease ease);
    TweenRef& SetDelay(float seconds);
    // Runs once, when the tween reaches its end value.
    TweenRef& OnComplete(std::function<void()> callback);
    TweenId Id() const { return _id; }

private:
    TweenManager* _manager = nullptr;
    TweenId _id = 0;
};

class TweenManager {
public:
    // A tween of any value: `apply` receives from..to eased over `duration` seconds.
    TweenRef Value(const Lifetime& target, float from, float to, float duration, std::function<void(float)> apply);
    // The panel group's opacity, from its current value.
    TweenRef Fade(PanelGroup& group, float to, float duration);
    // The object's anchored position, from its current value.
    TweenRef Slide(SceneObject& object, Vec2 to, float duration);

    // Stops every tween of the target, leaving values where they are; no callbacks run.
    int Kill(const Lifetime& target);
    void KillAll();
    bool IsTweening(const Lifetime& target) const;
    std::size_t Count() const { return _tweens.size(); }

    // For players who get sick from motion: while set, every tween started from then on takes no
    // time. It still waits out its delay and reaches its end value at the next Update, callbacks
    // included, so callers see the same order of events, only without the frames in between.
    void SetInstant(bool instant) { _instant = instant; }
    bool IsInstant() const { return _instant; }

    // Advances all tweens by `deltaTime` seconds of game time.
    void Update(float deltaTime);

private:
    friend class TweenRef;
    struct Tween {
        TweenId id;
        std::weak_ptr<char> target;
        float duration;
        double delay = 0;
        double elapsed = 0;
        Ease ease = Ease::OutQuad;
        std::function<void(float)> apply;  // receives eased progress 0..1
        std::function<void()> onComplete;
        bool killed = false;
    };
    Tween* Find(TweenId id);
    TweenRef Add(const Lifetime& target, float duration, std::function<void(float)> applyProgress);

    std::vector<std::unique_ptr<Tween>> _tweens;
    TweenId _nextId = 0;
    bool _instant = false;
};

}  // namespace Engine
