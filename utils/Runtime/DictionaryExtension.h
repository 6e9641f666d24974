#pragma once
// Helpers on dictionaries.

#include "utils/Runtime/ArgumentErrors.h"
#include "utils/Runtime/OrderedDictionary.h"

#include <cstddef>
#include <vector>

namespace Ostrel::Utils {

class DictionaryExtension {
public:
    DictionaryExtension() = delete;

    // Deals the entries, in the dictionary's order, over G = n / size + 1 groups (entry i goes to
    // group i mod G) and returns the non-empty groups, group 0 first, each keeping the dealt
    // order. Each group holds at most `size` entries and group sizes differ by at most one: ten
    // entries in groups of 3 give 3, 3, 2, 2; nine give 3, 2, 2, 2; none give no group.
    // ArgumentOutOfRangeError naming "size" for a size below 1.
    template <typename TKey, typename TValue>
    static std::vector<OrderedDictionary<TKey, TValue>> SplitIntoGroupsOf(const OrderedDictionary<TKey, TValue>& dictionary,
                                                                          int size)
    {
        if (size < 1)
            throw ArgumentOutOfRangeError("the group size must be at least 1", "size");
        const std::size_t groupCount = dictionary.Count() / static_cast<std::size_t>(size) + 1;
        std::vector<OrderedDictionary<TKey, TValue>> groups(groupCount);
        std::size_t i = 0;
        for (const auto& [key, value] : dictionary)
            groups[i++ % groupCount].Add(key, value);
        std::erase_if(groups, [](const auto& group) { return group.IsEmpty(); });
        return groups;
    }
};

}  // namespace Ostrel::Utils
