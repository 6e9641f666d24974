/*
 * Turns a format string and one float into text, or into nothing when the format is malformed.
 * Format copies literal text and reads each placeholder's index, width and specifier, then hands
 * the specifier to FormatNumber and pads what comes back. FormatNumber settles non-finite values
 * first, then sends a letter with optional digits to the standard helpers and anything else to the
 * custom pattern code. A refusal at any depth travels up as an empty optional, so the caller never
 * gets half-built text. The functions share no state; the order of steps matters only inside each
 * one.
 */
#include "utils/Runtime/Components/CompositeNumberFormat.h"

#include <cctype>
#include <cmath>

#include <fmt/format.h>

namespace Ostrel::Utils {
namespace {

// Digits of a width or precision; none when there are none or too many.
std::optional<int> ReadNumber(std::string_view text, std::size_t& at, int limit)
{
    // The caller's position moves past the digits read, so parsing goes on from there. It is
    // meaningful only on success: after a refusal it may stand in the middle of the number.
    const std::size_t start = at;
    long long value = 0;
    while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) {
        value = value * 10 + (text[at] - '0');
        // Checked at each digit, so a long run of digits is refused before the value can overflow.
        if (value > limit)
            return std::nullopt;
        ++at;
    }
    if (at == start)
        return std::nullopt;
    return static_cast<int>(value);
}

// Thousands separators into the integer digits of a plain decimal text ("1234567.5").
std::string Group(std::string digits)
{
    const std::size_t point = digits.find('.');
    const std::size_t end = point == std::string::npos ? digits.size() : point;
    const std::size_t begin = !digits.empty() && digits[0] == '-' ? 1 : 0;
    // Works from the right, so an insertion never shifts the positions still to be visited. The
    // bound keeps a comma from landing in front of the first digit or just after the sign:
    // "-123456" becomes "-123,456", and "-123" stays as it is.
    for (std::size_t i = end; i > begin + 3; i -= 3)
        digits.insert(i - 3, 1, ',');
    return digits;
}

// "-0.00" reads as a negative zero; the number shown is zero.
std::string DropNegativeZero(std::string text)
{
    if (!text.empty() && text[0] == '-' && text.find_first_not_of("-0.,") == std::string::npos)
        text.erase(0, 1);
    return text;
}

std::string Fixed(double value, int decimals) { return DropNegativeZero(fmt::format("{:.{}f}", value, decimals)); }

// Needs a finite value, since the text is cut at its 'e'; FormatNumber has dealt with the others
// by then. 1234.5 with 2 decimals goes from "1.23e+03" to "1.23E+003".
std::string Exponent(double value, int decimals, bool upper)
{
    std::string text = fmt::format("{:.{}e}", value, decimals);
    // fmt writes at least two exponent digits; the format wants three.
    const std::size_t e = text.find('e');
    std::string mantissa = text.substr(0, e);
    const char sign = text[e + 1];
    std::string digits = text.substr(e + 2);
    while (digits.size() < 3)
        digits.insert(0, 1, '0');
    return DropNegativeZero(mantissa) + (upper ? "E" : "e") + sign + digits;
}

// Takes the float itself because the shortest text depends on the type: 0.1f gives "0.1", while
// the same value widened to double would show the digits of its rounding error. A precision of 0
// counts as none.
std::string General(float value, std::optional<int> precision, bool upper)
{
    std::string text = precision && *precision > 0 ? fmt::format("{:.{}g}", static_cast<double>(value), *precision)
                                                   : fmt::format("{}", value);
    for (char& c : text)
        if (c == 'e' || c == 'E')
            c = upper ? 'E' : 'e';
    return text;
}

// A custom pattern: literal text around one block of digit placeholders.
struct CustomPattern {
    std::string prefix;
    std::string suffix;
    // Only '0's before the point are counted; a '#' there opens the block but asks for no digit.
    int integerZeros = 0;
    // The position of the last '0' after the point, not the number of them: "0.#0" gives 2,
    // because a '#' before a '0' has to be shown too.
    int decimalZeros = 0;
    int decimalPlaces = 0;
    bool grouping = false;
    bool percent = false;
};

// The pattern's parts; none when it is no custom pattern.
std::optional<CustomPattern> ParseCustom(std::string_view pattern)
{
    CustomPattern p;
    std::string& prefix = p.prefix;
    std::string& suffix = p.suffix;
    int& integerZeros = p.integerZeros;
    int& decimalZeros = p.decimalZeros;
    int& decimalPlaces = p.decimalPlaces;
    bool& grouping = p.grouping;
    bool& percent = p.percent;
    bool seenPoint = false;
    bool inBlock = false;
    bool blockDone = false;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        if (c == '0' || c == '#') {
            // Only one block is allowed, so a placeholder after the block has ended, as in "0 0",
            // refuses the pattern.
            if (blockDone)
                return std::nullopt;
            inBlock = true;
            if (seenPoint) {
                ++decimalPlaces;
                if (c == '0')
                    decimalZeros = decimalPlaces;
            } else if (c == '0') {
                ++integerZeros;
            }
        } else if (c == '.' && !seenPoint && !blockDone) {
            seenPoint = true;
            // A point opens the block by itself, so ".00" is a pattern without integer digits.
            inBlock = true;
        } else if (c == ',' && inBlock && !seenPoint && i + 1 < pattern.size() && (pattern[i + 1] == '0' || pattern[i + 1] == '#')) {
            // A comma groups only between integer placeholders. Anywhere else it falls through to
            // the literal branch, where it also ends the block.
            grouping = true;
        } else {
            // The first literal character after the placeholders closes the block; from then on
            // literals go to the suffix instead of the prefix.
            if (inBlock) {
                inBlock = false;
                blockDone = true;
            }
            if (c == '%') {
                percent = true;
                (blockDone ? suffix : prefix) += '%';
            } else if (c == '\'' || c == '"') {
                const std::size_t close = pattern.find(c, i + 1);
                if (close == std::string_view::npos)
                    return std::nullopt;
                (blockDone ? suffix : prefix) += pattern.substr(i + 1, close - i - 1);
                i = close;
            } else if (c == '\\') {
                if (i + 1 >= pattern.size())
                    return std::nullopt;
                (blockDone ? suffix : prefix) += pattern[++i];
            } else {
                (blockDone ? suffix : prefix) += c;
            }
        }
    }
    if (!inBlock && !blockDone)
        return std::nullopt;
    if (decimalPlaces > CompositeNumberFormat::MaxPrecision || integerZeros > CompositeNumberFormat::MaxPrecision)
        return std::nullopt;
    return p;
}

