#pragma once
// A three-component float vector for the few 3D computations of the utility library (the
// spread of points in OstrelMath, the debug arrows of DebugX). The engine's own math types are 2D.

#include <cmath>

namespace Ostrel::Utils {

struct Vector3 {
    float x = 0;
    float y = 0;
    float z = 0;

    friend constexpr Vector3 operator+(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend constexpr Vector3 operator-(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend constexpr Vector3 operator-(Vector3 a) { return {-a.x, -a.y, -a.z}; }
    friend constexpr Vector3 operator*(Vector3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
    friend constexpr Vector3 operator/(Vector3 a, float s) { return {a.x / s, a.y / s, a.z / s}; }
    friend constexpr bool operator==(Vector3, Vector3) = default;

    static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    static constexpr Vector3 Cross(Vector3 a, Vector3 b)
    {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    float Length() const { return std::sqrt(Dot(*this, *this)); }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).Length(); }
    // The vector scaled to length 1; the zero vector stays zero.
    Vector3 Normalized() const
    {
        const float length = Length();
        return length > 0 ? *this / length : Vector3{};
    }
};

}  // namespace Ostrel::Utils
