/*
 * Places text on a grid of equal cells: Build splits it into styled runs, Builder decodes them
 * into cells and breaks those into lines, and Finish aligns the lines in the rectangle. Spans
 * refer to their style by index, which leads back to the colour and link. Add may be called
 * repeatedly, since a paragraph can cross several runs; Finish comes last and empties the builder.
 * LinkRegions and LinkAt work from the finished lines.
 */
#include "engine/UI/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/Core/SceneObject.h"
#include "engine/UI/RichText.h"

namespace Engine {
namespace {

constexpr char32_t Replacement = 0xFFFD;
constexpr int TabStop = 4;

struct Cell {
    char32_t glyph;
    std::size_t style;
};

// Decodes one UTF-8 sequence at `i`, moving `i` past it. A broken sequence yields U+FFFD for its
// first byte, so the rest of the text still decodes.
char32_t NextCodepoint(std::string_view text, std::size_t& i)
{
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    int length = 0;
    char32_t cp = 0;
    if (lead < 0x80) {
        ++i;
        return lead;
    }
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        cp = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        cp = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        cp = lead & 0x07;
    } else {
        ++i;
        return Replacement;
    }
    if (i + static_cast<std::size_t>(length) > text.size()) {
        ++i;
        return Replacement;
    }
    for (int k = 1; k < length; ++k) {
        const unsigned char next = byte(i + static_cast<std::size_t>(k));
        if ((next & 0xC0) != 0x80) {
            ++i;
            return Replacement;
        }
        // Each continuation byte adds six bits: E2 82 AC goes from 2 to 0x82 to 0x20AC.
        cp = (cp << 6) | (next & 0x3F);
    }
    static constexpr char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    // The index passes the whole sequence before the value is checked, so a complete but overlong
    // form, a surrogate or a value above U+10FFFF gives a single replacement. C0 80, for instance,
    // decodes to 0, below the 0x80 that two bytes require.
    i += static_cast<std::size_t>(length);
    if (cp < smallest[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return Replacement;
    return cp;
}

// Share of a line's free width that goes to its left; VerticalFactor does the same for the free
// height above the text.
float HorizontalFactor(TextAlignment a)
{
    switch (a) {
    case TextAlignment::TopLeft:
    case TextAlignment::Left:
    case TextAlignment::BottomLeft:
        return 0;
    case TextAlignment::Top:
    case TextAlignment::Center:
    case TextAlignment::Bottom:
        return 0.5f;
    default:
        return 1;
    }
}

float VerticalFactor(TextAlignment a)
{
    switch (a) {
    case TextAlignment::TopLeft:
    case TextAlignment::Top:
    case TextAlignment::TopRight:
        return 0;
    case TextAlignment::Left:
    case TextAlignment::Center:
    case TextAlignment::Right:
        return 0.5f;
    default:
        return 1;
    }
}

class Builder {
public:
    explicit Builder(const TextLayout::Settings& settings) : _settings(settings)
    {
        // The small addition below keeps a width of exactly ten cells from rounding down to nine.
        // An advance of zero leaves the limit unset, and comparing as double first keeps the cast
        // within int range.
        const float advance = settings.metrics.advance;
        // A label narrower than one cell still shows one character per line rather than none.
        const double columns = std::floor(static_cast<double>(settings.rect.width) / advance + 1e-3);
        if (settings.wordWrap && advance > 0 && columns < _maxColumns)
            _maxColumns = columns >= 1 ? static_cast<int>(columns) : 1;
    }

    void Add(std::string_view text, std::size_t style)
    {
        std::size_t i = 0;
        while (i < text.size()) {
            const char32_t cp = NextCodepoint(text, i);
            if (cp == '\n') {
                EndParagraph();
                _open = true;
            } else if (cp == '\t') {
                // Stops count from the start of the paragraph, before wrapping: after one
                // character a tab adds three spaces, after four it adds four.
                do
                    _paragraph.push_back({U' ', style});
                while (_paragraph.size() % TabStop != 0);
            } else if (cp >= 0x20 && cp != 0x7F) {
                // Carriage returns are dropped here, so a CRLF pair breaks the line once.
                _paragraph.push_back({cp, style});
            }
        }
    }

    // Breaks the last paragraph into lines.
    void EndParagraph()
    {
        if (_paragraph.empty()) {
            if (_open)
                _lines.emplace_back();
            _open = false;
            return;
        }
        const std::size_t max = static_cast<std::size_t>(_maxColumns);
        std::size_t start = 0;
        while (start < _paragraph.size()) {
            if (_paragraph.size() - start <= max) {
                Emit(start, _paragraph.size());
                break;
            }
            // The search starts one cell past the last that fits, since a space there lets the
            // line be full: with a limit of 4, "abcd efgh" breaks at index 4 into "abcd" and
            // "efgh". It stops above start, so 0 can mean that no space was found and the word
            // must be cut at the limit.
            std::size_t brk = 0;
            for (std::size_t j = start + max; j > start; --j)
                if (_paragraph[j].glyph == U' ') {
                    brk = j;
                    break;
                }
            if (brk == 0) {
                Emit(start, start + max);
                start += max;
                continue;
            }
            std::size_t end = brk;
            // Spaces on both sides of the break go to neither line, so they do not shift centred
            // or right-aligned text.
            while (end > start && _paragraph[end - 1].glyph == U' ')
                --end;
            Emit(start, end);
            start = brk;
            while (start < _paragraph.size() && _paragraph[start].glyph == U' ')
                ++start;
        }
        _paragraph.clear();
        _open = false;
    }

    std::vector<TextLayout::Line> Finish()
    {
        EndParagraph();
        const Rect& r = _settings.rect;
        const FontMetrics& m = _settings.metrics;
        const float h = HorizontalFactor(_settings.alignment);
        // Text taller than the rectangle makes the free height negative, so centred lines spill
        // equally above and below, and bottom-aligned ones above.
        const float top = r.y + (r.height - static_cast<float>(_lines.size()) * m.lineHeight) * VerticalFactor(_settings.alignment);
        for (std::size_t i = 0; i < _lines.size(); ++i) {
            auto& line = _lines[i];
            line.origin = {r.x + (r.width - static_cast<float>(line.columns) * m.advance) * h, top + static_cast<float>(i) * m.lineHeight};
        }
        return std::move(_lines);
    }

private:
    void Emit(std::size_t begin, std::size_t end)
    {
        TextLayout::Line line;
        line.columns = static_cast<int>(end - begin);
        // A new span starts where the style changes; its column counts from the start of the line,
        // not of the paragraph.
        for (std::size_t k = begin; k < end; ++k) {
            const Cell& cell = _paragraph[k];
            if (line.spans.empty() || line.spans.back().style != cell.style)
                line.spans.push_back({{}, static_cast<int>(k - begin), cell.style});
            line.spans.back().text.push_back(cell.glyph);
        }
        _lines.push_back(std::move(line));
    }

    // Held by reference, so the settings must outlive the builder.
    const TextLayout::Settings& _settings;
    int _maxColumns = 1 << 30;
    std::vector<Cell> _paragraph;
    bool _open = false;  // a newline started a paragraph that may stay empty
    std::vector<TextLayout::Line> _lines;
};

}  // namespace

TextLayout TextLayout::Build(std::string_view text, const Settings& settings)
{
    TextLayout layout;
    layout._metrics = settings.metrics;
    Builder builder(settings);
    if (settings.richText) {
        for (TextRun& run : RichText::Parse(text)) {
            layout._styles.push_back({run.color, std::move(run.link)});
            builder.Add(run.text, layout._styles.size() - 1);
        }
    } else {
        // One default style makes index 0 valid for plain text too.
        layout._styles.push_back({});
        builder.Add(text, 0);
    }
    layout._lines = builder.Finish();
    return layout;
}

TextLayout TextLayout::For(const Label& label)
{
    const Settings settings{label.Object().WorldRect(), FontMetrics::ForSize(label.fontSize), label.alignment, label.richText,
                            label.wordWrap};
    return Build(label.text, settings);
}

std::vector<LinkRegion> TextLayout::LinkRegions() const
{
    std::vector<LinkRegion> regions;
    for (const Line& line : _lines) {
        // Merging looks back no further than this, so a link that wraps gets a separate region on
        // each line.
        const std::size_t firstOfLine = regions.size();
        for (const Span& span : line.spans) {
            const std::string& id = _styles[span.style].link;
            if (id.empty())
                continue;
            // With cells 12 wide, two-character spans of one link at columns 3 and 5 meet 60 from
            // the line's start and become one region 48 wide.
            const float x = line.origin.x + static_cast<float>(span.column) * _metrics.advance;
            const float width = static_cast<float>(span.text.size()) * _metrics.advance;
            // Neighbouring spans of one link (a colour change inside it) make one region.
            if (regions.size() > firstOfLine && regions.back().id == id &&
                std::fabs(regions.back().rect.x + regions.back().rect.width - x) < 1e-3f) {
                regions.back().rect.width += width;
                continue;
            }
            regions.push_back({id, {x, line.origin.y, width, _metrics.lineHeight}});
        }
    }
    return regions;
}

std::optional<std::string> TextLayout::LinkAt(Vec2 position) const
{
    // Regions are rebuilt on each call, and the first hit in text order wins.
    for (const LinkRegion& region : LinkRegions())
        if (region.rect.Contains(position))
            return region.id;
    return std::nullopt;
}

}  // namespace Engine
