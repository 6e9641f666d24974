#pragma once
// The system clipboard of a desktop backend, for the platform to put texts on. A backend that
// has one (the SDL window) hands it to the platform; without it the platform keeps the text in
// memory.

#include <string>
#include <string_view>

namespace Engine {

class Clipboard {
public:
    virtual ~Clipboard() = default;
    // False when the system refused the text.
    virtual bool SetText(std::string_view text) = 0;
    virtual std::string GetText() const = 0;
};

}  // namespace Engine
