#pragma once
// The terminal program that plays one game. For now this file holds only its class-wide
// game-ended event, so that statistics, collectible scheduling and feedback can subscribe to it
// before the program itself exists; the program is written with the terminal and will grow this
// class around the event.
//
// OnGameEnded is raised exactly once per game, when its program shuts down, with the puzzle:
// Solved after a win, MaxTriesReached after a loss, InProgress after an abort. Subscribers run
// synchronously inside the terminal's program switch, on the main thread.

#include "engine/Core/Event.h"
#include "game/Puzzle/Puzzle.h"

namespace Keyloom::Terminal::Programs {

class WordPuzzleProgram {
public:
    static Engine::Event<const Keyloom::Puzzle::Puzzle&> OnGameEnded;
};

}  // namespace Keyloom::Terminal::Programs
