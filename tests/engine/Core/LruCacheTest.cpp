#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/Core/LruCache.h"

namespace {

TEST(LruCacheTest, ForgetsTheEntryUsedLongestAgo)
{
    Engine::LruCache<int, std::string> cache(3);
    cache.Insert(1, "one");
    cache.Insert(2, "two");
    cache.Insert(3, "three");
    ASSERT_NE(cache.Find(1), nullptr);  // 1 is now the most recent; 2 the oldest
    cache.Insert(4, "four");
    EXPECT_EQ(cache.Size(), 3u);
    EXPECT_EQ(cache.Find(2), nullptr);
    EXPECT_EQ(*cache.Find(1), "one");
    EXPECT_EQ(*cache.Find(3), "three");
    EXPECT_EQ(*cache.Find(4), "four");

    // Replacing keeps the size and refreshes the entry.
    cache.Insert(3, "THREE");
    cache.Insert(5, "five");
    EXPECT_EQ(cache.Find(1), nullptr);
    EXPECT_EQ(*cache.Find(3), "THREE");
}

TEST(LruCacheTest, ReleasesWhatItForgets)
{
    // Entries own textures and fonts in the renderer; a forgotten one must be freed at once.
    auto token = std::make_shared<int>(0);
    std::weak_ptr<int> watch = token;
    Engine::LruCache<int, std::shared_ptr<int>> cache(1);
    cache.Insert(1, std::move(token));
    cache.Insert(2, std::make_shared<int>(2));
    EXPECT_TRUE(watch.expired());
    cache.Clear();
    EXPECT_EQ(cache.Size(), 0u);
    Engine::LruCache<int, int> zero(0);
    zero.Insert(1, 1);
    EXPECT_EQ(zero.Capacity(), 1u) << "a cache always holds at least the entry just made";
}

}  // namespace
