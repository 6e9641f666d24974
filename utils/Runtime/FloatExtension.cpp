/*
 * Remaps a float linearly between ranges, on top of plain clamping.
 */
#include "utils/Runtime/FloatExtension.h"

namespace Ostrel::Utils {

float FloatExtension::Map(float value, float aLow, float aHigh, float bLow, float bHigh)
{
    // Equal ends would divide by zero; 5 from 0..10 onto 100..200 gives 150.
    const float t = aLow == aHigh ? 0.0f : Clamp01((value - aLow) / (aHigh - aLow));
    return bLow + (bHigh - bLow) * t;
}

float FloatExtension::Clamp(float value, float min, float max)
{
    if (value < min)
        return min;
    if (value > max)
        return max;
    return value;
}

}  // namespace Ostrel::Utils
