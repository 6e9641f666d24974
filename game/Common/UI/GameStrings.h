#pragma once
// The fixed texts of the game's terminal, nested by where they are used. They are part of what
// the player reads and of the markup the terminal's labels parse, so they are kept verbatim here
// rather than in the designer's data.

#include <string_view>

namespace Keyloom::Common::UI {

class GameStrings {
public:
    GameStrings() = delete;

    class Terminal {
    public:
        Terminal() = delete;

        class WordPuzzle {
        public:
            WordPuzzle() = delete;

            static constexpr std::string_view PuzzleSolved = "<color=green>LOGGED IN\n</color>";
            static constexpr std::string_view MaxTriesReached = "<color=red>SYSTEM LOCKED\n</color>";
            // {0}: the collection's name; {1}: the collectible's name.
            static constexpr std::string_view CollectibleUnlocked =
                "<color=orange>New data acquired!\nFile:\n{0}\nData piece:\n{1}</color>";

            class ValidationErrors {
            public:
                ValidationErrors() = delete;

                static constexpr std::string_view Empty = "Proposed solution empty";
                static constexpr std::string_view TooShort = "Proposed solution too short";
                static constexpr std::string_view NotAWord = "Proposed solution is not a word";
            };
        };

        // The idle terminal's answer to a line that names no command.
        class Commands {
        public:
            Commands() = delete;

            // {0}: the line as typed.
            static constexpr std::string_view NotFound = "{0}: command not found";
            // {0}: the command names, in capitals as they show when typed, one blank apart.
            static constexpr std::string_view List = "Commands: {0}";
        };
    };
};

}  // namespace Keyloom::Common::UI
