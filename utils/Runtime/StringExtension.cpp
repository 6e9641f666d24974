#include "utils/Runtime/StringExtension.h"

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

std::string StringExtension::FirstCharToUpper(std::string_view input)
{
    if (input.empty())
        throw ArgumentError("input cannot be empty", "input");
    std::string result(input);
    if (result[0] >= 'a' && result[0] <= 'z')
        result[0] = static_cast<char>(result[0] - 'a' + 'A');
    return result;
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
