#pragma once
// An on/off switch. A click flips it; OnValueChanged is raised only when the value changes.

#include "engine/Core/Event.h"
#include "engine/UI/Control.h"

namespace Engine {

enum class Notify { Yes, No };

class Toggle : public Control {
public:
    Event<bool> OnValueChanged;

    bool IsOn() const { return _isOn; }
    void SetIsOn(bool isOn, Notify notify = Notify::Yes)
    {
        if (_isOn == isOn)
            return;
        _isOn = isOn;
        if (notify == Notify::Yes)
            OnValueChanged.Raise(_isOn);
    }
    void OnClick() override { SetIsOn(!_isOn); }
    std::optional<bool> AccessiblePressed() const override { return _isOn; }

private:
    bool _isOn = false;
};

}  // namespace Engine