std::optional<std::string> Custom(std::string_view pattern, double value)
{
    const std::optional<CustomPattern> parsed = ParseCustom(pattern);
    if (!parsed)
        return std::nullopt;
    const auto& [prefix, suffix, integerZeros, decimalZeros, decimalPlaces, grouping, percent] = *parsed;
    // Scaled once, however many percent signs the pattern holds.
    if (percent)
        value *= 100;
    // Formatted without its sign, so that zero padding and grouping see digits only; the sign is
    // put back at the end.
    std::string number = fmt::format("{:.{}f}", std::fabs(value), decimalPlaces);
    // Optional decimals ('#') that came out as trailing zeros are dropped.
    if (decimalPlaces > decimalZeros) {
        // Trimming stops at this length, which protects the decimals a '0' asked for. With "0.0#",
        // 1.5 comes out as "1.50" and is cut to "1.5", while 2 stops at "2.0".
        std::size_t keep = number.size() - static_cast<std::size_t>(decimalPlaces - decimalZeros);
        while (number.size() > keep && number.back() == '0')
            number.pop_back();
        if (number.back() == '.')
            number.pop_back();
    }
    const std::size_t point = number.find('.');
    std::string integer = number.substr(0, point);
    const std::string fraction = point == std::string::npos ? "" : number.substr(point);
    // The integer part keeps as many digits as the '0's ask for; a lone zero is only shown when
    // one is asked for.
    while (static_cast<int>(integer.size()) < integerZeros)
        integer.insert(0, 1, '0');
    if (integer == "0" && integerZeros == 0)
        integer.clear();
    // Comes after the zero padding so that the added zeros are grouped as well: "0,000" shows 5 as
    // "0,005".
    if (grouping)
        integer = Group(integer);
    std::string digits = integer + fraction;
    // Decided from the rounded digits, so -0.001 under "0.00" shows "0.00" without a sign.
    const bool negative = value < 0 && digits.find_first_of("123456789") != std::string::npos;
    // The sign leads, before any literal text, as it does with the standard formats.
    return (negative ? "-" : "") + prefix + digits + suffix;
}

}  // namespace

