/*
 * Checks a guess against the hints of earlier valid results in two passes, positions and then
 * letters, and returns the text for the first one broken.
 */
#include "game/Puzzle/HintRule.h"

#include "engine/Core/Ascii.h"

#include <fmt/core.h>

namespace Keyloom::Puzzle {

std::optional<std::string> HintRule::FirstMissing(const std::vector<Validation::ValidationResult>& previousTries,
                                                  std::string_view guess)
{
    // Positions first, in order across all guesses: the most precise thing to tell the player.
    for (const auto& result : previousTries) {
        if (!result.IsValid())
            continue;
        const std::string& earlier = result.ValidatedString();
        for (const std::int32_t index : result.CorrectIndexes()) {
            const auto at = static_cast<std::size_t>(index);
            // A guess too short to reach the position breaks the hint as well. After "crane" with
            // index 1 correct, "slate" has 'l' there and yields "Letter 2 must be R".
            if (at < earlier.size() && (at >= guess.size() || guess[at] != earlier[at]))
                return fmt::format("Letter {} must be {}", at + 1, Engine::Ascii::ToUpper(earlier[at]));
        }
    }
    for (const auto& result : previousTries) {
        if (!result.IsValid())
            continue;
        // Position is not checked here: the letter may even stand where it was already found
        // wrong.
        for (const char letter : result.CorrectLettersAtIncorrectPositions())
            if (guess.find(letter) == std::string_view::npos)
                return fmt::format("Guess must contain {}", Engine::Ascii::ToUpper(letter));
    }
    return std::nullopt;
}

}  // namespace Keyloom::Puzzle
