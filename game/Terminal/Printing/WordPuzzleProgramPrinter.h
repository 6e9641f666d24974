#pragma once
// Turns the state of one puzzle into terminal text and drives the banner and the sounds. The word
// puzzle program never writes text itself; it asks this printer. The markup of a coloured guess,
// one "<COLOR=#RRGGBB>X</COLOR>" per letter in the letter palette's colours, is LetterMarkup's.
//
// The puzzle text:
//     Password:
//     _____                  one "_" per letter; no letter is ever revealed
//                            (empty line)
//     Tries: 4               the tries left
//                            (empty line)
//     <coloured guess lines> one per valid guess, in order; refused guesses are left out;
//                            each with its line of marks below while the marks are on
//
// Both the terminal and the puzzle must outlive the printer; the program that owns it owns the
// puzzle and runs in the terminal.

#include "game/Puzzle/Puzzle.h"
#include "game/Puzzle/Validation/ValidationResult.h"

#include <functional>
#include <string>

namespace Keyloom::Terminal {
class Terminal;
}
namespace Keyloom::Settings {
struct AccessibilityOptions;
}

namespace Keyloom::Terminal::Programs {

class WordPuzzleProgramPrinter {
public:
    // The time scale of the winning text when the win unlocked a collectible.
    static constexpr float CollectibleTextTimeScale = 0.3f;

    WordPuzzleProgramPrinter(Keyloom::Terminal::Terminal& terminal, const Puzzle::Puzzle& puzzle);

    // Clears the input line and the output, then prints the puzzle text at once.
    void OnPuzzleProgress();
    // The red error banner with the reason, then the error sound; the output is not touched.
    // Ostrel::Utils::ArgumentOutOfRangeError for a result that is not a refusal.
    void OnPuzzleError(const Puzzle::Validation::ValidationResult& validationResult);
    // Error sound, access-denied banner, then types the locked text; `onComplete` runs once it is
    // typed out.
    void OnMaxTriesReached(std::function<void()> onComplete);
    // Success sound, access-granted banner, then types the logged-in text, followed by the unlocked
    // collectible at 0.3 times the normal pace if the win unlocked one; `onComplete` runs once it
    // is typed out.
    void OnPuzzleSolved(std::function<void()> onComplete);

    // The puzzle as the terminal shows it between guesses: the hidden password, the tries left and
    // the judged guesses in their colours, in the letter look of `options`.
    static std::string CreateCurrentPuzzleOutput(const Puzzle::Puzzle& puzzle, const Settings::AccessibilityOptions& options);
    // The judged guesses alone, one row each, the winning one included.
    static std::string CreateGuessRows(const Puzzle::Puzzle& puzzle, const Settings::AccessibilityOptions& options);

private:
    static std::string CreateOutputFromValidationResult(const Puzzle::Validation::ValidationResult& argsValidationResult,
                                                        const Settings::AccessibilityOptions& options);
    static std::string CreatePartialSolutionString(const Puzzle::Puzzle& puzzle);
    static std::string CreateCollectibleOutput(const Pieces::IGameCollectible& collectible);

    Keyloom::Terminal::Terminal& _terminal;
    const Puzzle::Puzzle& _puzzle;
};

}  // namespace Keyloom::Terminal::Programs
