#include "utils/Runtime/StringExtension.h"

#include <optional>
#include <utility>

#include "utils/Runtime/ArgumentErrors.h"

namespace Ostrel::Utils {
namespace {

bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

bool IsKept(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '_';
}

}  // namespace

std::size_t StringExtension::CharacterCount(std::string_view text)
{
    std::size_t count = 0;
    for (const char c : text)
        if (!IsContinuationByte(c))
            ++count;
    return count;
}

std::string StringExtension::AddLineBreaks(std::string_view text, int lineLength)
{
    if (lineLength < 1)
        throw ArgumentOutOfRangeError("the line length must be at least 1", "lineLength");
    std::string result;
    result.reserve(text.size() + text.size() / static_cast<std::size_t>(lineLength) + 1);
    int run = 0;
    for (std::size_t i = 0; i < text.size();) {
        // One whole character: its lead byte and its continuation bytes.
        std::size_t end = i + 1;
        while (end < text.size() && IsContinuationByte(text[end]))
            ++end;
        result.append(text.substr(i, end - i));
        if (text[i] == '\n') {
            run = 0;
        } else if (++run == lineLength) {
            result.append(NewLine);
            run = 0;
        }
        i = end;
    }
    return result;
}

std::string StringExtension::RemoveSpecialCharacters(std::string_view str)
{
    std::string result;
    result.reserve(str.size());
    for (const char c : str)
        if (IsKept(c))
            result.push_back(c);
    return result;
}

std::string StringExtension::PadCenter(std::string_view source, int totalWidth, char paddingChar)
{
    if (totalWidth < 0)
        throw ArgumentOutOfRangeError("the total width must not be negative", "totalWidth");
    const auto length = static_cast<long long>(CharacterCount(source));
    if (length >= totalWidth)
        return std::string(source);
    const long long left = (totalWidth - length) / 2;
    const long long right = totalWidth - length - left;
    std::string result;
    result.reserve(source.size() + static_cast<std::size_t>(left + right));
    result.append(static_cast<std::size_t>(left), paddingChar);
    result.append(source);
    result.append(static_cast<std::size_t>(right), paddingChar);
    return result;
}

namespace {

// The capital of a small letter of Latin-1 or Latin Extended-A (the letters of the languages the
// game's names come in), without a locale; the code point itself where there is no single one
// (ß, ĸ, ŉ) or it is no small letter.
char32_t LatinCapital(char32_t c)
{
    if (c >= U'a' && c <= U'z')
        return c - U'a' + U'A';
    if (c == 0xB5)
        return 0x39C;  // micro sign: Greek capital mu
    if ((c >= 0xE0 && c <= 0xFE) && c != 0xF7)
        return c - 0x20;
    if (c == 0xFF)
        return 0x178;
    if (c == 0x131)
        return U'I';  // dotless i
    if (c == 0x17F)
        return U'S';  // long s
    // Extended-A alternates capital and small letter, with the pairs shifted by one between
    // U+0139 and U+0148 and from U+0179 on.
    const bool oddPairs = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
    const bool evenPairs = c >= 0x100 && c <= 0x177 && !oddPairs && c != 0x130 && c != 0x131 && c != 0x138 && c != 0x149;
    if ((oddPairs && c % 2 == 0) || (evenPairs && c % 2 == 1))
        return c - 1;
    return c;
}

// The code point at the start of `text` and its length in bytes; nothing for a byte sequence that
// is not the UTF-8 of a letter of interest (two bytes at most cover every such letter).
std::optional<std::pair<char32_t, std::size_t>> FirstCodePoint(std::string_view text)
{
    const auto lead = static_cast<unsigned char>(text[0]);
    if (lead < 0x80)
        return std::pair<char32_t, std::size_t>{lead, 1};
    if (lead >= 0xC2 && lead <= 0xDF && text.size() >= 2) {
        const auto next = static_cast<unsigned char>(text[1]);
        if ((next & 0xC0) == 0x80)
            return std::pair<char32_t, std::size_t>{static_cast<char32_t>(((lead & 0x1F) << 6) | (next & 0x3F)), 2};
    }
    return std::nullopt;
}

std::string Utf8(char32_t c)
{
    if (c < 0x80)
        return std::string(1, static_cast<char>(c));
    return {static_cast<char>(0xC0 | (c >> 6)), static_cast<char>(0x80 | (c & 0x3F))};
}

}  // namespace

std::string StringExtension::FirstCharToUpper(std::string_view input)
{
    if (input.empty())
        throw ArgumentError("input cannot be empty", "input");
    const auto first = FirstCodePoint(input);
    if (!first)
        return std::string(input);
    return Utf8(LatinCapital(first->first)) + std::string(input.substr(first->second));
}

std::string StringExtension::FirstCharToUpper(const char* input)
{
    if (input == nullptr)
        throw ArgumentNullError("input");
    return FirstCharToUpper(std::string_view(input));
}

std::string StringExtension::FirstCharToUpper(const std::optional<std::string>& input)
{
    if (!input)
        throw ArgumentNullError("input");
    return FirstCharToUpper(std::string_view(*input));
}

}  // namespace Ostrel::Utils
