#pragma once
// Helpers on lists (std::vector).

#include <algorithm>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace Ostrel::Utils {

class ListExtension {
public:
    ListExtension() = delete;

    // PopAt(list, 0).
    template <typename T>
    static T Pop(std::vector<T>& list)
    {
        return PopAt(list, 0);
    }

    // Removes and returns the element at `index`; std::out_of_range for an index outside the list.
    template <typename T>
    static T PopAt(std::vector<T>& list, std::size_t index)
    {
        if (index >= list.size())
            throw std::out_of_range("ListExtension::PopAt: index " + std::to_string(index) + " is outside a list of "
                                    + std::to_string(list.size()));
        T element = std::move(list[index]);
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
        return element;
    }

    // Removes the first element equal to `element`; false when there is none.
    template <typename T>
    static bool TryRemove(std::vector<T>& list, const T& element)
    {
        const auto it = std::find(list.begin(), list.end(), element);
        if (it == list.end())
            return false;
        list.erase(it);
        return true;
    }
};

}  // namespace Ostrel::Utils
