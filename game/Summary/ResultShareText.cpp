#include "game/Summary/ResultShareText.h"

#include <fmt/core.h>

#include <algorithm>

namespace Keyloom::Summary {

std::string ResultShareText::Build(const Puzzle::Puzzle& puzzle, std::optional<std::int32_t> dailyDay)
{
    const std::string tries = puzzle.IsSolved() ? std::to_string(puzzle.Tries()) : std::string("X");
    std::string text = dailyDay ? fmt::format("Keyloom {} {}/{}", *dailyDay, tries, puzzle.MaxTries())
                                : fmt::format("Keyloom {}/{}", tries, puzzle.MaxTries());
    for (const auto& result : puzzle.PreviousTries()) {
        if (!result.IsValid())
            continue;
        text += '\n';
        const std::string& guess = result.ValidatedString();
        const auto& places = result.CorrectIndexes();
        const auto& letters = result.CorrectLettersAtIncorrectPositions();
        for (std::size_t i = 0; i < guess.size(); ++i) {
            if (std::find(places.begin(), places.end(), static_cast<std::int32_t>(i)) != places.end())
                text += inPlace;
            else if (std::find(letters.begin(), letters.end(), guess[i]) != letters.end())
                text += elsewhere;
            else
                text += absent;
        }
    }
    return text;
}

}  // namespace Keyloom::Summary
