/*
 * Assembles a Puzzle from the configured budget, a password and a collectible, and gives each one
 * the same shared validator. The two creation methods differ only in where the password comes
 * from.
 */
#include "game/Puzzle/PuzzleFactory.h"

#include <stdexcept>
#include <string>
#include <utility>

namespace Keyloom::Puzzle {

PuzzleFactory::PuzzleFactory(const Config::Scopes::IPuzzleConfiguration& configuration,
                             Pieces::IGameCollectionsDatabase& collectionDatabase,
                             Words::IWordSource& wordSource,
                             std::shared_ptr<const Validation::ISolutionValidator> solutionValidator)
    : _configuration(configuration),
      _collectionDatabase(collectionDatabase),
      _wordSource(wordSource),
      _solutionValidator(std::move(solutionValidator))
{
    // Tests the member, since the parameter was emptied by the move above. A missing validator
    // thus fails here and not at the first new game.
    if (!_solutionValidator)
        throw std::invalid_argument("PuzzleFactory: the solution validator is missing");
}

Puzzle PuzzleFactory::CreatePuzzle()
{
    const std::int32_t maxTries = _configuration.MaxTries();
    std::string password = _wordSource.GetRandomWord(passwordLength);
    Pieces::GameCollectiblePtr collectible;
    // A collectible that is still null afterwards is accepted by Puzzle: the game plays as usual
    // and a win unlocks nothing.
    _collectionDatabase.TryGetRandomLockedCollectible(collectible);
    return Puzzle(std::move(password), maxTries, _solutionValidator, std::move(collectible));
}

Puzzle PuzzleFactory::CreatePuzzleWithPassword(const std::string& password)
{
    const std::int32_t maxTries = _configuration.MaxTries();
    Pieces::GameCollectiblePtr collectible;
    _collectionDatabase.TryGetRandomLockedCollectible(collectible);
    // The password's length is not compared with passwordLength; Puzzle only trims and lower-cases
    // it.
    return Puzzle(password, maxTries, _solutionValidator, std::move(collectible));
}

}  // namespace Keyloom::Puzzle
