#pragma once
// Two small helpers of the game on sequences (anything with begin() and end()):
// ForEach, and Join, which writes the elements as one text with a separator between them.

#include <fmt/format.h>

#include <functional>
#include <iterator>
#include <string>
#include <string_view>

namespace Keyloom::Common::Utils {

class IEnumerableExtensions {
public:
    IEnumerableExtensions() = delete;

    // Calls `action` on each element, in order.
    template <typename Sequence, typename Action>
    static void ForEach(Sequence&& enumerable, Action&& action)
    {
        for (auto&& element : enumerable)
            std::invoke(action, element);
    }

    // The elements in their fmt text form, in order, with `separator` between two of them; ""
    // for an empty sequence.
    template <typename Sequence>
    static std::string Join(const Sequence& enumerable, std::string_view separator)
    {
        std::string text;
        bool first = true;
        for (const auto& element : enumerable) {
            if (!first)
                text.append(separator);
            first = false;
            fmt::format_to(std::back_inserter(text), "{}", element);
        }
        return text;
    }
};

}  // namespace Keyloom::Common::Utils
