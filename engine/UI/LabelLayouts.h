#pragma once
// The layouts of the labels a renderer draws, kept from frame to frame while a label's text, size,
// rectangle, alignment and flags stay the same: a terminal that has printed thousands of lines
// lays none of them out again to draw a frame like the last. Labels not drawn in a frame (gone,
// or hidden) give their layouts back when it ends.

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>

#include "engine/UI/TextLayout.h"

namespace Engine {

class LabelLayouts {
public:
    void BeginFrame() { ++_frame; }
    // The layout of `label` in its last laid-out rectangle, in the character cells of `metrics`
    // when given (a text terminal has one size of character) or else of its font size; valid
    // until EndFrame.
    const TextLayout& Of(const Label& label, std::optional<FontMetrics> metrics = std::nullopt);
    void EndFrame();

private:
    struct Cached {
        std::string text;
        FontMetrics metrics;
        Rect rect;
        TextAlignment alignment = TextAlignment::TopLeft;
        bool richText = true;
        bool wordWrap = true;
        TextLayout layout;
        std::uint64_t frame = 0;
    };

    std::unordered_map<const Label*, Cached> _layouts;
    std::uint64_t _frame = 0;
};

// What every renderer that walks a label's layout draws alike. The colour of a span in `style`: a
// style's own colour keeps the label's opacity.
Color SpanColor(const TextLayout::Style& style, const Label& label);
// False for a line that a truncating label leaves out, as outside its rectangle.
bool LineShows(const TextLayout& layout, const TextLayout::Line& line, const Label& label);

}  // namespace Engine
