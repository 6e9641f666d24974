#pragma once
// A touchable button that raises OnClick.

#include "engine/Core/Event.h"
#include "engine/UI/Control.h"

namespace Engine {

class Button : public Control {
public:
    Event<> OnClicked;

    void OnClick() override { OnClicked.Raise(); }
};

}  // namespace Engine
