#pragma once
// Text in a rectangle. With rich text on, `<color=#RRGGBB>...</color>` (and named colours) colour
// parts of the text and `<link=ID>...</link>` marks regions that report touches by ID; the window's
// renderer draws it with the monospace font.

#include <string>

#include "engine/UI/Graphic.h"

namespace Engine {

enum class TextAlignment { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

// What becomes of lines that do not fit entirely inside the label's rectangle: drawn beyond it,
// or left out (a terminal's oldest lines at the top of its window).
enum class VerticalOverflow { Overflow, Truncate };

class Label : public Graphic {
public:
    Label() { raycastTarget = false; }

    std::string text;
    float fontSize = 48;
    TextAlignment alignment = TextAlignment::TopLeft;
    bool richText = true;
    bool wordWrap = true;
    VerticalOverflow verticalOverflow = VerticalOverflow::Overflow;
};

}  // namespace Engine
