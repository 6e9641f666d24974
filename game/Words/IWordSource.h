#pragma once
// Where passwords come from. The puzzle factory draws one random word per new puzzle.

#include <string>

namespace Keyloom::Words {

class IWordSource {
public:
    virtual ~IWordSource() = default;

    // A random word of `length` letters.
    virtual std::string GetRandomWord(int length) = 0;
};

}  // namespace Keyloom::Words
