#pragma once
// The one error of the puzzle core: a guess submitted to a puzzle that has ended, or a guess the
// judge cannot compare with its password. It carries only its message; no caller catches it (the
// engine's dispatch logs it and drops the key press that caused it).

#include <stdexcept>
#include <string>

namespace Keyloom::Puzzle::Exceptions {

class PuzzleException : public std::runtime_error {
public:
    explicit PuzzleException(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace Keyloom::Puzzle::Exceptions
