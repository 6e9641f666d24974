#pragma once
// A touchable button that raises OnClick. A button that is a switch, with a face for each state,
// says which through `pressed`, which whatever flips it keeps up to date.

#include "engine/Core/Event.h"
#include "engine/UI/Control.h"

namespace Engine {

class Button : public Control {
public:
    Event<> OnClicked;
    std::optional<bool> pressed;

    void OnClick() override { OnClicked.Raise(); }
    std::optional<bool> AccessiblePressed() const override { return pressed; }
};

}  // namespace Engine
