#pragma once
// Raised when JSON text is well-formed but does not describe a value of the type it is read
// into: a dictionary member name that is not a key of the dictionary's key type, a dictionary
// that is not a JSON object. JSON text that is not well-formed raises nlohmann-json's own errors.

#include <stdexcept>
#include <string>

namespace Ostrel::Utils {

class JsonConversionError : public std::runtime_error {
public:
    explicit JsonConversionError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace Ostrel::Utils
