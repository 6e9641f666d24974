#pragma once
// The running game as kept in the store after every guess, so a closed window, a killed program
// or a page the browser dropped can go on with it at the next start. Compact JSON under one key:
//   {"solution":"crane","maxTries":6,"guesses":["slate","pious"],"day":59,"collection":"Cats","collectible":"Tom"}
// `guesses` holds the valid guesses in the order they were played (refused ones cost nothing);
// `day` is there for today's daily game only, `archiveDay` for a past day's daily played from the
// archive (added later: a record without it is an ordinary game); `collection` and `collectible` name the locked piece
// the game carries, when it carries one; `id` names the game among the copies of the program that
// share the store (two processes, two tabs): the copy that holds the claim of that name plays it,
// and only that copy writes it back. Records written before ids were kept have none.
//
// What is stored is not trusted: Inspect parses it within limits and checks it against the
// game's own data (the password and every guess known words, fewer guesses than tries, none of
// them ending the game, a daily of today and still running), and rebuilds the puzzle by judging
// the guesses again.

#include "game/Pieces/IGameCollectible.h"
#include "game/Puzzle/Puzzle.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Keyloom::Words {
class IWordPuzzleValidator;
}

namespace Keyloom::Resume {

struct SavedGame {
    // A record is a few dozen bytes; anything near these is not one of ours.
    static constexpr std::size_t maxTextBytes = 4096;
    static constexpr std::size_t passwordLength = 5;

    std::string solution;
    std::int32_t maxTries = 0;
    std::vector<std::string> guesses;
    std::optional<std::int32_t> day;
    std::optional<std::int32_t> archiveDay;
    std::string collection;
    std::string collectible;
    std::string id;

    static SavedGame FromPuzzle(const Puzzle::Puzzle& puzzle, std::optional<std::int32_t> day, std::string id = {});
    // The id of a record's text without judging the rest; empty for none or text that is no record.
    static std::string IdOf(std::string_view text);
    // A fresh id: 16 random hex digits.
    static std::string NewId();
    std::string ToJson() const;

    // What the game knows to check a record against.
    struct Facts {
        // The dictionary guesses are judged by, and whether a word can be a password.
        const Words::IWordPuzzleValidator& dictionary;
        std::function<bool(const std::string&)> isPassword;
        std::int32_t today = 0;
        // The solution of today's daily game while the store shows it unfinished; none otherwise.
        std::optional<std::string> runningDaily;
        // The locked collectible of that name, or null.
        std::function<Pieces::GameCollectiblePtr(const std::string& collection, const std::string& name)> findLocked;
        // The rules the game was played by, kept beside the record (SavedGameManager).
        Puzzle::PuzzleMode mode = Puzzle::PuzzleMode::Normal;
        // Whether past day `day` can go on with a game of that password; none: no past day can.
        std::function<bool(std::int32_t day, const std::string& solution)> isOpenPastDay = {};
    };

    enum class Verdict {
        Offer,    // a sound game to go on with
        Expired,  // a sound daily of another day (earlier, or later when the clock went back):
                  // it cannot go on today, but it was played
        Broken,   // not a record of a running game; `problem` says why
    };
    struct Inspection {
        Verdict verdict = Verdict::Broken;
        std::string problem;
        // The game rebuilt, and its daily's day, unless Broken.
        std::optional<Puzzle::Puzzle> puzzle;
        std::optional<std::int32_t> day;
        // The past day the game plays; none, with `archiveProblem` saying why, when the record
        // names one the game cannot go on with (it is offered as an ordinary game then).
        std::optional<std::int32_t> archiveDay;
        std::string archiveProblem;
        std::string id;
    };

    // Never throws.
    static Inspection Inspect(std::string_view text, const Facts& facts);
};

}  // namespace Keyloom::Resume
