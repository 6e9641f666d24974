#pragma once
// The markup of a label's text: `<color=#RRGGBB>`, `<color=#RRGGBBAA>` or a named colour
// (green, red, orange, yellow, white, grey) up to `</color>`, and `<link=ID>` ... `</link>` for
// regions that report touches by ID. Tags nest, their names ignore case, and anything that is not
// a well-formed tag we know is shown as it was typed: a typewriter halfway through a tag ("<col")
// prints those characters rather than swallowing them. Parsing never throws.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Core/Math.h"

namespace Engine {

// A stretch of text in one style. No colour means the label's own colour; an empty link means
// the text belongs to no link.
struct TextRun {
    std::string text;
    std::optional<Color> color;
    std::string link;

    friend bool operator==(const TextRun&, const TextRun&) = default;
};

class RichText {
public:
    // Runs in text order; neighbouring runs always differ in style, and no run is empty.
    static std::vector<TextRun> Parse(std::string_view markup);
    // The text a player would read, with every tag that Parse understands removed.
    static std::string StripMarkup(std::string_view markup);
    // StripMarkup read as one line: every run of white space (line breaks too) one space, none at
    // either end. What a screen reader is handed.
    static std::string StripMarkupToLine(std::string_view markup);
    // "#RRGGBB", "#RRGGBBAA" or a named colour, any case; nothing for anything else.
    static std::optional<Color> ParseColor(std::string_view value);
};

}  // namespace Engine
