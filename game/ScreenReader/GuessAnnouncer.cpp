/*
 * Turns two session events into speech, both worded by Announcements::Guess from the puzzle's
 * current state. The subscriptions last from enabling to disabling.
 */
#include "game/ScreenReader/GuessAnnouncer.h"

#include "game/ScreenReader/Announcements.h"
#include "game/Session/GameSession.h"

namespace Keyloom::ScreenReader {

void GuessAnnouncer::OnEnabled()
{
    Session::GameSession* source = session.Get();
    if (!source)
        return;
    _started = source->Started.SubscribeScoped(
        [](const Puzzle::Puzzle& puzzle) { Announcements::Say(Announcements::Guess(puzzle)); });
    _judged = source->Judged.SubscribeScoped([](const Puzzle::Puzzle& puzzle, const Puzzle::Validation::ValidationResult& result) {
        // A refused guess is skipped here; otherwise the last valid guess, or the new game's
        // sentence, would be read out again.
        if (result.IsValid())
            Announcements::Say(Announcements::Guess(puzzle));
    });
}

void GuessAnnouncer::OnDisabled()
{
    _started.Reset();
    _judged.Reset();
}

}  // namespace Keyloom::ScreenReader
