#pragma once
// Where each character of a label goes: rich-text runs broken into lines (at explicit newlines,
// and at spaces when the label wraps), aligned in the label's rectangle on a monospace grid.
// The window's renderer draws exactly this layout, so code without a renderer (the game asking
// which link a touch hit, the headless driver, tests) gets the same positions from it.
//
// Positions are in canvas units. Every character takes one cell of `FontMetrics::advance`;
// tabs stop every four cells; other control characters take none.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Core/Math.h"
#include "engine/UI/Label.h"

namespace Engine {

struct FontMetrics {
    float advance = 0;     // width of one character cell
    float lineHeight = 0;  // distance from one line's top to the next one's

    // The cells of the game's monospace font (JetBrains Mono: 0.6 em wide, lines of 1.32 em).
    static FontMetrics ForSize(float fontSize) { return {fontSize * 0.6f, fontSize * 1.32f}; }
};

struct LinkRegion {
    std::string id;
    Rect rect;

    friend bool operator==(const LinkRegion&, const LinkRegion&) = default;
};

class TextLayout {
public:
    struct Style {
        std::optional<Color> color;  // none: the label's colour
        std::string link;
    };
    // Characters of one style, starting at `column` of their line.
    struct Span {
        std::u32string text;
        int column = 0;
        std::size_t style = 0;
    };
    struct Line {
        Vec2 origin;  // top-left corner of the line's first cell
        int columns = 0;
        std::vector<Span> spans;
    };
    struct Settings {
        Rect rect;
        FontMetrics metrics;
        TextAlignment alignment = TextAlignment::TopLeft;
        bool richText = true;
        bool wordWrap = true;
    };

    static TextLayout Build(std::string_view text, const Settings& settings);
    // The layout the renderer draws for a label in its last laid-out rectangle.
    static TextLayout For(const Label& label);

    const std::vector<Line>& Lines() const { return _lines; }
    const std::vector<Style>& Styles() const { return _styles; }
    const FontMetrics& Metrics() const { return _metrics; }
    // One rectangle per line a link covers, in text order.
    std::vector<LinkRegion> LinkRegions() const;
    // The link at a canvas position, if any.
    std::optional<std::string> LinkAt(Vec2 position) const;

private:
    std::vector<Line> _lines;
    std::vector<Style> _styles;
    FontMetrics _metrics;
};

}  // namespace Engine
