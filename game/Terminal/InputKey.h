#pragma once
// The key codes that the on-screen keyboard and the terminal exchange. They are the codes of the
// platform's keyboard: Backspace 8, Return 13, the letter keys 97 to 122 (the lower-case letter of
// each key), and the few keys a typed command's argument needs ("daily 2026-02-03", "daily #40"):
// Space, '#', '-' and the digits, each its ASCII code. Guesses are letters only; the other
// characters are for commands. Any other 32-bit value may travel as an InputKey too; it simply
// has no name of its own (see InputKeyName).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Keyloom::Terminal {

enum class InputKey : std::int32_t {
    Backspace = 8,
    Return = 13,
    Space = 32,
    Hash = '#',
    Minus = '-',
    Digit0 = '0', Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
    A = 97, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
};

// The symbolic name of a key: "Backspace", "Return", "Space", the capital letter "A" to "Z" for a
// letter key, the character itself for '#', '-' and the digits, and the decimal code ("65", "-1")
// for every code without a name. The terminal types the first character of this name, so letter
// keys type capitals (Space types a space, see CommandCharacter).
std::string InputKeyName(InputKey key);

// The key a name stands for: "Backspace", "Return", "Space", one capital letter "A" to "Z", or one
// of "#", "-", "0" to "9"; none for anything else (lower-case letters and longer numbers
// included), so that untrusted text can be turned into keys without surprises.
std::optional<InputKey> InputKeyFromName(std::string_view name);

// True for the letter keys a to z.
constexpr bool IsLetterKey(InputKey key)
{
    return key >= InputKey::A && key <= InputKey::Z;
}

// The character a command key types: ' ', '#', '-' or a digit; none for every other key.
constexpr std::optional<char> CommandCharacter(InputKey key)
{
    if (key == InputKey::Space || key == InputKey::Hash || key == InputKey::Minus ||
        (key >= InputKey::Digit0 && key <= InputKey::Digit9))
        return static_cast<char>(key);
    return std::nullopt;
}

}  // namespace Keyloom::Terminal
