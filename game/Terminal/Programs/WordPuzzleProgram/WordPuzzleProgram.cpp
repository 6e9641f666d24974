#include "game/Terminal/Programs/WordPuzzleProgram/WordPuzzleProgram.h"

namespace Keyloom::Terminal::Programs {

Engine::Event<const Keyloom::Puzzle::Puzzle&> WordPuzzleProgram::OnGameEnded;

}  // namespace Keyloom::Terminal::Programs
