#pragma once
// The measures the screens share, in canvas units: the top bar every screen keeps its title and
// buttons in, the bottom area the keyboard, the menu and the summary take turns in, the margin
// between things, and how far a bottom sheet's background reaches past its sheet over the safe
// area's bottom inset. The designer layout (assets/ui/Layout.json) may move any rectangle; these
// are the built-in ones.

namespace Keyloom::App::ScreenMeasures {

inline constexpr float TopBar = 160;
inline constexpr float BottomArea = 660;
inline constexpr float Gap = 24;
inline constexpr float ButtonHeight = 140;
inline constexpr float Bleed = 400;

}  // namespace Keyloom::App::ScreenMeasures
