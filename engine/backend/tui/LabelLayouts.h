#pragma once
// Each label laid out on the cell grid (one character per cell, one line per row, whatever its
// font size: the terminal has one size of character), worked out again only when its text,
// rectangle, cell size or layout settings change, and given back once it is no longer drawn.

#include <cstdint>
#include <string>
#include <unordered_map>

#include "engine/Core/Math.h"
#include "engine/UI/TextLayout.h"

namespace Engine {

class Label;

class LabelLayouts {
public:
    // The label's layout on cells of `cell` canvas units, kept for the frame `frame`.
    const TextLayout& Of(const Label& label, Vec2 cell, std::uint64_t frame);
    // Forgets the layouts of labels not drawn in `frame`.
    void KeepOnly(std::uint64_t frame);

private:
    struct Cached {
        std::string text;
        Rect rect;
        Vec2 cell;
        TextAlignment alignment = TextAlignment::TopLeft;
        bool richText = true;
        bool wordWrap = true;
        TextLayout layout;
        std::uint64_t frame = 0;
    };
    std::unordered_map<const Label*, Cached> _layouts;
};

}  // namespace Engine
