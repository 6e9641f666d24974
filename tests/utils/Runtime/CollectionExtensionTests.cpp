// ArrayExtension, RandomExtension, ListExtension, IEnumerableExtension, DictionaryExtension.

#include "engine/Core/Random.h"
#include "utils/Runtime/ArgumentErrors.h"
#include "utils/Runtime/ArrayExtension.h"
#include "utils/Runtime/DictionaryExtension.h"
#include "utils/Runtime/IEnumerableExtension.h"
#include "utils/Runtime/ListExtension.h"
#include "utils/Runtime/RandomExtension.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <list>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace Ostrel::Utils::Tests {
namespace {

// Pins down the collection helpers: random picks and shuffles, taking elements out of lists,
// finding a minimum, and dealing a dictionary into groups. Random tests seed the generator, so
// their draws repeat from run to run, and the shuffle is compared with a reference written out
// here. Other tests compare whole containers after a call, which shows both the result and what is
// left behind. Empty and invalid input is checked for the exact kind of error.
TEST(ArrayExtensionTest, RandomDrawsEveryElementWithTheSharedGenerator)
{
    Engine::Random::Shared().Seed(11);
    std::array<int, 4> values{10, 20, 30, 40};
    std::set<int> seen;
    // With four values, 200 draws miss one of them with a chance of about 4 * 0.75^200, which is
    // practically zero.
    for (int i = 0; i < 200; ++i)
        seen.insert(ArrayExtension::Random(values));
    EXPECT_EQ(seen, (std::set<int>{10, 20, 30, 40}));

    // The same seed gives the same draws.
    Engine::Random::Shared().Seed(3);
    const int first = ArrayExtension::Random(values);
    Engine::Random::Shared().Seed(3);
    EXPECT_EQ(ArrayExtension::Random(values), first);

    std::vector<int> single{7};
    EXPECT_EQ(ArrayExtension::Random(single), 7);
    std::vector<int> empty;
    EXPECT_THROW(ArrayExtension::Random(empty), std::out_of_range);
}

TEST(ArrayExtensionTest, ShuffleKeepsTheElements)
{
    std::vector<int> values(50);
    for (int i = 0; i < 50; ++i)
        values[static_cast<std::size_t>(i)] = i;
    std::vector<int> shuffled = values;
    ArrayExtension::Shuffle(shuffled);
    // Sorting the shuffled copy must give back 0 to 49, so a lost or doubled element shows up.
    // Whether the order changed is not checked.
    std::vector<int> sorted = shuffled;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, values);
    std::vector<int> empty;
    ArrayExtension::Shuffle(empty);
    EXPECT_TRUE(empty.empty());
}

TEST(RandomExtensionTest, ShuffleIsFisherYatesFromTheEnd)
{
    std::vector<char> values{'a', 'b', 'c', 'd', 'e', 'f'};
    std::vector<char> expected = values;
    Engine::Random reference(42);
    for (int n = static_cast<int>(expected.size()); n > 1;) {
        // Next(n) has to give 0 to n - 1, and n is lowered only after the draw, so an element may
        // also stay where it is. Six letters take draws with n from 6 down to 2, five in all.
        const int k = reference.Next(n);
        --n;
        std::swap(expected[static_cast<std::size_t>(n)], expected[static_cast<std::size_t>(k)]);
    }

    Engine::Random rng(42);
    RandomExtension::Shuffle(rng, values);

    EXPECT_EQ(values, expected);
    // Both generators began with seed 42, so equal next bits mean they have made the same number
    // of draws.
    EXPECT_EQ(rng.NextBits(), reference.NextBits()) << "exactly n - 1 draws";
}

TEST(ListExtensionTest, PopAndPopAt)
{
    std::vector<std::string> list{"a", "b", "c"};
    EXPECT_EQ(ListExtension::Pop(list), "a");
    EXPECT_EQ(ListExtension::PopAt(list, 1), "c");
    EXPECT_EQ(list, (std::vector<std::string>{"b"}));
    // Only "b" is left, so index 1 is one past the end. The failed call must not change the list,
    // as the next Pop still returns "b".
    EXPECT_THROW(ListExtension::PopAt(list, 1), std::out_of_range);
    EXPECT_EQ(ListExtension::Pop(list), "b");
    EXPECT_THROW(ListExtension::Pop(list), std::out_of_range);
}

TEST(ListExtensionTest, TryRemoveRemovesTheFirstEqualElement)
{
    std::vector<int> list{1, 2, 1};
    EXPECT_TRUE(ListExtension::TryRemove(list, 1));
    EXPECT_EQ(list, (std::vector<int>{2, 1}));
    EXPECT_FALSE(ListExtension::TryRemove(list, 5));
    EXPECT_EQ(list, (std::vector<int>{2, 1}));
}

