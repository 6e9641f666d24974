/*
 * Plays the configured clip as a one-shot, and stays silent when the source is gone or no clip is
 * named.
 */
#include "game/Collection/UI/MosaicAudioPlayer.h"

namespace Keyloom::Collection {

void MosaicAudioPlayer::PlayNewCollectibleSound()
{
    if (Engine::AudioSource* source = audioSource.Get(); source && !newCollectibleSound.empty())
        source->PlayOneShot(newCollectibleSound);
}

}  // namespace Keyloom::Collection
