#pragma once
// Plays the sound of a newly won piece, over whatever its source is playing.

#include <string>

#include "engine/Audio/AudioSource.h"
#include "engine/Core/Component.h"
#include "engine/Core/Handle.h"

namespace Keyloom::Collection {

class MosaicAudioPlayer : public Engine::Component {
public:
    // Scene settings.
    Engine::Handle<Engine::AudioSource> audioSource;
    std::string newCollectibleSound;

    void PlayNewCollectibleSound();
};

}  // namespace Keyloom::Collection
