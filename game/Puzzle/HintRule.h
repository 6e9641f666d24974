#pragma once
// What a hard game demands of the next guess: every hint its earlier valid guesses revealed,
// read the way the judge gives them. A position in CorrectIndexes must hold the same letter
// again, and each letter of CorrectLettersAtIncorrectPositions must appear somewhere. The judge
// counts no letters (a letter found once is found however often the password holds it), so
// neither does the rule: one occurrence of a found letter satisfies it.

#include "game/Puzzle/Validation/ValidationResult.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Keyloom::Puzzle {

class HintRule {
public:
    HintRule() = delete;

    // The first hint `guess` leaves out, as the refusal says it ("Letter 2 must be R", positions
    // counted from 1, before "Guess must contain A"); none when it keeps them all. Refused
    // entries of `previousTries` revealed nothing and are skipped. `guess` is lower case, as the
    // puzzle judges it.
    static std::optional<std::string> FirstMissing(const std::vector<Validation::ValidationResult>& previousTries,
                                                   std::string_view guess);
};

}  // namespace Keyloom::Puzzle
