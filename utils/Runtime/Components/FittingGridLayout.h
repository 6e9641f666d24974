#pragma once
// A list laid out in as few columns as keep its rows tall enough: with one column every child
// gets an equal share of the height (at most `maxCellHeight`), and when that share would fall
// below `minCellHeight` the list takes a second column, then a third, up to `maxColumns`. Rows fill
// from the top-left, row by row. A long list (the credits) so stays one readable column on a tall
// phone and spreads across a wide window, with every row a comfortable touch target.

#include "engine/UI/LayoutGroup.h"

namespace Ostrel::Utils {

class FittingGridLayout : public Engine::LayoutGroup {
public:
    Engine::Vec2 spacing{0, 0};
    float minCellHeight = 100;
    float maxCellHeight = 140;
    int maxColumns = 3;

    // Columns the given number of children take inside a rectangle of that size.
    int Columns(const Engine::Rect& own, std::size_t childCount) const;
    std::vector<Engine::Rect> Arrange(const Engine::Rect& own, const std::vector<const Engine::SceneObject*>& children) const override;

private:
    float CellHeight(float innerHeight, std::size_t childCount, int columns) const;
};

}  // namespace Ostrel::Utils
