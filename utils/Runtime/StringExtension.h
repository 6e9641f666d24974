#pragma once
// String helpers. Text is UTF-8. Lengths and line runs count characters (code
// points), so a multi-byte character is never split; "upper case" is ASCII upper case, the one
// culture rule that does not need a locale (the game's texts that go through it are ASCII).

#include <optional>
#include <string>
#include <string_view>

namespace Ostrel::Utils {

class StringExtension {
public:
    StringExtension() = delete;

    // The line separator of the platform (both targets use "\n").
    static constexpr std::string_view NewLine = "\n";

    // Inserts NewLine after every run of `lineLength` characters, counting from the start of each
    // existing line ("\n" restarts the count); a line whose length is a multiple of `lineLength`
    // gets a break at its end. ArgumentOutOfRangeError for a `lineLength` below 1.
    static std::string AddLineBreaks(std::string_view text, int lineLength);

    // Only A-Z, a-z, 0-9, '.' and '_', in order; everything else (blanks, accented letters, other
    // punctuation) is dropped.
    static std::string RemoveSpecialCharacters(std::string_view str);

    // Pads on the left to len + (totalWidth - len) / 2 characters, then on the right to
    // `totalWidth`; an odd leftover goes to the right. A source at least `totalWidth` long comes
    // back unchanged. ArgumentOutOfRangeError for a negative `totalWidth`.
    static std::string PadCenter(std::string_view source, int totalWidth, char paddingChar = ' ');

    // True for a missing or empty string.
    static bool IsNullOrEmpty(const char* str) { return str == nullptr || *str == '\0'; }
    static bool IsNullOrEmpty(std::string_view str) { return str.empty(); }
    static bool IsNullOrEmpty(const std::string& str) { return str.empty(); }
    static bool IsNullOrEmpty(const std::optional<std::string>& str) { return !str || str->empty(); }

    // The first character upper-cased (a UTF-8 letter of ASCII, Latin-1 or Latin Extended-A, by
    // fixed rules rather than a locale; any other first character is kept), followed by the rest
    // unchanged. ArgumentNullError naming "input" for a missing input,
    // ArgumentError "input cannot be empty" naming "input" for an empty one.
    static std::string FirstCharToUpper(std::string_view input);
    static std::string FirstCharToUpper(const std::string& input) { return FirstCharToUpper(std::string_view(input)); }
    static std::string FirstCharToUpper(const char* input);
    static std::string FirstCharToUpper(const std::optional<std::string>& input);

    // The number of characters (code points) of UTF-8 text.
    static std::size_t CharacterCount(std::string_view text);
};

}  // namespace Ostrel::Utils
