#pragma once
// Builds the puzzle of every new game: a password from the word source, the try
// budget from the configuration, the collectible the scheduler hands out (or none), and the one
// shared judge. It keeps no record of the puzzles it made.
//
// The collaborators are plain interfaces, so tests build a factory without a scene. In the game,
// PuzzleFactoryManager builds the one factory from the scene's components, which live as long as
// the scene; the factory must not outlive them.

#include "game/Pieces/IGameCollectionsDatabase.h"
#include "game/Config/Scopes/IPuzzleConfiguration.h"
#include "game/Puzzle/IPuzzleFactory.h"
#include "game/Puzzle/Validation/ISolutionValidator.h"
#include "game/Words/IWordSource.h"

#include <memory>

namespace Keyloom::Puzzle {

class PuzzleFactory final : public IPuzzleFactory {
public:
    // The password length, fixed here; nothing configures it.
    static constexpr int passwordLength = 5;

    // Throws std::invalid_argument if `solutionValidator` is null.
    PuzzleFactory(const Config::Scopes::IPuzzleConfiguration& configuration,
                  Pieces::IGameCollectionsDatabase& collectionDatabase, Words::IWordSource& wordSource,
                  std::shared_ptr<const Validation::ISolutionValidator> solutionValidator);

    // In this order: reads MaxTries anew (a configuration update takes effect with the next
    // puzzle), draws the password, asks the scheduler exactly once for a collectible (its answer
    // is not looked at; the collectible it sets goes into the puzzle). The draw of the password
    // and the scheduler's both use the shared random generator, in that order. Errors of the
    // collaborators pass through unchanged.
    Puzzle CreatePuzzle() override;
    // As CreatePuzzle without the draw of a password: the shared generator serves the scheduler
    // alone.
    Puzzle CreatePuzzleWithPassword(const std::string& password) override;

private:
    const Config::Scopes::IPuzzleConfiguration& _configuration;
    Pieces::IGameCollectionsDatabase& _collectionDatabase;
    Words::IWordSource& _wordSource;
    std::shared_ptr<const Validation::ISolutionValidator> _solutionValidator;
};

}  // namespace Keyloom::Puzzle
