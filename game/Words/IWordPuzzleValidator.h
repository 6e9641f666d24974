#pragma once
// The dictionary test: whether a guess is a real word. The solution validator refuses a guess
// that is not a word without spending a try.

#include <string>

namespace Keyloom::Words {

class IWordPuzzleValidator {
public:
    virtual ~IWordPuzzleValidator() = default;

    // Exact, case-sensitive membership: callers pass lower-case text.
    virtual bool IsWord(const std::string& text) const = 0;
};

}  // namespace Keyloom::Words
