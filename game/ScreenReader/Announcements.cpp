/*
 * Builds sentences from a puzzle's judged tries or from texts shown on screen, and keeps no state
 * between calls. Guess and Board walk PreviousTries, skip the refused ones and put each valid
 * result through LetterWords, which takes its wording from StateWords as KeyLabel does, so guesses
 * and keys speak alike. Titles, messages and names of pieces are stripped to one plain line before
 * they are joined, and Sentence closes those without a mark of their own. The results are returned
 * as text; speaking them is a separate step through Say.
 */
#include "game/ScreenReader/Announcements.h"

#include <algorithm>

#include "engine/Core/Ascii.h"
#include "engine/Core/Services.h"
#include "engine/UI/RichText.h"

namespace Keyloom::ScreenReader {
namespace {

using Common::UI::KeyboardButtonState;

// The words of one letter state, as a guess and a key say them.
std::string_view StateWords(KeyboardButtonState state)
{
    switch (state) {
    case KeyboardButtonState::CorrectLetter: return "in place";
    case KeyboardButtonState::CorrectLetterAtIncorrectPosition: return "elsewhere";
    case KeyboardButtonState::IncorrectLetter: return "not in the password";
    case KeyboardButtonState::Normal: break;
    }
    // Normal ends here: nothing is known of the letter, and the empty text tells KeyLabel to add
    // nothing.
    return "";
}

// A full stop after text that does not end in a mark of its own.
std::string Sentence(std::string text)
{
    // The empty test must come first, since back() on an empty string is undefined.
    if (!text.empty() && std::string_view(".!?:").find(text.back()) == std::string_view::npos)
        text += '.';
    return text;
}

// "1 try", "6 tries".
std::string Tries(std::int32_t count) { return std::to_string(count).append(count == 1 ? " try" : " tries"); }

// "C not in the password, R elsewhere, A in place, ...": each letter of a judged guess.
std::string LetterWords(const Puzzle::Validation::ValidationResult& result)
{
    const std::string& guess = result.ValidatedString();
    const auto& places = result.CorrectIndexes();
    const auto& letters = result.CorrectLettersAtIncorrectPositions();
    std::string text;
    for (std::size_t i = 0; i < guess.size(); ++i) {
        KeyboardButtonState state = KeyboardButtonState::IncorrectLetter;
        // The place is tested before the letter, because a repeated letter can be in both lists.
        // With guess "eerie", place 4 and letter 'e' listed, the last E is "in place" and the
        // first two are "elsewhere".
        if (std::find(places.begin(), places.end(), static_cast<std::int32_t>(i)) != places.end())
            state = KeyboardButtonState::CorrectLetter;
        else if (std::find(letters.begin(), letters.end(), guess[i]) != letters.end())
            state = KeyboardButtonState::CorrectLetterAtIncorrectPosition;
        if (i > 0)
            text += ", ";
        text += Engine::Ascii::ToUpper(guess[i]);
        text += ' ';
        text += StateWords(state);
    }
    return text;
}

}  // namespace

std::string Announcements::Guess(const Puzzle::Puzzle& puzzle)
{
    const Puzzle::Validation::ValidationResult* last = nullptr;
    int number = 0;
    // Only valid tries count, so a refused word between two guesses leaves no gap in the numbers,
    // and the number agrees with the row Board gives the same guess.
    for (const auto& result : puzzle.PreviousTries())
        if (result.IsValid()) {
            last = &result;
            ++number;
        }
    if (!last)
        return NewGame(puzzle);

    std::string text = std::string("Guess ").append(std::to_string(number)).append(": ").append(LetterWords(*last)).append(".");
    // With 6 tries allowed and 2 used this gives "4 tries left."; at zero the wording changes, and
    // a solving guess gets neither.
    const std::int32_t left = puzzle.MaxTries() - puzzle.Tries();
    if (!last->IsSolved())
        text.append(left > 0 ? std::string(" ").append(Tries(left)).append(" left.") : std::string(" No tries left."));
    return text;
}

std::vector<std::string> Announcements::Board(const Puzzle::Puzzle& puzzle)
{
    // The row's number is taken from the size before the row is added, so the first valid guess is
    // 1. The result is empty while there is none.
    std::vector<std::string> rows;
    for (const auto& result : puzzle.PreviousTries())
        if (result.IsValid())
            rows.push_back(std::string("Guess ")
                               .append(std::to_string(rows.size() + 1))
                               .append(": ")
                               .append(Engine::Ascii::ToLower(result.ValidatedString()))
                               .append(". ")
                               .append(LetterWords(result))
                               .append("."));
    return rows;
}

std::string Announcements::NewGame(const Puzzle::Puzzle& puzzle)
{
    // Only the solution's length is read out, never the word.
    return std::string("New password: ")
        .append(std::to_string(puzzle.Solution().size()))
        .append(" letters, ")
        .append(Tries(puzzle.MaxTries()))
        .append(".");
}

std::string Announcements::Banner(std::string_view title, std::string_view message)
{
    const std::string heading = Engine::RichText::StripMarkupToLine(title);
    const std::string body = Engine::RichText::StripMarkupToLine(message);
    // Compared in lower case after stripping, so neither case nor markup hides a repeated title.
    // With both texts empty the result is empty, which Say drops.
    if (heading.empty() || Engine::Ascii::ToLower(body).find(Engine::Ascii::ToLower(heading)) != std::string::npos)
        return Sentence(body);
    if (body.empty())
        return Sentence(heading);
    return Sentence(heading + ": " + body);
}

std::string Announcements::Help(std::string_view title, std::string_view message)
{
    // Banner's text already ends in a mark unless it is empty, so the explanation can follow after
    // a space.
    return Banner(title, message) +
           " Guess the five-letter password. After each guess every letter is said to be in place, elsewhere in the "
           "password, or not in the password, and the keys say the same.";
}

std::string Announcements::NewPiece(std::string_view collectionName, std::string_view pieceName)
{
    return std::string("New data acquired: ")
        .append(Engine::RichText::StripMarkupToLine(pieceName))
        .append(", a new piece of ")
        .append(Engine::RichText::StripMarkupToLine(collectionName))
        .append(".");
}

std::string Announcements::Summary(std::string_view title, std::string_view password)
{
    // Only the title is stripped; the password is inserted as given.
    return Sentence(Engine::RichText::StripMarkupToLine(title)).append(" The password was ").append(password).append(".");
}

std::string Announcements::KeyLabel(std::string_view name, KeyboardButtonState state)
{
    std::string label(name);
    if (const std::string_view words = StateWords(state); !words.empty())
        label.append(", ").append(words);
    return label;
}

void Announcements::Say(std::string_view sentence)
{
    if (!sentence.empty())
        Engine::Services::Announce(sentence);
}

}  // namespace Keyloom::ScreenReader
