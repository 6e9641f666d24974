#pragma once
// Raised by a read of a JSON or dictionary preference whose stored text is not valid JSON for the
// value's type. The read has written nothing and the stored
// text is still there, untouched: the code that owns the key decides how to recover (for
// instance by writing a fresh value through PrefsExtras::SetString).

#include "engine/Core/LogText.h"

#include <stdexcept>
#include <string>
#include <string_view>

namespace Ostrel::Utils::Prefs {

class PrefsFormatError : public std::runtime_error {
public:
    PrefsFormatError(std::string_view key, std::string_view detail)
        : std::runtime_error("preference \"" + std::string(key) + "\" holds text that is not valid JSON for its type: "
                             // The JSON reader's message quotes the text, which may be megabytes.
                             + Engine::LogText::Quote(detail, 200))
        , _key(key)
    {
    }

    const std::string& Key() const noexcept { return _key; }

private:
    std::string _key;
};

}  // namespace Ostrel::Utils::Prefs
