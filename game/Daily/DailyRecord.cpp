/*
 * Moves a daily game between a live puzzle, a plain record and its JSON text. FromPuzzle and
 * ToJson lead to the store; Parse and Replay lead back, with Parse checking shape and ranges
 * before any value reaches the record. Replay submits the kept guesses to a new puzzle one by one,
 * so the outcome it shows comes from judging them again and not from the stored status.
 */
#include "game/Daily/DailyRecord.h"

#include "game/Puzzle/Validation/SolutionValidator.h"
#include "game/Puzzle/PuzzleStatusNames.h"
#include "game/Config/TryBudget.h"
#include "game/Words/IWordPuzzleValidator.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <memory>
#include <utility>

namespace Keyloom::Daily {

namespace {

using Puzzle::PuzzleStatus;

bool IsLowerWord(const std::string& text)
{
    // Plain a to z only, 1 to 32 letters; capitals, digits and accented letters all fail.
    return !text.empty() && text.size() <= 32 && std::all_of(text.begin(), text.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

// The replay accepts exactly the guesses that were accepted when the game was played, so a word
// list changed since then cannot turn a kept guess into a refusal.
class KeptGuesses final : public Words::IWordPuzzleValidator {
public:
    explicit KeptGuesses(std::vector<std::string> words) : _words(std::move(words)) {}
    bool IsWord(const std::string& text) const override { return std::find(_words.begin(), _words.end(), text) != _words.end(); }

private:
    std::vector<std::string> _words;
};

// Keeps the dictionary alive as long as the judge that points at it.
class ReplayValidator final : public Puzzle::Validation::ISolutionValidator {
public:
    explicit ReplayValidator(std::vector<std::string> words)
        : _words(std::make_unique<KeptGuesses>(std::move(words))), _validator(*_words)
    {
    }
    Puzzle::Validation::ValidationResult SubmitSolution(const std::string& solution, const std::string& proposedSolution) const override
    {
        return _validator.SubmitSolution(solution, proposedSolution);
    }

private:
    // Declared before _validator so that it is built first and destroyed last. Being on the heap,
    // the word list also keeps its address.
    std::unique_ptr<KeptGuesses> _words;
    Puzzle::Validation::SolutionValidator _validator;
};

}  // namespace

DailyRecord DailyRecord::FromPuzzle(std::int32_t day, const Puzzle::Puzzle& puzzle)
{
    DailyRecord record;
    record.day = day;
    record.solution = puzzle.Solution();
    record.maxTries = puzzle.MaxTries();
    record.status = puzzle.Status();
    // The order of the tries is kept, since Replay submits them in the same order.
    for (const auto& result : puzzle.PreviousTries())
        if (result.IsValid())
            record.guesses.push_back(result.ValidatedString());
    return record;
}

std::optional<DailyRecord> DailyRecord::Parse(std::string_view text)
{
    if (text.size() > maxTextBytes)
        return std::nullopt;
    // With exceptions turned off, malformed text gives a discarded value, which is not an object,
    // so the next check refuses broken JSON and other JSON types alike.
    const auto json = nlohmann::json::parse(text, nullptr, false);
    if (!json.is_object())
        return std::nullopt;
    const auto day = json.find("day");
    const auto solution = json.find("solution");
    const auto maxTries = json.find("maxTries");
    const auto status = json.find("status");
    const auto guesses = json.find("guesses");
    // The types are checked before any get, which would throw on a mismatch. A number written as
    // 6.0 is a float and is refused.
    if (day == json.end() || !day->is_number_integer() || solution == json.end() || !solution->is_string() ||
        maxTries == json.end() || !maxTries->is_number_integer() || status == json.end() || !status->is_string() ||
        guesses == json.end() || !guesses->is_array() || guesses->size() > static_cast<std::size_t>(Config::TryBudget::maximum))
        return std::nullopt;
    DailyRecord record;
    // Read as 64 bits so that a day such as 2147483648 is seen as out of range instead of being
    // cut down to a wrong 32-bit value.
    const auto dayValue = day->get<std::int64_t>();
    const auto triesValue = maxTries->get<std::int64_t>();
    if (dayValue < 0 || dayValue > INT32_MAX || !Config::TryBudget::Holds(triesValue))
        return std::nullopt;
    record.day = static_cast<std::int32_t>(dayValue);
    record.maxTries = static_cast<std::int32_t>(triesValue);
    record.solution = solution->get<std::string>();
    const auto parsedStatus = Ostrel::Utils::EnumFromName<PuzzleStatus>(status->get<std::string>());
    if (!IsLowerWord(record.solution) || !parsedStatus)
        return std::nullopt;
    record.status = *parsedStatus;
    for (const auto& guess : *guesses) {
        // One bad guess refuses the whole record. Its length is not compared with the solution's
        // here; Replay copes with a mismatch.
        if (!guess.is_string() || !IsLowerWord(guess.get<std::string>()))
            return std::nullopt;
        record.guesses.push_back(guess.get<std::string>());
    }
    return record;
}

std::string DailyRecord::ToJson() const
{
    // This JSON type sorts its keys, so the text comes out in alphabetical order whatever the
    // order here. A status without a name is written as InProgress.
    const nlohmann::json json{{"day", day}, {"solution", solution}, {"maxTries", maxTries}, {"status", std::string(Ostrel::Utils::EnumToName(status).value_or("InProgress"))}, {"guesses", guesses}};
    return json.dump();
}

Puzzle::Puzzle DailyRecord::Replay(Puzzle::PuzzleMode mode) const
{
    // The validator takes its own copy of the guesses, so the returned puzzle does not depend on
    // this record staying alive.
    Puzzle::Puzzle puzzle(solution, maxTries, std::make_shared<const ReplayValidator>(guesses), nullptr);
    // Set before the first guess so that the mode's rules apply to all of them.
    puzzle.SetMode(mode);
    for (const auto& guess : guesses) {
        // Guesses listed after the one that ends the game are ignored.
        if (puzzle.Status() != PuzzleStatus::InProgress)
            break;
        // A kept guess of another length than the password is refused again, as it was not then.
        try {
            puzzle.SubmitSolution(guess);
        } catch (const std::exception&) {
            // The puzzle is still returned, holding the guesses submitted before the one that
            // threw.
            break;
        }
    }
    return puzzle;
}

}  // namespace Keyloom::Daily
