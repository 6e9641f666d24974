#pragma once
// The long-lived owner of the puzzle factory, and what the game session asks for puzzles. A
// singleton component: when the singleton has started (once, after creation and before the first
// frame) it builds one SolutionValidator on the dictionary and one PuzzleFactory on the puzzle
// configuration, the collections and the word source it was handed when the scene was assembled,
// shared by every puzzle of the run.
//
// The factory is class-wide. It refers to scene components, so it
// goes with the manager that built it (its destructor drops it): a factory never outlives the
// scene it was built from, and the next scene's manager builds its own when it starts.

#include "game/Puzzle/IPuzzleFactory.h"
#include "game/Puzzle/PuzzleFactory.h"
#include "game/Puzzle/PuzzleMode.h"
#include "game/Words/IWordPuzzleValidator.h"
#include "utils/Runtime/SingletonComponent.h"

#include <functional>
#include <memory>
#include <string_view>

namespace Keyloom::Puzzle {

class PuzzleFactoryManager final : public Ostrel::Utils::SingletonComponent<PuzzleFactoryManager>,
                                   public IPuzzleFactory {
public:
    static constexpr std::string_view SingletonName = "PuzzleFactoryManager";

    // Scene settings; each must outlive the manager.
    const Words::IWordPuzzleValidator* dictionary = nullptr;
    const Config::Scopes::IPuzzleConfiguration* configuration = nullptr;
    Pieces::IGameCollectionsDatabase* collections = nullptr;
    Words::IWordSource* wordSource = nullptr;
    // The rules a game started now is played by (the player's hard-mode switch); normal without.
    std::function<PuzzleMode()> modeForNewGame;

    ~PuzzleFactoryManager() override;

    // Forwards to the factory; the puzzle is played in the mode the player's switch says
    // (Settings::HardModeSetting). Throws std::logic_error while there is none: before the manager
    // has started, or when its start failed for want of a wired collaborator.
    Puzzle CreatePuzzle() override;
    Puzzle CreatePuzzleWithPassword(const std::string& password) override;

    // Whether the factory has been built.
    static bool HasFactory() { return _puzzleFactory != nullptr; }

protected:
    // Throws std::logic_error, naming it, when a collaborator is missing; the scene logs
    // the error, no factory is built, and the hook runs again for the next instance.
    void SingletonStarted() override;

private:
    static inline std::unique_ptr<PuzzleFactory> _puzzleFactory;
    bool _builtFactory = false;
};

}  // namespace Keyloom::Puzzle
