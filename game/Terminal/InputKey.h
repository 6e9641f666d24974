#pragma once
// The key codes that the on-screen keyboard and the terminal exchange. They are the codes of the
// platform's keyboard: Backspace 8, Return 13 and the letter keys 97 to 122, the lower-case letter
// of each key. Any other 32-bit value may travel as an InputKey too; it simply has no name of its
// own (see InputKeyName).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Keyloom::Terminal {

enum class InputKey : std::int32_t {
    Backspace = 8,
    Return = 13,
    A = 97, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
};

// The symbolic name of a key: "Backspace", "Return", the capital letter "A" to "Z" for a letter
// key, and the decimal code ("65", "-1") for every code without a name. The terminal types the
// first character of this name, so letter keys type capitals.
std::string InputKeyName(InputKey key);

// The key a name stands for: "Backspace", "Return" or one capital letter "A" to "Z"; none for
// anything else (lower-case letters and numbers included), so that untrusted text can be
// turned into keys without surprises.
std::optional<InputKey> InputKeyFromName(std::string_view name);

// True for the letter keys a to z.
constexpr bool IsLetterKey(InputKey key)
{
    return key >= InputKey::A && key <= InputKey::Z;
}

}  // namespace Keyloom::Terminal
