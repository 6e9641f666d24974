#pragma once
// The running game's life, from its start to its end, and the one place that tells of it. The
// scene holds one; whatever keeps something of a game (statistics, the daily, the collection's
// countdown, the rating, the kept game, the screen reader, the keyboard's colours) is handed it
// when the scene is assembled and listens to its events.
//
// A game is shown on a stage, set when the scene is assembled (the terminal's word puzzle
// program): Start hands the stage a puzzle, the stage calls Begin when it shows it, Judge for each
// guess typed and Finish when it leaves it; Abort has the stage go back to no game.
//
// Events, raised synchronously on the main thread:
//   Started     a game is shown, new or taken up again with guesses already judged;
//   Judged      each guess of the running game, refused ones included, before the two below;
//   Progressed  the game has started or a valid guess leaves it running, inside one transaction
//               of the preference store, so the running game can be kept after each;
//   Ended       exactly once per game, inside one transaction of the store: Solved or
//               MaxTriesReached in the frame of the guess that ends it, InProgress when it is left
//               unfinished (aborted, replaced by another game, or a kept game declined).

#include "engine/Core/Component.h"
#include "engine/Core/Event.h"
#include "engine/Core/Handle.h"
#include "game/Puzzle/Puzzle.h"
#include "game/Puzzle/Validation/ValidationResult.h"

#include <functional>
#include <memory>
#include <string>

namespace Keyloom::Puzzle {
class PuzzleFactoryManager;
}

namespace Keyloom::Session {

class GameSession final : public Engine::Component {
public:
    // The stage: shows a puzzle, and goes back to no game.
    std::function<void(std::shared_ptr<Puzzle::Puzzle>)> present;
    std::function<void()> dismiss;
    // Where new puzzles come from.
    Engine::Handle<Puzzle::PuzzleFactoryManager> factory;

    Engine::Event<const Puzzle::Puzzle&> Started;
    Engine::Event<const Puzzle::Puzzle&, const Puzzle::Validation::ValidationResult&> Judged;
    Engine::Event<const Puzzle::Puzzle&> Progressed;
    Engine::Event<const Puzzle::Puzzle&> Ended;

    // The game on the stage, finished ones included until the stage leaves them; null between
    // games.
    const Puzzle::Puzzle* Running() const { return _running.get(); }

    // Shows `puzzle` on the stage, in place of whatever game it shows. Throws std::logic_error
    // without a stage.
    void Start(std::shared_ptr<Puzzle::Puzzle> puzzle);
    // Starts a new puzzle of the factory. It is made first, so a factory error reaches the caller
    // and leaves the running game in place; std::logic_error without a factory.
    void StartNew();
    // Leaves the running game unfinished and the stage without a game; the stage is cleared even
    // when no game runs.
    void Abort();
    // Ends a game that is not on the stage (a kept game declined) as an abandoned game.
    void Abandon(const Puzzle::Puzzle& puzzle);

    // The stage's side. Begin makes `puzzle` the running game (ending one still running first).
    void Begin(std::shared_ptr<Puzzle::Puzzle> puzzle);
    // Judges a guess of the running game. Throws std::logic_error without one, and passes on the
    // puzzle's refusal of a guess after its end.
    Puzzle::Validation::ValidationResult Judge(const std::string& guess);
    // The stage has left `puzzle`: it ends here unless a guess ended it.
    void Finish(const Puzzle::Puzzle& puzzle);

private:
    void End(const Puzzle::Puzzle& puzzle);

    std::shared_ptr<Puzzle::Puzzle> _running;
    bool _ended = false;
};

}  // namespace Keyloom::Session
