/*
 * Arithmetic for positions, rotations and colours as plain values. Rotations are built from
 * degrees by way of AxisAngle, combined by quaternion multiplication, and applied to a vector with
 * the same operator; EulerAngles turns them back into degrees. The rotation formulas hold for
 * quaternions of unit length, so code that fills in the four numbers itself must supply them
 * normalised.
 */
#pragma once
// Small value types of the scene: vectors, colours and the float helpers the game uses.

#include <algorithm>
#include <cmath>

namespace Engine {

struct Vector2 {
    float x = 0, y = 0;
    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    Vector2& operator+=(Vector2 o) { return *this = *this + o; }
    Vector2& operator-=(Vector2 o) { return *this = *this - o; }
    constexpr bool operator==(const Vector2&) const = default;
    float Magnitude() const { return std::sqrt(x * x + y * y); }
};

struct Vector3 {
    float x = 0, y = 0, z = 0;
    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    // Implicit, so a Vector2 can be passed wherever a Vector3 is expected; its depth then becomes
    // 0.
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0) {}
    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    Vector3& operator+=(Vector3 o) { return *this = *this + o; }
    Vector3& operator-=(Vector3 o) { return *this = *this - o; }
    constexpr bool operator==(const Vector3&) const = default;
    constexpr Vector2 XY() const { return {x, y}; }
    float Magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    Vector3 Normalized() const {
        float m = Magnitude();
        // A zero vector has no direction and comes back as zero instead of being divided by 0.
        return m > 0 ? *this / m : Vector3{};
    }
    static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    // t is not clamped, unlike in Mathf::Lerp: t = 1.5 goes half the distance past b.
    static constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).Magnitude(); }
};

// A rotation. Euler angles are in degrees and, as in the editor, applied z first, then x, then y.
struct Quaternion {
    float x = 0, y = 0, z = 0, w = 1;

    // The quaternion holds the sine and cosine of half the angle. The axis may have any length
    // except zero, which would leave x, y and z at 0 and the result not of unit length.
    static Quaternion AxisAngle(Vector3 axis, float degrees) {
        float half = degrees * 0.5f * 3.14159265358979323846f / 180.0f;
        float s = std::sin(half);
        Vector3 a = axis.Normalized();
        return {a.x * s, a.y * s, a.z * s, std::cos(half)};
    }
    static Quaternion Euler(Vector3 degrees) {
        return AxisAngle({0, 1, 0}, degrees.y) * AxisAngle({1, 0, 0}, degrees.x) * AxisAngle({0, 0, 1}, degrees.z);
    }
    // a * b turns by b first, then by a; this is why Euler writes its z factor last.
    constexpr Quaternion operator*(Quaternion o) const {
        return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
                w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
    }
    // Rotates without building a matrix. For 90 degrees about z (z = w = 0.7071) and v = (1, 0,
    // 0), t is (0, 1.414, 0), t * w adds (0, 1, 0) and the last cross product adds (-1, 0, 0),
    // giving (0, 1, 0).
    constexpr Vector3 operator*(Vector3 v) const {
        Vector3 u{x, y, z};
        Vector3 t = Vector3::Cross(u, v) * 2.0f;
        return v + t * w + Vector3::Cross(u, t);
    }
    // The conjugate, which equals the inverse only at unit length.
    constexpr Quaternion Inverse() const { return {-x, -y, -z, w}; }
    constexpr bool operator==(const Quaternion&) const = default;

    /// Euler angles in degrees, each in [0, 360).
    Vector3 EulerAngles() const {
        // Minus the sine of the x angle.
        float r12 = 2 * (y * z - x * w);
        float ax, by;
        if (std::fabs(r12) < 0.99999f) {
            ax = std::asin(-r12);
            by = std::atan2(2 * (x * z + y * w), 1 - 2 * (x * x + y * y));
        } else {
            // With x at about ±90 degrees, y and z turn about the same line, so z is reported as 0
            // and y carries the whole turn.
            ax = r12 < 0 ? 1.57079632679f : -1.57079632679f;
            by = std::atan2(-(2 * (x * z - y * w)), 1 - 2 * (y * y + z * z));
        }
        return {WrapDegrees(ax * kToDegrees), WrapDegrees(by * kToDegrees), EulerZ()};
    }
    /// EulerAngles().z alone, the same bits: the turn about z, which is all a body in the plane has.
    float EulerZ() const {
        float r12 = 2 * (y * z - x * w);
        // Must use the same limit as EulerAngles, or z would come from a different case than x and
        // y.
        if (!(std::fabs(r12) < 0.99999f)) return WrapDegrees(0);  // as EulerAngles, a NaN included
        return WrapDegrees(std::atan2(2 * (x * y + z * w), 1 - 2 * (x * x + z * z)) * kToDegrees);
    }

private:
    static constexpr float kToDegrees = 180.0f / 3.14159265358979323846f;
    static float WrapDegrees(float d) {
        d = std::fmod(d, 360.0f);
        if (d < 0) d += 360.0f;
        // Stops rounding noise from reading as nearly a full turn: -0.0001 becomes 359.9999, then
        // 0, while -90 becomes 270.
        return d >= 359.9995f ? 0.0f : d;
    }
};

// Colour channels from 0 to 1.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr bool operator==(const Color&) const = default;
    static constexpr Color Lerp(Color p, Color q, float t) {
        return {p.r + (q.r - p.r) * t, p.g + (q.g - p.g) * t, p.b + (q.b - p.b) * t, p.a + (q.a - p.a) * t};
    }
};

namespace Mathf {
constexpr float Deg2Rad = 3.14159265358979323846f / 180.0f;
constexpr float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
constexpr float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
// Stays between a and b: Lerp(10, 20, 1.5) is 20.
constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
constexpr int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
}  // namespace Mathf

}  // namespace Engine
