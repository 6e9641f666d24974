#pragma once
// Helpers on sequences: anything with begin() and end().

#include "utils/Runtime/ArgumentErrors.h"

#include <cstddef>
#include <functional>
#include <iterator>
#include <stdexcept>
#include <type_traits>
#include <utility>

namespace Ostrel::Utils {

namespace Detail {
template <typename F>
struct IsStdFunction : std::false_type {};
template <typename R, typename... A>
struct IsStdFunction<std::function<R(A...)>> : std::true_type {};

// Callables that can be missing: pointers and std::function. Lambdas never are.
template <typename F>
bool IsMissing(const F& callable)
{
    if constexpr (std::is_pointer_v<F> || std::is_member_pointer_v<F> || IsStdFunction<F>::value)
        return !callable;
    else
        return false;
}
}  // namespace Detail

class IEnumerableExtension {
public:
    IEnumerableExtension() = delete;

    // The number of elements minus 1; -1 for an empty sequence.
    template <typename Sequence>
    static std::ptrdiff_t LastIndex(const Sequence& source)
    {
        return static_cast<std::ptrdiff_t>(std::distance(std::begin(source), std::end(source))) - 1;
    }

    // The first element whose selected key is smallest under `comparer` (a "less than" predicate;
    // the key type's < when none is given). An element replaces the current best only when its
    // key compares strictly smaller, so ties keep the earliest. ArgumentNullError naming
    // "selector" or "comparer" for a missing callable; std::logic_error (invalid operation)
    // "Sequence contains no elements" for an empty sequence.
    template <typename Sequence, typename Selector, typename Comparer = std::less<>>
    static auto MinBy(const Sequence& source, Selector selector, Comparer comparer = {})
    {
        if (Detail::IsMissing(selector))
            throw ArgumentNullError("selector");
        if (Detail::IsMissing(comparer))
            throw ArgumentNullError("comparer");
        auto it = std::begin(source);
        const auto end = std::end(source);
        if (it == end)
            throw std::logic_error("Sequence contains no elements");
        auto best = it;
        auto bestKey = std::invoke(selector, *it);
        for (++it; it != end; ++it) {
            auto key = std::invoke(selector, *it);
            if (std::invoke(comparer, key, bestKey)) {
                best = it;
                bestKey = std::move(key);
            }
        }
        using Element = std::remove_cvref_t<decltype(*best)>;
        return Element(*best);
    }
};

}  // namespace Ostrel::Utils
