// FloatExtension and OstrelMath.

#include "utils/Runtime/FloatExtension.h"
#include "utils/Runtime/OstrelMath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace Ostrel::Utils::Tests {
namespace {

// The table rows fill these fields by position, so their order must match: the value, the source
// range, the target range, the result.
struct MapCase {
    float value, aLow, aHigh, bLow, bHigh, expected;
};

TEST(FloatExtensionTest, MapStaysWithinTheTargetRange)
{
    // The position in the source range is carried over to the target and held between its ends. 12
    // in 10..20 lies at 0.2, which is 80 on the way from 100 to 0. 25 in 20..10 lies at -0.5 and
    // gives the low end, 0.
    const std::vector<MapCase> cases = {
        {15, 10, 20, 0, 100, 50},
        {25, 10, 20, 0, 100, 100},
        {5, 10, 20, 0, 100, 0},
        {7, 3, 3, 0, 100, 0},       // an empty source range maps to bLow
        {15, 10, 20, 100, 0, 50},   // a reversed target range
        {12, 10, 20, 100, 0, 80},
        {30, 10, 20, 100, 0, 0},
        {15, 20, 10, 0, 100, 50},   // a reversed source range
        {25, 20, 10, 0, 100, 0},
    };
    for (const MapCase& c : cases)
        EXPECT_FLOAT_EQ(FloatExtension::Map(c.value, c.aLow, c.aHigh, c.bLow, c.bHigh), c.expected)
            << c.value << " from " << c.aLow << ".." << c.aHigh << " to " << c.bLow << ".." << c.bHigh;
}

TEST(FloatExtensionTest, Clamp)
{
    EXPECT_EQ(FloatExtension::Clamp(5, 0, 10), 5);
    EXPECT_EQ(FloatExtension::Clamp(-1, 0, 10), 0);
    EXPECT_EQ(FloatExtension::Clamp(11, 0, 10), 10);
    // 5 is below the minimum 10, so 10 comes back. Testing the maximum first would give 0.
    EXPECT_EQ(FloatExtension::Clamp(5, 10, 0), 10) << "crossed bounds: below min is checked first";
    EXPECT_EQ(FloatExtension::Clamp01(1.5f), 1);
    EXPECT_EQ(FloatExtension::Clamp01(-0.5f), 0);
    EXPECT_EQ(FloatExtension::Clamp01(0.25f), 0.25f);
}

TEST(OstrelMathTest, StandardDeviationOfFloatsDividesByN)
{
    // No values give 0, not the NaN of a division by zero.
    EXPECT_EQ(OstrelMath::StandardDeviation(std::vector<float>{}), 0);
    EXPECT_EQ(OstrelMath::StandardDeviation(std::vector<float>{3}), 0);
    // The mean is 5 and the squared differences add up to 32; 32 / 8 = 4, whose root is 2.
    EXPECT_FLOAT_EQ(OstrelMath::StandardDeviation(std::vector<float>{2, 4, 4, 4, 5, 5, 7, 9}), 2);
    EXPECT_FLOAT_EQ(OstrelMath::StandardDeviation(std::vector<float>{1, 2}), 0.5f);  // n - 1 would give 0.7071
}

// Each point is reduced to its distance from the mean point, and the deviation is taken over those
// distances. For 1, 1 and 2 their mean is 4/3, the squared differences are 1/9, 1/9 and 4/9, and a
// third of their sum is 2/9, whose root is sqrt(2)/3.
TEST(OstrelMathTest, StandardDeviationOfPointsIsTheSpreadOfTheirDistancesToTheMean)
{
    EXPECT_EQ(OstrelMath::StandardDeviation(std::vector<Vector3>{}), 0);
    // Every point at distance 1 from the mean: no spread (the root mean square would be 1).
    EXPECT_FLOAT_EQ(OstrelMath::StandardDeviation(std::vector<Vector3>{{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}}), 0);
    // Mean (1,0,0); distances 1, 1, 2; their deviation sqrt(2)/3.
    EXPECT_NEAR(OstrelMath::StandardDeviation(std::vector<Vector3>{{0, 0, 0}, {0, 0, 0}, {3, 0, 0}}),
                std::sqrt(2.0f) / 3.0f, 1e-6f);
}

}  // namespace
}  // namespace Ostrel::Utils::Tests
