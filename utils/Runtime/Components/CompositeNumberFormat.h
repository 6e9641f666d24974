#pragma once
// Composite formatting of one number, as designers write it in text settings: "Score: {0}",
// "{0:F1} s", "{0,8:N0}", "{0:0.0#}%". The text is copied with "{{" and "}}" standing for single
// braces, and each "{0[,width][:format]}" is replaced by the number. Formats:
//
//   (none), G[n], R   shortest text that reads back as the same float; G with n significant digits
//   F[n] / N[n]       n decimals (2 when n is left out); N groups thousands with ","
//   P[n]              the number times 100, grouped, with n decimals and " %"
//   E[n]              one digit, n decimals (6 by default), "E", sign and three exponent digits
//   custom            "0" a digit always shown, "#" a digit shown when significant, "." the decimal
//                     point, "," between digits groups thousands, "%" multiplies by 100; quoted
//                     ('...' or "...") and other characters before or after the digits are copied
//
// Lower-case letters give lower-case exponents. The culture is the invariant one: "." for the
// decimal point, "," between thousands. A negative width pads on the right. Anything else (an
// index other than 0, an unclosed brace, a format this does not know) is malformed: Format then
// returns nothing rather than guessing.

#include <optional>
#include <string>
#include <string_view>

namespace Ostrel::Utils {

class CompositeNumberFormat {
public:
    CompositeNumberFormat() = delete;

    // Widths and precisions beyond these are refused as malformed; no text needs them, and bad
    // settings must not make huge strings.
    static constexpr int MaxWidth = 1000;
    static constexpr int MaxPrecision = 99;

    static std::optional<std::string> Format(std::string_view format, float value);
    // One number by one format specifier (the part after ':'), without braces or width.
    static std::optional<std::string> FormatNumber(std::string_view specifier, float value);
};

}  // namespace Ostrel::Utils
