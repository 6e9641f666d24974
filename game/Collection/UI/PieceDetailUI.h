#pragma once
// One piece of the collection looked at closely, over the browser: its picture large, its name,
// its collection and the day it was won. A locked piece shows as locked: a question mark in place
// of the picture, "LOCKED" in place of its name. BACK (or the typed "home" leaving the browser)
// closes it.

#include "engine/Core/Event.h"
#include "engine/Core/Handle.h"
#include "engine/UI/Button.h"
#include "engine/UI/Image.h"
#include "engine/UI/Label.h"
#include "game/Pieces/IGameCollectible.h"
#include "game/Common/UI/UIPanel.h"

#include <string>

namespace Keyloom::Collection::UI {

class PieceDetailUI : public Common::UI::UIPanel {
public:
    // Scene settings.
    Engine::Handle<Engine::Image> picture;
    Engine::Handle<Engine::Label> coverText;
    Engine::Handle<Engine::Label> nameText;
    Engine::Handle<Engine::Label> collectionText;
    Engine::Handle<Engine::Label> wonText;
    Engine::Handle<Engine::Button> closeButton;

    void ShowPiece(const Pieces::GameCollectiblePtr& piece);

    // "won on 2026-03-01", "won before days were kept", "not won yet".
    static std::string WonText(const Pieces::IGameCollectible& piece);

protected:
    void OnCreated() override;

private:
    Engine::Subscription _close;
};

}  // namespace Keyloom::Collection::UI
