/*
 * Plays one state's clip at a time and writes the resulting pose to the object's layout and panel
 * group. Creation records the base layout and enters the starting state; after that each Advance
 * finds the state again, runs the transitions, moves the clock and applies the pose. Play enters a
 * state directly, outside that cycle. Poses are computed from the recorded base, so offsets do not
 * pile up, and position or size changes made by other code are overwritten.
 */
#include "engine/UI/Animator.h"

#include "engine/UI/PanelGroup.h"

namespace Engine {

namespace {
// CurrentStateName returns a reference, so its answer for no state must outlive the call.
const std::string NoState;
}

std::int32_t Animator::StringToHash(std::string_view name)
{
    // FNV-1a: stable across runs and builds, which std::hash does not promise.
    std::uint32_t hash = 2166136261u;
    // Reading bytes as unsigned gives non-ASCII names the same hash whether or not the platform's
    // char is signed.
    for (unsigned char c : name) {
        hash ^= c;
        hash *= 16777619u;
    }
    return static_cast<std::int32_t>(hash);
}

void Animator::SetTrigger(std::int32_t id) { _triggers.insert(id); }
void Animator::ResetTrigger(std::int32_t id) { _triggers.erase(id); }
void Animator::SetBool(std::int32_t id, bool value) { _bools[id] = value; }

bool Animator::GetBool(std::int32_t id) const
{
    const auto found = _bools.find(id);
    return found != _bools.end() && found->second;
}

const Animator::State* Animator::FindState(std::int32_t id) const
{
    // If two states share a name, the first one is found.
    for (const State& state : states)
        if (StringToHash(state.name) == id)
            return &state;
    return nullptr;
}

void Animator::OnCreated()
{
    // Must be taken before the first Apply, or the pose would become part of the base.
    _base = Object().Layout();
    if (!Object().GetComponent<PanelGroup>())
        Object().AddComponent<PanelGroup>();
    // The first state is used only when no default is named; a default that matches nothing leaves
    // the animator without a state.
    const State* first = defaultState.empty() ? (states.empty() ? nullptr : &states.front()) : FindState(StringToHash(defaultState));
    if (first && !_current) {
        Enter(*first, 0);
        Apply();
    }
}

void Animator::Enter(const State& state, float seconds)
{
    _current = &state;
    // A copy, because the pointer cannot be followed once the list of states has been replaced.
    _currentName = state.name;
    _seconds = seconds;
}

bool Animator::Play(std::int32_t stateId, float normalisedTime)
{
    const State* state = FindState(stateId);
    if (!state)
        return false;
    Enter(*state, normalisedTime * state->clip.duration);
    Apply();
    return true;
}

const std::string& Animator::CurrentStateName() const { return _current ? _currentName : NoState; }

float Animator::NormalisedTime() const
{
    if (!_current || _current->clip.duration <= 0)
        return _current ? 1.f : 0.f;
    return _seconds / _current->clip.duration;
}

void Animator::RunTransitions()
{
    for (const Transition& transition : transitions) {
        if (!transition.from.empty() && transition.from != CurrentStateName())
            continue;
        bool fires = false;
        if (!transition.trigger.empty()) {
            fires = _triggers.erase(StringToHash(transition.trigger)) > 0;
        } else if (!transition.boolName.empty()) {
            // Without the check on the target, a boolean that stays set would re-enter the state
            // on every update and hold its clock at 0. Triggers lack this check, so one can
            // restart the current state.
            fires = GetBool(StringToHash(transition.boolName)) == transition.boolValue && transition.to != CurrentStateName();
        }
        if (!fires)
            continue;
        if (const State* target = FindState(StringToHash(transition.to)))
            Enter(*target, 0);
        // At most one transition fires per update; triggers further down the list stay set for the
        // next.
        return;
    }
}

void Animator::Advance(float deltaTime)
{
    // The list of states may have been replaced since the current one was entered.
    if (_current) {
        const State* again = FindState(StringToHash(_currentName));
        _current = again;
    }
    RunTransitions();
    if (_current) {
        // A speed of 0 keeps the time Play set; a negative one runs back until the clock stops at
        // 0.
        _seconds += deltaTime * speed * _current->speed;
        // Looping clips keep counting past the duration, and Sample does the wrapping.
        if (!_current->clip.loop && _current->clip.duration >= 0 && _seconds > _current->clip.duration)
            _seconds = _current->clip.duration;
        if (_seconds < 0)
            _seconds = 0;
    }
    Apply();
}

void Animator::Apply()
{
    if (!_current)
        return;
    _pose = _current->clip.Sample(_seconds);
    if (!_base)
        return;
    RectLayout& layout = Object().Layout();
    layout.anchoredPosition = _base->anchoredPosition + _pose.position;
    const SceneObject* parent = Object().Parent();
    const Vec2 parentSize = parent ? parent->WorldRect().Size() : Vec2{0, 0};
    const auto scaled = [&](float base, float anchorMin, float anchorMax, float span) {
        if (anchorMin == anchorMax)
            return base * _pose.scale;
        // A stretched axis: the rectangle is the anchored span plus the size delta.
        const float size = span * (anchorMax - anchorMin) + base;
        // With anchors 0 to 1, a parent 400 wide and a base delta of -20, the size is 380. Scale
        // 0.5 gives -20 - 190 = -210, so the width becomes 190, half of 380.
        return base + size * (_pose.scale - 1);
    };
    layout.sizeDelta = {scaled(_base->sizeDelta.x, _base->anchorMin.x, _base->anchorMax.x, parentSize.x),
                        scaled(_base->sizeDelta.y, _base->anchorMin.y, _base->anchorMax.y, parentSize.y)};
    if (auto* group = Object().GetComponent<PanelGroup>())
        group->alpha = _pose.opacity;
}

}  // namespace Engine
