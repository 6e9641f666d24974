#pragma once
// The owner of the puzzle factory, and what the game session asks for puzzles (the session is
// handed the manager when the scene is assembled). When the manager starts (once, after creation
// and before the first frame) it builds one SolutionValidator on the dictionary and one
// PuzzleFactory on the puzzle configuration, the collections and the word source it was handed,
// shared by every puzzle of the run. The factory refers to scene components and goes with the
// manager that built it.

#include "engine/Core/Component.h"
#include "game/Puzzle/IPuzzleFactory.h"
#include "game/Puzzle/PuzzleFactory.h"
#include "game/Puzzle/PuzzleMode.h"
#include "game/Words/IWordPuzzleValidator.h"

#include <functional>
#include <memory>

namespace Keyloom::Puzzle {

class PuzzleFactoryManager final : public Engine::Component, public IPuzzleFactory {
public:
    // Scene settings; each must outlive the manager.
    const Words::IWordPuzzleValidator* dictionary = nullptr;
    const Config::Scopes::IPuzzleConfiguration* configuration = nullptr;
    Pieces::IGameCollectionsDatabase* collections = nullptr;
    Words::IWordSource* wordSource = nullptr;
    // The rules a game started now is played by (the player's hard-mode switch); normal without.
    std::function<PuzzleMode()> modeForNewGame;

    // Forwards to the factory; the puzzle is played in the mode the player's switch says
    // (Settings::HardModeSetting). Throws std::logic_error while there is none: before the manager
    // has started, or when its start failed for want of a wired collaborator.
    Puzzle CreatePuzzle() override;
    Puzzle CreatePuzzleWithPassword(const std::string& password) override;

    // Whether the factory has been built.
    bool HasFactory() const { return _puzzleFactory != nullptr; }

protected:
    // Throws std::logic_error, naming it, when a collaborator is missing; the scene logs
    // the error and no factory is built.
    void OnStarted() override;

private:
    std::unique_ptr<PuzzleFactory> _puzzleFactory;
};

}  // namespace Keyloom::Puzzle
