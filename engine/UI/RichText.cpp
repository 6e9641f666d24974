/*
 * Splits marked-up text into runs that share one colour and one link. The parser collects
 * characters in a pending buffer and keeps a stack of open colours and one of open links; a tag it
 * knows flushes the buffer under the old style and then changes a stack. The strip functions are
 * built on the same parse, so what they drop is exactly what the parser took for a tag. ParseColor
 * serves both the tags and outside callers.
 */
#include "engine/UI/RichText.h"

#include "engine/Core/Ascii.h"

#include <array>
#include <cstdint>

namespace Engine {
namespace {

// A tag longer than this is taken for text: it keeps a line full of '<' from being rescanned to
// its end once per '<'.
constexpr std::size_t MaxTagLength = 256;

struct NamedColor {
    std::string_view name;
    std::uint32_t rgb;
};

// Tints of a phosphor screen rather than pure primaries, so that coloured guesses stay readable
// on the dark terminal background.
constexpr std::array<NamedColor, 7> NamedColors{{
    {"green", 0x4AF07A},
    {"red", 0xFF6666},
    {"orange", 0xFFA347},
    {"yellow", 0xF2D64B},
    {"white", 0xE8F5EC},
    {"grey", 0x7F8C85},
    {"gray", 0x7F8C85},
}};


// Gives -1 for a character that is not a hex digit, which ParseColor turns into a failed parse.
int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    c = Ascii::ToLower(c);
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// Removes one pair of quotes, and only when both ends carry the same kind; a lone or mismatched
// quote stays part of the value.
std::string_view Unquote(std::string_view value)
{
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

// Good for one Run: the finished runs are moved out at the end.
class Parser {
public:
    std::vector<TextRun> Run(std::string_view markup)
    {
        std::size_t i = 0;
        while (i < markup.size()) {
            if (markup[i] == '<') {
                // The window has one character more than the longest tag, to leave room for its
                // '>'.
                const std::string_view rest = markup.substr(i + 1, MaxTagLength + 1);
                const std::size_t close = rest.find('>');
                if (close != std::string_view::npos && Apply(rest.substr(0, close))) {
                    // Steps over the tag and both brackets: in "<color=red>" the '>' is at index 9
                    // of `rest`, and the tag is 11 characters long.
                    i += close + 2;
                    continue;
                }
            }
            // A '<' that opens no known tag is kept as text, and scanning goes on with the
            // character right after it.
            _pending.push_back(markup[i]);
            ++i;
        }
        // Tags still open at the end need no closing; the last text takes their style.
        Flush();
        return std::move(_runs);
    }

private:
    // Carries out one tag (the text between '<' and '>'); false when it is not one we know, so
    // that the caller shows it as text.
    bool Apply(std::string_view tag)
    {
        if (!tag.empty() && tag.front() == '/') {
            const std::string_view name = tag.substr(1);
            // A closing tag with nothing of its kind open is shown as text. Colours and links have
            // separate stacks, so they may overlap: in "<color=red>a<link=x>b</color>c</link>" the
            // c is still in the link but no longer red.
            if (Ascii::EqualsIgnoreCase(name, "color") && !_colors.empty()) {
                Flush();
                _colors.pop_back();
                return true;
            }
            if (Ascii::EqualsIgnoreCase(name, "link") && !_links.empty()) {
                Flush();
                _links.pop_back();
                return true;
            }
            return false;
        }
        const std::size_t eq = tag.find('=');
        if (eq == std::string_view::npos)
            return false;
        const std::string_view name = tag.substr(0, eq);
        const std::string_view value = Unquote(tag.substr(eq + 1));
        if (Ascii::EqualsIgnoreCase(name, "color")) {
            const auto color = RichText::ParseColor(value);
            if (!color)
                return false;
            // The text gathered so far belongs to the style before this tag, so it must be flushed
            // before the stack changes.
            Flush();
            _colors.push_back(*color);
            return true;
        }
        if (Ascii::EqualsIgnoreCase(name, "link")) {
            // An empty ID is refused because an empty link in a run means that it has none.
            if (value.empty())
                return false;
            Flush();
            _links.emplace_back(value);
            return true;
        }
        return false;
    }

    void Flush()
    {
        if (_pending.empty())
            return;
        std::optional<Color> color;
        if (!_colors.empty())
            color = _colors.back();
        const std::string link = _links.empty() ? std::string() : _links.back();
        // Neighbouring runs of the same style are joined:
        // "<color=red>a</color><color=red>b</color>" gives one red run, "ab".
        if (!_runs.empty() && _runs.back().color == color && _runs.back().link == link)
            _runs.back().text += _pending;
        else
            _runs.push_back({std::move(_pending), color, link});
        // Needed after the move as well, since a moved-from string may hold anything.
        _pending.clear();
    }

    std::vector<TextRun> _runs;
    std::string _pending;
    std::vector<Color> _colors;
    std::vector<std::string> _links;
};

}  // namespace

std::vector<TextRun> RichText::Parse(std::string_view markup) { return Parser().Run(markup); }

std::string RichText::StripMarkup(std::string_view markup)
{
    std::string plain;
    plain.reserve(markup.size());
    for (const TextRun& run : Parse(markup))
        plain += run.text;
    return plain;
}

std::string RichText::StripMarkupToLine(std::string_view markup)
{
    std::string line;
    // Each stretch of whitespace becomes one space, and none is added while the line is empty. At
    // most one space can then be left at the end, which is removed below.
    for (char c : StripMarkup(markup)) {
        if (c != ' ' && c != '\n' && c != '\t' && c != '\r')
            line += c;
        else if (!line.empty() && line.back() != ' ')
            line += ' ';
    }
    if (!line.empty() && line.back() == ' ')
        line.pop_back();
    return line;
}

std::optional<Color> RichText::ParseColor(std::string_view value)
{
    for (const NamedColor& named : NamedColors)
        if (Ascii::EqualsIgnoreCase(value, named.name))
            return Color::FromRgb(named.rgb);
    // Past the names, only '#' with 6 or 8 hex digits is accepted; 8 digits just fill the 32 bits.
    if (value.empty() || value.front() != '#' || (value.size() != 7 && value.size() != 9))
        return std::nullopt;
    std::uint32_t bits = 0;
    for (char c : value.substr(1)) {
        const int digit = HexDigit(c);
        if (digit < 0)
            return std::nullopt;
        bits = (bits << 4) | static_cast<std::uint32_t>(digit);
    }
    if (value.size() == 7)
        return Color::FromRgb(bits);
    // The last two digits are the opacity: "#FF000080" gives the colour 0xFF0000 and an alpha of
    // 128 / 255, about 0.5.
    return Color::FromRgb(bits >> 8, static_cast<float>(bits & 0xff) / 255.f);
}

}  // namespace Engine
