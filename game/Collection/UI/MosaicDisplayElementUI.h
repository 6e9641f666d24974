#pragma once
// One piece of a mosaic. A new piece shows the covered look of its template; only a trigger of its
// animator reveals it: "Unlock" for the animated reveal of a piece just won, "UnlockInstantly" for
// a piece shown revealed at once.

#include <cstdint>

#include "engine/Core/Component.h"
#include "engine/Core/Handle.h"
#include "engine/UI/Animator.h"
#include "engine/UI/Image.h"
#include "game/Collection/Interfaces/IGameCollectible.h"

namespace Keyloom::Collection::UI {

class MosaicDisplayElementUI : public Engine::Component {
public:
    static const std::int32_t Unlock;
    static const std::int32_t UnlockInstantly;

    // Scene settings.
    Engine::Handle<Engine::Animator> animator;
    Engine::Handle<Engine::Image> image;

    const Interfaces::GameCollectiblePtr& Collectible() const { return _collectible; }

    void SetCollectible(Interfaces::GameCollectiblePtr collectible);
    void ShowNew();
    void Show();
    void ShowIfUnlocked();

private:
    void Fire(std::int32_t trigger);

    Interfaces::GameCollectiblePtr _collectible;
};

}  // namespace Keyloom::Collection::UI
