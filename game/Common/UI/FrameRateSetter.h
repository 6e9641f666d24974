#pragma once
// Asks for 60 frames per second when the scene is built; the frame loop reads the target from the
// scene's clock.

#include "engine/Core/Component.h"

namespace Keyloom::Common::UI {

class FrameRateSetter : public Engine::Component {
public:
    static constexpr int TargetFrameRate = 60;

protected:
    void OnCreated() override;
};

}  // namespace Keyloom::Common::UI
