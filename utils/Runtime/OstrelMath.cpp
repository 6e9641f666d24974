/*
 * Measures spread in two passes, first the mean and then the differences from it; the point
 * version reduces its points to distances and leaves the rest to the float version.
 */
#include "utils/Runtime/OstrelMath.h"

#include <cmath>
#include <vector>

namespace Ostrel::Utils {

float OstrelMath::StandardDeviation(std::span<const float> values)
{
    if (values.empty())
        return 0.0f;
    double sum = 0;
    for (const float value : values)
        sum += value;
    const double mean = sum / static_cast<double>(values.size());
    double squares = 0;
    for (const float value : values)
        squares += (value - mean) * (value - mean);
    // For 2, 4, 4, 4, 5, 5, 7, 9 the mean is 5 and the squares add up to 32, so the result is
    // sqrt(32 / 8) = 2.
    return static_cast<float>(std::sqrt(squares / static_cast<double>(values.size())));
}

float OstrelMath::StandardDeviation(std::span<const Vector3> values)
{
    if (values.empty())
        return 0.0f;
    Vector3 sum;
    for (const Vector3& value : values)
        sum = sum + value;
    const Vector3 mean = sum / static_cast<float>(values.size());
    // Points equally far from their mean give 0, however wide apart they lie.
    std::vector<float> distances;
    distances.reserve(values.size());
    for (const Vector3& value : values)
        distances.push_back(Vector3::Distance(value, mean));
    return StandardDeviation(std::span<const float>(distances));
}

}  // namespace Ostrel::Utils
