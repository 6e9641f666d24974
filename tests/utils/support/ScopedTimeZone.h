#pragma once
// Sets the process's TZ for one scope (setenv + tzset) and restores the previous setting, or its
// absence, at the end. POSIX zone strings ("JST-9") need no zone database.

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace Ostrel::Utils::Tests {

class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* zone)
    {
        if (const char* previous = std::getenv("TZ"))
            _previous = previous;
        ::setenv("TZ", zone, 1);
        ::tzset();
    }
    ~ScopedTimeZone()
    {
        if (_previous)
            ::setenv("TZ", _previous->c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
    }
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

private:
    std::optional<std::string> _previous;
};

}  // namespace Ostrel::Utils::Tests