TEST(IEnumerableExtensionTest, LastIndex)
{
    // The result is signed so that an empty sequence can give -1.
    EXPECT_EQ(IEnumerableExtension::LastIndex(std::vector<int>{}), -1);
    EXPECT_EQ(IEnumerableExtension::LastIndex(std::vector<int>{4}), 0);
    EXPECT_EQ(IEnumerableExtension::LastIndex(std::list<int>{1, 2, 3}), 2);
}

TEST(IEnumerableExtensionTest, MinByKeepsTheEarliestOfEqualKeys)
{
    const std::vector<std::pair<int, const char*>> items{{3, "first"}, {1, "second"}, {1, "third"}};
    EXPECT_STREQ(IEnumerableExtension::MinBy(items, [](const auto& item) { return item.first; }).second, "second");
    // With a comparer: "greater" finds the largest key, ties again keep the earliest.
    const std::vector<std::pair<int, const char*>> more{{1, "a"}, {5, "b"}, {5, "c"}};
    EXPECT_STREQ(IEnumerableExtension::MinBy(more, [](const auto& item) { return item.first; }, std::greater<>()).second,
                 "b");
    // The selector may be a pointer to a member function, and the sequence needs no indexing.
    EXPECT_EQ(IEnumerableExtension::MinBy(std::list<std::string>{"ccc", "a", "bb"}, &std::string::size), "a");
}

TEST(IEnumerableExtensionTest, MinByErrors)
{
    try {
        IEnumerableExtension::MinBy(std::vector<int>{}, [](int v) { return v; });
        ADD_FAILURE() << "no error for an empty sequence";
    } catch (const std::logic_error& error) {
        EXPECT_STREQ(error.what(), "Sequence contains no elements");
    }
    try {
        // The sequence has an element, so the missing selector cannot be hidden by the error for
        // an empty sequence.
        IEnumerableExtension::MinBy(std::vector<int>{1}, std::function<int(int)>());
        ADD_FAILURE() << "no error for a missing selector";
    } catch (const ArgumentNullError& error) {
        EXPECT_EQ(error.ParamName(), "selector");
    }
    int (*missing)(int) = nullptr;
    EXPECT_THROW(IEnumerableExtension::MinBy(std::vector<int>{1}, missing), ArgumentNullError);
}

// Keys start at 100 and values at 0, so an entry's key is its value plus 100 and the two cannot be
// mixed up in a result.
OrderedDictionary<int, int> Numbered(int count)
{
    OrderedDictionary<int, int> dictionary;
    for (int i = 0; i < count; ++i)
        dictionary.Add(100 + i, i);
    return dictionary;
}

std::vector<std::vector<int>> GroupValues(const std::vector<OrderedDictionary<int, int>>& groups)
{
    std::vector<std::vector<int>> values;
    for (const auto& group : groups)
        values.push_back(group.Values());
    return values;
}

// The expected groups fit count / size + 1 in whole numbers, with empty groups left out, and entry
// i goes to group i % groups. Ten entries by 3 give 4 groups, the first holding 0, 4 and 8. Nine
// entries also give 4, not 3, so rounding up instead would break that case.
TEST(DictionaryExtensionTest, SplitIntoGroupsOfDealsTheEntriesInTurn)
{
    using Groups = std::vector<std::vector<int>>;
    EXPECT_EQ(GroupValues(DictionaryExtension::SplitIntoGroupsOf(Numbered(10), 3)),
              (Groups{{0, 4, 8}, {1, 5, 9}, {2, 6}, {3, 7}}));
    EXPECT_EQ(GroupValues(DictionaryExtension::SplitIntoGroupsOf(Numbered(9), 3)), (Groups{{0, 4, 8}, {1, 5}, {2, 6}, {3, 7}}));
    EXPECT_EQ(GroupValues(DictionaryExtension::SplitIntoGroupsOf(Numbered(2), 5)), (Groups{{0, 1}}));
    EXPECT_EQ(GroupValues(DictionaryExtension::SplitIntoGroupsOf(Numbered(3), 1)), (Groups{{0}, {1}, {2}}));
    EXPECT_TRUE(DictionaryExtension::SplitIntoGroupsOf(Numbered(0), 3).empty());
    const auto groups = DictionaryExtension::SplitIntoGroupsOf(Numbered(4), 2);
    // Four entries by 2 give 3 groups, so entries 0 and 3 share the first one.
    EXPECT_EQ(groups[0].Keys(), (std::vector<int>{100, 103}));
    EXPECT_THROW(DictionaryExtension::SplitIntoGroupsOf(Numbered(3), 0), ArgumentOutOfRangeError);
}

}  // namespace
}  // namespace Ostrel::Utils::Tests