std::optional<std::string> CompositeNumberFormat::FormatNumber(std::string_view specifier, float value)
{
    if (std::isnan(value))
        return std::string("NaN");
    if (std::isinf(value))
        return std::string(value > 0 ? "Infinity" : "-Infinity");
    const double number = value;
    if (specifier.empty())
        return General(value, std::nullopt, true);
    const char letter = specifier[0];
    // A letter followed by nothing but digits is always taken as a standard format, so "x0" is
    // refused below rather than read as a custom pattern with a literal x.
    const bool standard = std::isalpha(static_cast<unsigned char>(letter)) &&
                          specifier.find_first_not_of("0123456789", 1) == std::string_view::npos;
    if (!standard)
        return Custom(specifier, number);
    std::optional<int> precision;
    if (specifier.size() > 1) {
        std::size_t at = 1;
        precision = ReadNumber(specifier, at, MaxPrecision);
        if (!precision)
            return std::nullopt;
    }
    const bool upper = std::isupper(static_cast<unsigned char>(letter)) != 0;
    switch (std::toupper(static_cast<unsigned char>(letter))) {
    case 'G':
        return General(value, precision, upper);
    case 'R':
        return precision ? std::nullopt : std::optional<std::string>(General(value, std::nullopt, upper));
    case 'F':
        return Fixed(number, precision.value_or(2));
    case 'N':
        return Group(Fixed(number, precision.value_or(2)));
    case 'P':
        return Group(Fixed(number * 100, precision.value_or(2))) + " %";
    case 'E':
        return Exponent(number, precision.value_or(6), upper);
    default:
        return std::nullopt;
    }
}

std::optional<std::string> CompositeNumberFormat::Format(std::string_view format, float value)
{
    std::string out;
    for (std::size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        if (c == '}') {
            if (i + 1 < format.size() && format[i + 1] == '}') {
                out += '}';
                ++i;
                continue;
            }
            return std::nullopt;
        }
        if (c != '{') {
            out += c;
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == '{') {
            out += '{';
            ++i;
            continue;
        }
        std::size_t at = i + 1;
        // With a limit of 0 the only index that passes is zero.
        const std::optional<int> index = ReadNumber(format, at, 0);
        if (!index)
            return std::nullopt;
        while (at < format.size() && format[at] == ' ')
            ++at;
        int width = 0;
        if (at < format.size() && format[at] == ',') {
            ++at;
            while (at < format.size() && format[at] == ' ')
                ++at;
            const bool left = at < format.size() && format[at] == '-';
            if (left)
                ++at;
            const std::optional<int> w = ReadNumber(format, at, MaxWidth);
            if (!w)
                return std::nullopt;
            width = left ? -*w : *w;
            while (at < format.size() && format[at] == ' ')
                ++at;
        }
        std::string_view specifier;
        if (at < format.size() && format[at] == ':') {
            // The first closing brace ends the specifier, even inside quotes, so a custom pattern
            // cannot contain one.
            const std::size_t close = format.find('}', at + 1);
            if (close == std::string_view::npos)
                return std::nullopt;
            specifier = format.substr(at + 1, close - at - 1);
            if (specifier.find('{') != std::string_view::npos)
                return std::nullopt;
            at = close;
        }
        if (at >= format.size() || format[at] != '}')
            return std::nullopt;
        std::optional<std::string> number = FormatNumber(specifier, value);
        if (!number)
            return std::nullopt;
        // The width is a minimum: longer text is kept whole. "{0,-6:F1}" turns 2.5 into "2.5" and
        // three spaces.
        const std::size_t size = static_cast<std::size_t>(width < 0 ? -width : width);
        if (number->size() < size) {
            if (width > 0)
                number->insert(0, size - number->size(), ' ');
            else
                number->append(size - number->size(), ' ');
        }
        out += *number;
        // Stands on the closing brace, which the loop's own step then passes.
        i = at;
    }
    return out;
}

}  // namespace Ostrel::Utils
