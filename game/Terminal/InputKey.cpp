/*
 * Converts key codes to names and names back to keys, without keeping state.
 */
#include "game/Terminal/InputKey.h"

namespace Keyloom::Terminal {

std::string InputKeyName(InputKey key)
{
    if (key == InputKey::Backspace)
        return "Backspace";
    if (key == InputKey::Return)
        return "Return";
    if (key == InputKey::Space)
        return "Space";
    if (const std::optional<char> character = CommandCharacter(key))
        return std::string(1, *character);
    // Counts from A: code 99 is 99 - 97 = 2 places on, which gives 'C'.
    if (IsLetterKey(key))
        return std::string(1, static_cast<char>('A' + (static_cast<std::int32_t>(key) - static_cast<std::int32_t>(InputKey::A))));
    return std::to_string(static_cast<std::int32_t>(key));
}

std::optional<InputKey> InputKeyFromName(std::string_view name)
{
    if (name == "Backspace")
        return InputKey::Backspace;
    if (name == "Return")
        return InputKey::Return;
    if (name == "Space")
        return InputKey::Space;
    if (name.size() == 1 && name[0] >= 'A' && name[0] <= 'Z')
        return static_cast<InputKey>(static_cast<std::int32_t>(InputKey::A) + (name[0] - 'A'));
    // A command character is its own code, so "5" becomes 53, Digit5. A single blank is refused
    // because that key goes by the name "Space".
    if (name.size() == 1 && name[0] != ' ' && CommandCharacter(static_cast<InputKey>(name[0])))
        return static_cast<InputKey>(name[0]);
    // Decimal names are not read back: "65" has two characters and ends here.
    return std::nullopt;
}

}  // namespace Keyloom::Terminal
