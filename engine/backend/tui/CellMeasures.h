#pragma once
// The measures the text terminal's scene drawing shares between its parts: how canvas lengths
// and positions become whole cells, and what is too faint to draw.

#include <algorithm>
#include <cmath>

namespace Engine::CellMeasures {

// Nearly clear layers are left out: in a terminal they would only flatten what lies under them.
constexpr float Invisible = 0.02f;
// A text at least this share of its control's (or fill's) height is what the control says.
constexpr float CaptionShare = 0.6f;

inline int RoundToCell(float position, float size) { return static_cast<int>(std::lround(position / size)); }

// A length of `size` canvas units in whole cells, at least one.
inline int WholeCells(float size, float cell) { return std::max(1, static_cast<int>(std::lround(size / cell))); }

// The first cell of a run of `count` cells centred on `centre` (in cells).
inline int RunStart(float centre, int count) { return static_cast<int>(std::lround(centre - static_cast<float>(count) / 2)); }

}  // namespace Engine::CellMeasures
