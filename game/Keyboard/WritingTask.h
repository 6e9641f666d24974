#pragma once
// One request to the keyboard writer: a text to type and what to do once it has been typed.

#include <functional>
#include <string>

namespace Keyloom::Keyboard {

struct WritingTask {
    std::string Text;                  // may hold several lines
    std::function<void()> OnComplete;  // may be empty
};

}  // namespace Keyloom::Keyboard
