#pragma once
// The look of one on-screen key: what the guesses so far tell about its letter. The values are
// fixed; the help dialog's example keys set them directly.

#include <cstdint>

namespace Keyloom::Common::UI {

enum class KeyboardButtonState : std::int32_t {
    Normal = 0,                            // nothing known about the letter yet
    CorrectLetterAtIncorrectPosition = 1,  // the letter occurs in the password
    CorrectLetter = 2,                     // the letter has been guessed at its exact place
    IncorrectLetter = 3,                   // the letter does not occur in the password
};

}  // namespace Keyloom::Common::UI
