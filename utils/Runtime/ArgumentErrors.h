#pragma once
// The argument errors of the utility library. They are the standard exceptions the design names
// (std::invalid_argument, std::out_of_range) with the name of the offending parameter attached,
// so that a caller or a test can tell which argument was refused without parsing the message.

#include <stdexcept>
#include <string>
#include <string_view>

namespace Ostrel::Utils {

// An argument that is present but not acceptable.
class ArgumentError : public std::invalid_argument {
public:
    ArgumentError(std::string_view message, std::string_view paramName)
        : std::invalid_argument(std::string(message) + " (parameter '" + std::string(paramName) + "')")
        , _paramName(paramName)
    {
    }

    const std::string& ParamName() const noexcept { return _paramName; }

private:
    std::string _paramName;
};

// An argument that is missing (a null pointer, an empty optional, an empty function).
class ArgumentNullError : public ArgumentError {
public:
    explicit ArgumentNullError(std::string_view paramName) : ArgumentError("value cannot be missing", paramName) {}
};

// An argument outside the range the operation accepts.
class ArgumentOutOfRangeError : public std::out_of_range {
public:
    ArgumentOutOfRangeError(std::string_view message, std::string_view paramName)
        : std::out_of_range(std::string(message) + " (parameter '" + std::string(paramName) + "')")
        , _paramName(paramName)
    {
    }

    const std::string& ParamName() const noexcept { return _paramName; }

private:
    std::string _paramName;
};

}  // namespace Ostrel::Utils
