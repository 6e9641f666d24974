/*
 * Builds the text of a word puzzle and sends it, with banners and sounds, to the parts of the
 * terminal. Progress clears the output and prints the whole puzzle text anew; a refusal touches
 * only the banner and the sound; a win or a loss types a closing text below what is there and
 * passes the caller's callback on. The text builders are static and work only from the puzzle and
 * options given, so guess rows can also be made without a printer.
 */
#include "game/Terminal/Printing/WordPuzzleProgramPrinter.h"

#include "game/Pieces/IGameCollection.h"
#include "game/Common/UI/GameStrings.h"
#include "game/Puzzle/HintRule.h"
#include "game/Settings/AccessibilitySettings.h"
#include "game/Terminal/Printing/LetterMarkup.h"
#include "game/Terminal/Terminal.h"
#include "game/Terminal/TerminalAudio.h"
#include "game/Terminal/TerminalInput.h"
#include "game/Terminal/TerminalOutput.h"
#include "game/Terminal/TerminalPopup.h"
#include "utils/Runtime/ArgumentErrors.h"

#include <algorithm>
#include <fmt/format.h>
#include <string_view>

namespace Keyloom::Terminal::Programs {

namespace {

using Common::UI::GameStrings;
using Puzzle::Validation::SolutionValidationResult;
using Puzzle::Validation::ValidationResult;

constexpr std::string_view PasswordHeader = "Password:\n";
// The first break ends the row of underscores, the second leaves the empty line.
constexpr std::string_view AfterPartialSolution = "\n\n";
constexpr std::string_view TriesFormat = "Tries: {0}\n\n";
constexpr std::string_view GuessSeparator = "\n";
constexpr char HiddenLetter = '_';

}  // namespace

WordPuzzleProgramPrinter::WordPuzzleProgramPrinter(Keyloom::Terminal::Terminal& terminal, const Puzzle::Puzzle& puzzle)
    : _terminal(terminal), _puzzle(puzzle)
{
}

void WordPuzzleProgramPrinter::OnPuzzleProgress()
{
    // The judged guess is still in the input line; without this the next guess would start behind
    // its letters.
    _terminal.Input().Clear();
    TerminalOutput& output = _terminal.Output();
    output.Clear();
    // Built from the puzzle's full record, not from the latest guess, so a puzzle that already
    // holds guesses prints correctly at its first call.
    output.PrintLine(CreateCurrentPuzzleOutput(_puzzle, output.LetterOptions()), true, {}, 1);
}

void WordPuzzleProgramPrinter::OnPuzzleError(const ValidationResult& validationResult)
{
    std::string_view message;
    // Declared outside the switch because `message` is only a view: the text it points to must
    // live until ShowError has been called.
    std::string missing;
    switch (validationResult.Type()) {
    case SolutionValidationResult::ProposedSolutionIsNotAWord:
        message = GameStrings::Terminal::WordPuzzle::ValidationErrors::NotAWord;
        break;
    case SolutionValidationResult::ProposedSolutionTooShort:
        message = GameStrings::Terminal::WordPuzzle::ValidationErrors::TooShort;
        break;
    case SolutionValidationResult::ProposedSolutionEmpty:
        message = GameStrings::Terminal::WordPuzzle::ValidationErrors::Empty;
        break;
    case SolutionValidationResult::ProposedSolutionMissesHint:
        // The refused guess is already in the record; it revealed nothing, so the rule skips it.
        missing = Puzzle::HintRule::FirstMissing(_puzzle.PreviousTries(), validationResult.ValidatedString()).value_or("");
        message = missing;
        break;
    default:
        // Thrown before the banner and the sound, so a result that is no refusal shows and plays
        // nothing.
        throw Ostrel::Utils::ArgumentOutOfRangeError("only a refused guess has an error message", "validationResult");
    }
    _terminal.Popup().ShowError(message);
    _terminal.Audio().PlayErrorSound();
}

void WordPuzzleProgramPrinter::OnMaxTriesReached(std::function<void()> onComplete)
{
    _terminal.Audio().PlayErrorSound();
    _terminal.Popup().ShowAccessDenied();
    // The callback travels with the text, so the caller's next step waits for the typing and not
    // for this call to return.
    _terminal.Output().PrintLine(GameStrings::Terminal::WordPuzzle::MaxTriesReached, false, std::move(onComplete), 1);
}

void WordPuzzleProgramPrinter::OnPuzzleSolved(std::function<void()> onComplete)
{
    _terminal.Audio().PlaySuccessSound();
    _terminal.Popup().ShowAccessGranted();

    std::string text(GameStrings::Terminal::WordPuzzle::PuzzleSolved);
    float timeScale = 1;
    if (const auto collectible = _puzzle.WonGameCollectible()) {
        // Joined into one text, so a single callback follows both parts and the slower pace
        // applies to the whole of it.
        text += "\n";
        text += CreateCollectibleOutput(*collectible);
        timeScale = CollectibleTextTimeScale;
    }
    _terminal.Output().PrintLine(text, false, std::move(onComplete), timeScale);
}

std::string WordPuzzleProgramPrinter::CreateCurrentPuzzleOutput(const Puzzle::Puzzle& puzzle, const Settings::AccessibilityOptions& options)
{
    std::string text(PasswordHeader);
    text += CreatePartialSolutionString(puzzle);
    text += AfterPartialSolution;
    // With 6 tries allowed and 2 used this gives "Tries: 4". The format is a run-time string, so a
    // malformed one would throw here instead of failing the build.
    text += fmt::format(fmt::runtime(TriesFormat), puzzle.MaxTries() - puzzle.Tries());
    return text + CreateGuessRows(puzzle, options);
}

std::string WordPuzzleProgramPrinter::CreateGuessRows(const Puzzle::Puzzle& puzzle, const Settings::AccessibilityOptions& options)
{
    std::string text;
    bool first = true;
    for (const ValidationResult& result : puzzle.PreviousTries()) {
        if (!result.IsValid())
            continue;
        // Decided by rows written, not by position in the record: refused, valid, valid gives two
        // rows with one break between them and none in front. With no valid guess the text is
        // empty.
        if (!first)
            text += GuessSeparator;
        text += CreateOutputFromValidationResult(result, options);
        first = false;
    }
    return text;
}

std::string WordPuzzleProgramPrinter::CreateOutputFromValidationResult(const ValidationResult& argsValidationResult,
                                                                       const Settings::AccessibilityOptions& options)
{
    using Common::UI::KeyboardButtonState;
    const std::string& guess = argsValidationResult.ValidatedString();
    const auto& correctIndexes = argsValidationResult.CorrectIndexes();
    const auto& presentLetters = argsValidationResult.CorrectLettersAtIncorrectPositions();

    std::vector<LetterMarkup::Letter> letters;
    for (std::size_t i = 0; i < guess.size(); ++i) {
        const char c = guess[i];
        KeyboardButtonState state = KeyboardButtonState::IncorrectLetter;
        // Position is tested before letter, because the second test looks at the character alone.
        // For guess LEVEL with correct index 1 and present letter L, the first E is correct, both
        // Ls are present elsewhere, and V and the second E are incorrect.
        if (std::find(correctIndexes.begin(), correctIndexes.end(), static_cast<std::int32_t>(i)) != correctIndexes.end())
            state = KeyboardButtonState::CorrectLetter;
        else if (std::find(presentLetters.begin(), presentLetters.end(), c) != presentLetters.end())
            state = KeyboardButtonState::CorrectLetterAtIncorrectPosition;
        letters.push_back({c, state});
    }
    return LetterMarkup::Guess(letters, options);
}

std::string WordPuzzleProgramPrinter::CreatePartialSolutionString(const Puzzle::Puzzle& puzzle)
{
    // Takes only the length from the solution: five letters give "_____", whatever has been
    // guessed.
    return std::string(puzzle.Solution().size(), HiddenLetter);
}

std::string WordPuzzleProgramPrinter::CreateCollectibleOutput(const Pieces::IGameCollectible& collectible)
{
    return fmt::format(fmt::runtime(GameStrings::Terminal::WordPuzzle::CollectibleUnlocked),
                       collectible.Collection().CollectionName(), collectible.Name());
}

}  // namespace Keyloom::Terminal::Programs
