#pragma once
// One collection on screen: its mosaic, its name (or "LOCKED" while nothing of it is unlocked) and
// the "Unlocked: {0}/{1}" count. The browser's pages show only the unlocked pieces; the summary
// shows a piece just won, animated, with its sound.

#include "engine/Core/Component.h"
#include "engine/Core/Handle.h"
#include "engine/UI/Label.h"
#include "game/Pieces/IGameCollection.h"

namespace Keyloom::Collection::UI {
class MosaicDisplayUI;
}

namespace Keyloom::Collection {

class MosaicAudioPlayer;

class CollectionSetUI : public Engine::Component {
public:
    // Scene settings.
    Engine::Handle<Engine::Label> collectionNameText;
    Engine::Handle<Engine::Label> collectionStatusText;
    Engine::Handle<UI::MosaicDisplayUI> mosaicDisplay;
    Engine::Handle<MosaicAudioPlayer> mosaicAudioPlayer;

    void UpdateTexts(const Pieces::IGameCollection& collection);
    void ShowFull(const Pieces::IGameCollection& collection);
    void ShowUnlockedOnly(const Pieces::IGameCollection& collection);
    void ShowNewCollectible(const Pieces::GameCollectiblePtr& collectible);
    void ShowCollection(const Pieces::IGameCollection& collection) { ShowFull(collection); }
};

}  // namespace Keyloom::Collection
