/*
 * Checks ForEach and Join on several container types: ForEach has to hand over the elements
 * themselves in the container's order, and Join has to put separators between elements only.
 */
#include "game/Common/Utils/IEnumerableExtensions.h"

#include <gtest/gtest.h>

#include <list>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using Keyloom::Common::Utils::IEnumerableExtensions;

TEST(IEnumerableExtensions, ForEachVisitsEveryElementInOrder)
{
    std::vector<std::string> seen;
    IEnumerableExtensions::ForEach(std::list<std::string>{"c", "a", "b"},
                                   [&](const std::string& s) { seen.push_back(s); });
    EXPECT_EQ(seen, (std::vector<std::string>{"c", "a", "b"}));

    std::vector<int> values{1, 2, 3};
    // An `int&` parameter binds only to a modifiable element, so this would not compile if ForEach
    // passed const references or temporary copies.
    IEnumerableExtensions::ForEach(values, [](int& v) { v *= 10; });
    EXPECT_EQ(values, (std::vector<int>{10, 20, 30})) << "the action may change the elements in place";

    int visits = 0;
    IEnumerableExtensions::ForEach(std::vector<int>{}, [&](int) { ++visits; });
    EXPECT_EQ(visits, 0);
}

TEST(IEnumerableExtensions, JoinPutsTheSeparatorBetweenElements)
{
    struct Case {
        std::vector<std::string> elements;
        const char* separator;
        const char* joined;
    };
    // An empty element still counts as an element: a, nothing and c joined with "-" give two
    // separators in a row.
    const Case cases[] = {
        {{}, ", ", ""},
        {{"one"}, ", ", "one"},
        {{"a", "b", "c"}, ", ", "a, b, c"},
        {{"a", "", "c"}, "-", "a--c"},
        {{"x", "y"}, "", "xy"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.joined);
        EXPECT_EQ(IEnumerableExtensions::Join(c.elements, c.separator), c.joined);
    }
    // The set iterates in sorted order, so inserting 3, 1, 2 still joins as 1 2 3.
    EXPECT_EQ(IEnumerableExtensions::Join(std::set<int>{3, 1, 2}, " "), "1 2 3") << "any formattable element";
}

}  // namespace
