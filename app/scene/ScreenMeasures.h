#pragma once
// The measures the procedural parts of the screens share, in canvas units: the top bar every
// screen keeps its title and buttons in, the bottom area the keyboard takes its turn in, and the
// margin between things. The screens' own rectangles are in assets/ui/Layout.json, which uses the
// same measures.

namespace Keyloom::App::ScreenMeasures {

inline constexpr float TopBar = 160;
inline constexpr float BottomArea = 660;
inline constexpr float Gap = 24;

}  // namespace Keyloom::App::ScreenMeasures
