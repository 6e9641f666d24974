#pragma once
// What the browser's scroll view shares with its pages: the selected page and what a tap on a
// page does.

#include <cstdint>
#include <functional>

namespace Keyloom::Collection::UI {

class Context {
public:
    std::int32_t SelectedIndex = -1;
    std::function<void(int)> OnCellClicked;
};

}  // namespace Keyloom::Collection::UI
