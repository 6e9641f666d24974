#pragma once
// Statistics helpers.

#include "utils/Runtime/Vector3.h"

#include <span>

namespace Ostrel::Utils {

class OstrelMath {
public:
    OstrelMath() = delete;

    // The population standard deviation (divides by n): the square root of the mean of the
    // squared differences from the mean. 0 for no values.
    static float StandardDeviation(std::span<const float> values);

    // The spread of the points' distances to their mean point: the float StandardDeviation of
    // those distances (not their root mean square). 0 for no points.
    static float StandardDeviation(std::span<const Vector3> values);
};

}  // namespace Ostrel::Utils
