/*
 * Builds one PuzzleFactory from the pointers the scene wired, then passes requests for puzzles on
 * to it and stamps each puzzle with the mode in force at that moment. OnStarted has to succeed
 * before either create method is called, because both throw std::logic_error while the factory is
 * null.
 */
#include "game/Puzzle/PuzzleFactoryManager.h"

#include "game/Puzzle/Validation/SolutionValidator.h"

#include <stdexcept>
#include <string>

namespace Keyloom::Puzzle {

namespace {

// T is deduced with its constness, so a const setting comes back as a const reference while the
// collections stay mutable.
template <typename T>
T& Require(T* wired, const char* accessor)
{
    if (!wired)
        throw std::logic_error(std::string("PuzzleFactoryManager: ") + accessor
                               + " is not set, so no puzzle factory can be built; hand it in when the scene is "
                                 "assembled");
    return *wired;
}

}  // namespace

void PuzzleFactoryManager::OnStarted()
{
    // Every collaborator is checked before anything is built, so a failed start leaves no factory.
    const auto& words = Require(dictionary, "the dictionary");
    const auto& puzzles = Require(configuration, "the puzzle configuration");
    auto& pieces = Require(collections, "the collections");
    auto& source = Require(wordSource, "the word source");

    auto validator = std::make_shared<const Validation::SolutionValidator>(words);
    _puzzleFactory = std::make_unique<PuzzleFactory>(puzzles, pieces, source, std::move(validator));
}

Puzzle PuzzleFactoryManager::CreatePuzzle()
{
    if (!_puzzleFactory)
        throw std::logic_error(
            "PuzzleFactoryManager: no puzzle factory yet; puzzles can be asked for once the manager has "
            "started");
    Puzzle puzzle = _puzzleFactory->CreatePuzzle();
    // Asked anew for each puzzle, so a switch flipped between games counts from the next one. An
    // empty std::function would throw when called, hence the test.
    puzzle.SetMode(modeForNewGame ? modeForNewGame() : PuzzleMode::Normal);
    return puzzle;
}

Puzzle PuzzleFactoryManager::CreatePuzzleWithPassword(const std::string& password)
{
    if (!_puzzleFactory)
        throw std::logic_error("PuzzleFactoryManager: no puzzle factory yet; puzzles can be asked for once the manager has started");
    Puzzle puzzle = _puzzleFactory->CreatePuzzleWithPassword(password);
    puzzle.SetMode(modeForNewGame ? modeForNewGame() : PuzzleMode::Normal);
    return puzzle;
}

}  // namespace Keyloom::Puzzle
