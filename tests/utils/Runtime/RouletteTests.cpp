/*
 * Checks a weighted draw whose weights change with use. Get picks an element by cumulative share,
 * then lowers the drawn key's chance by the first rate and raises the others by the second, so
 * results depend on the draws before them. Tests that draw seed the shared random generator first,
 * which keeps a run repeatable.
 */
#include "engine/Core/Random.h"
#include "utils/Runtime/Roulette.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace Ostrel::Utils::Tests {
namespace {

std::vector<float> Chances(const Roulette<std::string>& roulette)
{
    std::vector<float> chances;
    for (const auto& element : roulette.Elements())
        chances.push_back(element.Chance());
    return chances;
}

TEST(RouletteTest, ElementsStartAtChanceOneInTheGivenOrder)
{
    const Roulette<std::string> roulette({"a", "b", "c"}, 0.5f, 0.1f);
    ASSERT_EQ(roulette.Elements().size(), 3u);
    EXPECT_EQ(roulette.Elements()[0].Key(), "a");
    EXPECT_EQ(roulette.Elements()[2].Key(), "c");
    EXPECT_EQ(Chances(roulette), (std::vector<float>{1, 1, 1}));
}

TEST(RouletteTest, TheDrawnValueLosesItsChanceAndTheOthersKeepTheirsClamped)
{
    for (std::uint64_t seed = 1; seed <= 50; ++seed) {
        Engine::Random::Shared().Seed(seed);
        Roulette<std::string> roulette({"a", "b", "c"}, 1.0f, 0.5f);

        // With a first rate of 1 the drawn chance goes from 1 to 0, while the others would reach
        // 1.5 and are held at 1.
        const std::string first = roulette.Get();
        for (const auto& element : roulette.Elements())
            EXPECT_EQ(element.Chance(), element.Key() == first ? 0.0f : 1.0f) << element.Key();
        // Cumulative shares of the first draw: 1/3, 2/3, 1.
        EXPECT_FLOAT_EQ(roulette.Elements()[0].NormalizedChance, 1.0f / 3.0f);
        // The shares still describe the weights used for the draw, although the chances have
        // already been updated after it.
        EXPECT_FLOAT_EQ(roulette.Elements()[2].NormalizedChance, 1.0f);

        const std::string second = roulette.Get();
        // Only a draw of exactly 0 could pick a first element whose chance is 0.
        EXPECT_NE(second, first) << "seed " << seed;
    }
}

TEST(RouletteTest, DrawsFollowTheWeights)
{
    Engine::Random::Shared().Seed(7);
    // Rates 0 keep every chance at 1: a fair draw over three values.
    Roulette<int> fair({1, 2, 3}, 0.0f, 0.0f);
    std::map<int, int> counts;
    for (int i = 0; i < 3000; ++i)
        ++counts[fair.Get()];
    // The expected count is 3000 / 3 = 1000 with a standard deviation near 26, so a margin of 150
    // only catches a real bias.
    for (const int value : {1, 2, 3})
        EXPECT_NEAR(counts[value], 1000, 150) << value;
}

TEST(RouletteTest, EqualKeysAreAllTreatedAsDrawn)
{
    Engine::Random::Shared().Seed(5);
    Roulette<int> roulette({1, 1, 2}, 1.0f, 0.0f);
    for (int i = 0; i < 20; ++i) {
        const int drawn = roulette.Get();
        for (const auto& element : roulette.Elements()) {
            if (element.Key() == drawn) {
                EXPECT_EQ(element.Chance(), 0.0f);
            }
        }
        // Drawing 1 must zero both elements with that key. The loop stops here because, once 2 has
        // been drawn as well, every chance is 0 and another Get would throw.
        if (drawn == 1) {
            EXPECT_EQ(roulette.Elements()[0].Chance(), roulette.Elements()[1].Chance());
            break;
        }
    }
}

TEST(RouletteTest, NothingCanBeDrawnWhenEveryChanceIsZero)
{
    Engine::Random::Shared().Seed(1);
    Roulette<int> single({9}, 1.0f, 0.0f);
    EXPECT_EQ(single.Get(), 9);
    EXPECT_THROW(single.Get(), std::runtime_error);

    Roulette<int> empty({}, 0.5f, 0.5f);
    EXPECT_THROW(empty.Get(), std::runtime_error);
}

}  // namespace
}  // namespace Ostrel::Utils::Tests
