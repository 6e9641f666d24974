#pragma once
// Number helpers on floats.

namespace Ostrel::Utils {

class FloatExtension {
public:
    FloatExtension() = delete;

    // Maps `value` from aLow..aHigh onto bLow..bHigh: t = (value - aLow) / (aHigh - aLow) clamped
    // to 0..1 (0 when aLow equals aHigh), then bLow + (bHigh - bLow) * t. The result never leaves
    // the range between bLow and bHigh; a reversed range (bLow > bHigh) maps in reverse.
    static float Map(float value, float aLow, float aHigh, float bLow, float bHigh);

    // `min` when below it, else `max` when above it, else `value` (checked in that order, so
    // `min` wins when the bounds are crossed).
    static float Clamp(float value, float min, float max);
    static float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }
};

}  // namespace Ostrel::Utils
