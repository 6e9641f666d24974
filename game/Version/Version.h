#pragma once
// A version: two to four dotted non-negative decimal integers, major.minor[.build[.revision]].
// Versions compare component by component, major first; an absent build or revision is lower than
// any present one, 0 included, so 1.2 < 1.2.0. The text form is the components that were given.

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Keyloom::Version {

class Version {
public:
    // Throws std::invalid_argument for anything but 2 to 4 components of decimal digits (no sign,
    // no spaces, no empty component), or a component above 2147483647.
    explicit Version(std::string_view text);
    static std::optional<Version> TryParse(std::string_view text);

    std::int32_t Major() const { return _components[0]; }
    std::int32_t Minor() const { return _components[1]; }
    // -1 when absent.
    std::int32_t Build() const { return _components.size() > 2 ? _components[2] : -1; }
    std::int32_t Revision() const { return _components.size() > 3 ? _components[3] : -1; }

    std::string ToString() const;

    friend std::strong_ordering operator<=>(const Version& a, const Version& b);
    friend bool operator==(const Version& a, const Version& b) { return (a <=> b) == 0; }

private:
    std::vector<std::int32_t> _components;
};

}  // namespace Keyloom::Version
