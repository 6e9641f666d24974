#pragma once
// The fault of one group of designer settings that only make sense together (a keyboard layout,
// the list of colour schemes, one credits entry): thrown by DesignObject's strict accessors with
// the place in the file ("credits[2].licenseUrl") in its message, and caught by the group's
// reader, which logs it once and keeps the group's built-in values.

#include <stdexcept>

namespace Ostrel::Utils {

class DesignError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

}  // namespace Ostrel::Utils
