/*
 * Parses dotted version text into a list of integers, and writes and compares that list. The
 * constructor does all the checking, so a constructed version holds two to four components, which
 * the accessors and the comparison rely on. TryParse runs the same constructor and turns its
 * exception into an empty result.
 */
#include "game/Version/Version.h"

#include "engine/Core/LogText.h"

#include <limits>
#include <stdexcept>

namespace Keyloom::Version {

Version::Version(std::string_view text)
{
    std::size_t start = 0;
    while (true) {
        const std::size_t dot = text.find('.', start);
        // For "1.20" the first pass takes "1" and the second, finding no further dot, takes "20".
        // A trailing dot leaves an empty last part, which is refused below.
        const std::string_view part = text.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
        if (part.empty())
            throw std::invalid_argument("'" + Engine::LogText::Quote(text) + "' is not a version: empty component");
        std::int64_t value = 0;
        for (char c : part) {
            if (c < '0' || c > '9')
                throw std::invalid_argument("'" + Engine::LogText::Quote(text) + "' is not a version: only digits and dots are allowed");
            value = value * 10 + (c - '0');
            // Checked after every digit, so the value before a step is at most 2147483647 and ten
            // times that plus 9 still fits in 64 bits.
            if (value > std::numeric_limits<std::int32_t>::max())
                throw std::invalid_argument("'" + Engine::LogText::Quote(text) + "' is not a version: a component is too large");
        }
        _components.push_back(static_cast<std::int32_t>(value));
        if (_components.size() > 4)
            throw std::invalid_argument("'" + Engine::LogText::Quote(text) + "' is not a version: more than four components");
        if (dot == std::string_view::npos)
            break;
        start = dot + 1;
    }
    // Major() and Minor() index the list without a check and depend on this minimum.
    if (_components.size() < 2)
        throw std::invalid_argument("'" + Engine::LogText::Quote(text) + "' is not a version: it needs major.minor");
}

std::optional<Version> Version::TryParse(std::string_view text)
{
    try {
        return Version(text);
    } catch (const std::invalid_argument&) {
        return std::nullopt;
    }
}

std::string Version::ToString() const
{
    std::string text;
    for (std::size_t i = 0; i < _components.size(); ++i) {
        if (i > 0)
            text += '.';
        // Leading zeros are lost in parsing: "1.02" comes back as "1.2".
        text += std::to_string(_components[i]);
    }
    return text;
}

std::strong_ordering operator<=>(const Version& a, const Version& b)
{
    // Absent components read as -1, below every present one.
    for (std::size_t i = 0; i < 4; ++i) {
        // Numbers are compared, not text, so 1.10 is above 1.9. Four passes cover the longest list
        // the constructor accepts.
        const std::int32_t left = i < a._components.size() ? a._components[i] : -1;
        const std::int32_t right = i < b._components.size() ? b._components[i] : -1;
        if (left != right)
            return left <=> right;
    }
    return std::strong_ordering::equal;
}

}  // namespace Keyloom::Version
