#pragma once
// What the browser's scroll view shares with its pages: the selected page, what a tap on a page
// does and what a tap on a piece of the selected page does.

#include <cstdint>
#include <functional>

#include "game/Pieces/IGameCollectible.h"

namespace Keyloom::Collection::UI {

class Context {
public:
    std::int32_t SelectedIndex = -1;
    std::function<void(int)> OnCellClicked;
    std::function<void(const Pieces::GameCollectiblePtr&)> OnPieceClicked;
};

}  // namespace Keyloom::Collection::UI
