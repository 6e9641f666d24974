#include "game/Puzzle/PuzzleFactoryManager.h"

#include "game/Common/Game.h"
#include "game/Puzzle/Validation/SolutionValidator.h"
#include "game/Settings/HardModeSetting.h"

#include <stdexcept>
#include <string>

namespace Keyloom::Puzzle {

namespace {

template <typename T>
T& Require(T* wired, const char* accessor)
{
    if (!wired)
        throw std::logic_error(std::string("PuzzleFactoryManager: ") + accessor
                               + " is not wired, so no puzzle factory can be built; wire it in Game when the scene is "
                                 "assembled");
    return *wired;
}

}  // namespace

PuzzleFactoryManager::~PuzzleFactoryManager()
{
    if (_builtFactory)
        _puzzleFactory.reset();
}

void PuzzleFactoryManager::SingletonStarted()
{
    using Common::Game;
    // Every collaborator is checked before anything is built, so a failed start leaves no factory.
    auto& dictionary = Require(Game::WordValidator(), "Game.WordValidator");
    auto& configuration = Require(Game::PuzzleConfiguration(), "Game.PuzzleConfiguration");
    auto& collection = Require(Game::Collection(), "Game.Collection");
    auto& wordSource = Require(Game::WordSource(), "Game.WordSource");

    auto validator = std::make_shared<const Validation::SolutionValidator>(dictionary);
    _puzzleFactory = std::make_unique<PuzzleFactory>(configuration, collection, wordSource, std::move(validator));
    _builtFactory = true;
}

Puzzle PuzzleFactoryManager::CreatePuzzle()
{
    if (!_puzzleFactory)
        throw std::logic_error(
            "PuzzleFactoryManager: no puzzle factory yet; puzzles can be asked for once the manager has "
            "started");
    Puzzle puzzle = _puzzleFactory->CreatePuzzle();
    puzzle.SetMode(Settings::HardModeSetting::ModeForNewGame());
    return puzzle;
}

Puzzle PuzzleFactoryManager::CreatePuzzleWithPassword(const std::string& password)
{
    if (!_puzzleFactory)
        throw std::logic_error("PuzzleFactoryManager: no puzzle factory yet; puzzles can be asked for once the manager has started");
    Puzzle puzzle = _puzzleFactory->CreatePuzzleWithPassword(password);
    puzzle.SetMode(Settings::HardModeSetting::ModeForNewGame());
    return puzzle;
}

}  // namespace Keyloom::Puzzle
