#pragma once
// What the screen reader says: the sentences that tell a player who cannot see the screen what a
// sighted player sees change (each guess judged letter by letter, the banners, the dialogs, the
// summary's result) and what is known of an on-screen key's letter.
// Pure text, so the wording is tested without a scene; Say hands a sentence to the platform's
// screen reader (Engine::Services::Announce), which on the page is its live region.
//
// The letter states use the words of the colours' meaning, not the colours: "in place" (green),
// "elsewhere" (yellow: in the password, at another place), "not in the password" (grey).
//
// Texts shown with markup and line breaks ("<color=red>SYSTEM\nLOCKED") are read without them.

#include <string>
#include <string_view>
#include <vector>

#include "game/Common/UI/KeyboardButtonState.h"
#include "game/Puzzle/Puzzle.h"

namespace Keyloom::ScreenReader {

class Announcements {
public:
    // The latest valid guess of `puzzle`, then the tries left unless it solved the puzzle:
    // "Guess 2: C not in the password, R elsewhere, A in place, N not in the password, E elsewhere.
    // 4 tries left." A puzzle with no valid guess yet gets NewGame.
    static std::string Guess(const Puzzle::Puzzle& puzzle);
    // The board as rows, one per valid guess so far: "Guess 1: crane. C not in the password,
    // R elsewhere, A in place, N not in the password, E elsewhere."
    static std::vector<std::string> Board(const Puzzle::Puzzle& puzzle);
    // "New password: 5 letters, 6 tries."
    static std::string NewGame(const Puzzle::Puzzle& puzzle);
    // A banner or a dialog: "Error: Proposed solution is not a word." The title is left out when
    // the message already says it ("ACCESS" over "ACCESS GRANTED").
    static std::string Banner(std::string_view title, std::string_view message);
    // The help dialog's example says with colours what this says in words.
    static std::string Help(std::string_view title, std::string_view message);
    // "New data acquired: Tom, a new piece of Cats."
    static std::string NewPiece(std::string_view collectionName, std::string_view pieceName);
    // "ACCESS GRANTED. The password was crane."
    static std::string Summary(std::string_view title, std::string_view password);
    // A key's name with what is known of its letter: "C", "C, not in the password".
    static std::string KeyLabel(std::string_view name, Common::UI::KeyboardButtonState state);

    static void Say(std::string_view sentence);
};

}  // namespace Keyloom::ScreenReader
