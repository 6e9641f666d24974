#pragma once
// The system clipboard of a desktop backend, for the platform to put texts on. A backend that
// has one (the SDL window, the text terminal's) hands it to the platform; without it the
// platform keeps the text in memory.

#include <string>
#include <string_view>

namespace Engine {

class Clipboard {
public:
    virtual ~Clipboard() = default;
    // False when the system refused the text.
    virtual bool SetText(std::string_view text) = 0;
    virtual std::string GetText() const = 0;
    // False for a clipboard that is only asked to take the text and never says whether it did
    // (a terminal's): the text was sent, not known to be copied.
    virtual bool Confirms() const { return true; }
};

}  // namespace Engine
