#pragma once
// Puts an object at a fixed place among its siblings, which decides what it is drawn over: later
// siblings are drawn on top. With `setOnCreated` it moves when created; SetIndex() moves it on
// request. Indices below 0 count as 0, and past the last sibling as the last place.

#include "engine/Core/Component.h"

namespace Ostrel::Utils {

class SiblingIndexSetter : public Engine::Component {
public:
    int desiredIndex = 0;
    bool setOnCreated = false;

    void SetIndex();

protected:
    void OnCreated() override;
};

}  // namespace Ostrel::Utils
