#pragma once
// One request to the keyboard writer: a text to type and what to do once it has been typed.

#include <cstdint>
#include <functional>
#include <string>

namespace Keyloom::Keyboard {

struct WritingTask {
    std::string Text;                  // may hold several lines
    std::function<void()> OnComplete;  // may be empty
    // The terminal's program switch count when the text was queued: the text is typed, and its
    // action run, only while that program still runs.
    std::uint64_t ProgramSwitches = 0;
};

}  // namespace Keyloom::Keyboard
