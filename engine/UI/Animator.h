#pragma once
// Plays animation clips on its own object, driven by named parameters: triggers (consumed by the
// transition they fire), booleans (a transition holds while its boolean has the value it asks),
// and a normalised time that code can set directly with a playback speed of 0, so that a look
// follows some other value (a page's place in a scrolling strip) instead of the clock.
//
// States and transitions are data: each state plays one clip; a transition leads from a state (or
// from any state, with `from` empty) to another when its trigger is set or its boolean has the
// wanted value. Transitions are checked once per update, in order; the first that applies wins.
// A trigger that no transition uses stays set until ResetTrigger.
//
// The pose is applied to the object after each update and after Play: the clip's position is added
// to the anchored position the object had when the animator was created, its scale multiplies that
// size (for a stretched axis, the stretch grows by the parent's span), and its opacity is the alpha
// of the PanelGroup on the object, which the animator adds when there is none. An object placed by
// a layout group keeps the group's place; animate a child of it instead. Time is game time.

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/SceneObject.h"
#include "engine/UI/AnimationClip.h"

namespace Engine {

class Animator : public Component {
public:
    struct State {
        std::string name;
        AnimationClip clip;
        float speed = 1;
    };
    struct Transition {
        std::string from;  // empty: from any state
        std::string to;
        std::string trigger;   // fires when set; consumed
        std::string boolName;  // or holds while this boolean equals boolValue
        bool boolValue = true;
    };

    // Scene settings.
    std::vector<State> states;
    std::vector<Transition> transitions;
    std::string defaultState;  // entered at creation; empty: the first state, if any
    float speed = 1;

    // A stable number for a parameter or state name, for callers that look names up once.
    static std::int32_t StringToHash(std::string_view name);

    void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
    void SetTrigger(std::int32_t id);
    void ResetTrigger(std::int32_t id);
    bool IsTriggerSet(std::int32_t id) const { return _triggers.count(id) != 0; }
    void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value); }
    void SetBool(std::int32_t id, bool value);
    bool GetBool(std::int32_t id) const;

    // Enters the state at a normalised time (0 start, 1 end) and applies its pose at once. Unknown
    // states change nothing and return false.
    bool Play(std::string_view stateName, float normalisedTime = 0) { return Play(StringToHash(stateName), normalisedTime); }
    bool Play(std::int32_t stateId, float normalisedTime = 0);
    bool HasState(std::int32_t stateId) const { return FindState(stateId) != nullptr; }

    const std::string& CurrentStateName() const;
    // Fraction of the current clip played: 0..1 for clips that hold, growing past 1 for loops.
    float NormalisedTime() const;
    const AnimationPose& CurrentPose() const { return _pose; }

    // Runs the transitions and moves the clock by `deltaTime`; the frame loop calls it through
    // OnUpdate, tests may call it directly.
    void Advance(float deltaTime);

protected:
    void OnCreated() override;
    void OnUpdate(float deltaTime) override { Advance(deltaTime); }

private:
    const State* FindState(std::int32_t id) const;
    void Enter(const State& state, float seconds);
    void RunTransitions();
    void Apply();

    std::set<std::int32_t> _triggers;
    std::map<std::int32_t, bool> _bools;
    const State* _current = nullptr;  // points into `states`; re-found by name if the list changes
    std::string _currentName;
    float _seconds = 0;
    AnimationPose _pose;
    std::optional<RectLayout> _base;
};

}  // namespace Engine
