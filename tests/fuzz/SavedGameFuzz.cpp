// The kept running game comes from the store, which any program can write.
//
// Inspecting never throws. A record that is offered or has expired holds a running puzzle with
// fewer tries than its budget, and written back from that puzzle it inspects the same way to the
// same game.

#include <cstdint>
#include <string>

#include "game/Resume/SavedGame.h"
#include "game/Words/IWordPuzzleValidator.h"
#include "support/FuzzSupport.h"

using Keyloom::Fuzz::Require;
using Keyloom::Resume::SavedGame;

namespace {

// Every five-letter word counts, so the fuzzer gets past the dictionary to the game itself.
class AnyWord final : public Keyloom::Words::IWordPuzzleValidator {
public:
    bool IsWord(const std::string& text) const override { return text.size() == 5; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const AnyWord dictionary;
    const SavedGame::Facts facts{dictionary, [](const std::string&) { return true; }, 59, std::string("sigma"), nullptr};
    const std::string text(Keyloom::Fuzz::AsText(data, size));
    const SavedGame::Inspection inspection = SavedGame::Inspect(text, facts);
    if (inspection.verdict == SavedGame::Verdict::Broken) {
        Require(!inspection.puzzle && !inspection.problem.empty(), "a broken record says why and plays nothing");
        return 0;
    }
    Require(inspection.puzzle.has_value(), "a sound record has its puzzle");
    const auto& puzzle = *inspection.puzzle;
    Require(puzzle.Status() == Keyloom::Puzzle::PuzzleStatus::InProgress && puzzle.Tries() < puzzle.MaxTries(),
            "a kept game is still running");
    const SavedGame::Inspection again = SavedGame::Inspect(SavedGame::FromPuzzle(puzzle, inspection.day).ToJson(), facts);
    Require(again.verdict == inspection.verdict && again.puzzle && again.puzzle->Tries() == puzzle.Tries() &&
                again.puzzle->Solution() == puzzle.Solution() && again.day == inspection.day,
            "a kept game written back is the same game");
    return 0;
}
