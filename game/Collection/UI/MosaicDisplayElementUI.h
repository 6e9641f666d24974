#pragma once
// One piece of a mosaic. A new piece shows the covered look of its template; only a trigger of its
// animator reveals it: "Unlock" for the animated reveal of a piece just won, "UnlockInstantly" for
// a piece shown revealed at once. In the browser a piece also has its name below it ("locked"
// while it is locked) and is a button: `onClicked` says what a tap does.

#include <cstdint>
#include <functional>

#include "engine/Core/Component.h"
#include "engine/Core/Event.h"
#include "engine/Core/Handle.h"
#include "engine/UI/Animator.h"
#include "engine/UI/Button.h"
#include "engine/UI/Image.h"
#include "engine/UI/Label.h"
#include "game/Pieces/IGameCollectible.h"

namespace Keyloom::Settings {
class AccessibilitySettings;
}

namespace Keyloom::Collection::UI {

class MosaicDisplayElementUI : public Engine::Component {
public:
    static const std::int32_t Unlock;
    static const std::int32_t UnlockInstantly;

    // Scene settings.
    Engine::Handle<Engine::Animator> animator;
    Engine::Handle<Engine::Image> image;
    Engine::Handle<Engine::Label> nameText;
    Engine::Handle<Engine::Button> button;
    // Whose reduced motion shows a new piece in place at once.
    Engine::Handle<Settings::AccessibilitySettings> accessibility;
    std::function<void()> onClicked;

    const Pieces::GameCollectiblePtr& Collectible() const { return _collectible; }

    void SetCollectible(Pieces::GameCollectiblePtr collectible);
    void ShowNew();
    void Show();
    void ShowIfUnlocked();

protected:
    void OnCreated() override;

private:
    void Fire(std::int32_t trigger);

    Pieces::GameCollectiblePtr _collectible;
    Engine::Subscription _click;
};

}  // namespace Keyloom::Collection::UI
