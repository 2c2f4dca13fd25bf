/*
 * Provides the small value types for positions, rotations, transforms, colors and screen areas,
 * with the helpers that blend and measure them. +X is right, +Y up and +Z forward, and angles are
 * passed and returned in degrees, turning into radians only inside the calculations. Default
 * values are usable as they are: zero vectors, identity rotation and matrix, opaque white.
 * Equality operators compare components exactly, without a tolerance.
 */
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kDeg2Rad = kPi / 180.0f;
constexpr float kRad2Deg = 180.0f / kPi;

struct Vec2 {
  float x = 0, y = 0;
  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  constexpr bool operator==(const Vec2&) const = default;
  Vec2& operator+=(Vec2 o) { return *this = *this + o; }
  Vec2& operator-=(Vec2 o) { return *this = *this - o; }
  float Length() const { return std::sqrt(x * x + y * y); }
};

struct Vec3 {
  float x = 0, y = 0, z = 0;
  constexpr Vec3() = default;
  constexpr Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
  constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator-() const { return {-x, -y, -z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
  constexpr bool operator==(const Vec3&) const = default;
  Vec3& operator+=(Vec3 o) { return *this = *this + o; }
  Vec3& operator-=(Vec3 o) { return *this = *this - o; }
  Vec3& operator*=(float s) { return *this = *this * s; }
  // Indexes 0, 1 and 2 stand for x, y and z; other values also land on z rather than outside the
  // struct.
  float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
  float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }

  float Length() const { return std::sqrt(x * x + y * y + z * z); }
  // Saves the square root when a length is only compared with a limit, which must then be squared
  // too.
  float SqrLength() const { return x * x + y * y + z * z; }
  // A vector no longer than 1e-6 becomes zero instead of being divided by almost nothing.
  // Quat::LookRotation relies on this to detect unusable directions.
  Vec3 Normalized() const {
    float l = Length();
    return l > 1e-6f ? *this / l : Vec3{};
  }
  static constexpr Vec3 Zero() { return {0, 0, 0}; }
  static constexpr Vec3 One() { return {1, 1, 1}; }
  static constexpr Vec3 Up() { return {0, 1, 0}; }
  static constexpr Vec3 Forward() { return {0, 0, 1}; }
  static constexpr Vec3 Right() { return {1, 0, 0}; }
};

constexpr Vec3 operator*(float s, Vec3 v) {
  return v * s;
}
constexpr float Dot(Vec3 a, Vec3 b) {
  return a.x * b.x + a.y * b.y + a.z * b.z;
}
// The order matters, since swapping the arguments negates the result: Cross(Right, Up) is Forward,
// and Cross(Up, Forward) is Right.
constexpr Vec3 Cross(Vec3 a, Vec3 b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
constexpr Vec3 Scale(Vec3 a, Vec3 b) {
  return {a.x * b.x, a.y * b.y, a.z * b.z};
}
// t is not clamped here or in the float and Color overloads: from 10 to 20, t = 1.5 gives 25. Use
// Clamp01 first where overshoot is unwanted.
constexpr Vec3 Lerp(Vec3 a, Vec3 b, float t) {
  return a + (b - a) * t;
}
inline float Distance(Vec3 a, Vec3 b) {
  return (a - b).Length();
}

inline float Clamp01(float v) {
  return std::clamp(v, 0.0f, 1.0f);
}
inline float Lerp(float a, float b, float t) {
  return a + (b - a) * t;
}
// Equal ends give 0 instead of a division by zero. The result can leave 0..1: v = 25 between 10
// and 20 gives 1.5.
inline float InverseLerp(float a, float b, float v) {
  return a == b ? 0.0f : (v - a) / (b - a);
}
// Lands exactly on target once it is within reach: from 3 towards 10 by 5 gives 8, then 10.
// maxDelta must not be negative, or the value moves away.
inline float MoveTowards(float current, float target, float maxDelta) {
  if (std::abs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}

// Unit quaternion for rotations; Euler angles are in degrees and apply Z, then X, then Y, so that
// yaw (Y) is the outermost rotation as authored scenes expect.
struct Quat {
  float x = 0, y = 0, z = 0, w = 1;
  constexpr Quat() = default;
  constexpr Quat(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
  static constexpr Quat Identity() { return {}; }
  // The axis may have any length except zero, as it is normalized first.
  static Quat AngleAxis(float degrees, Vec3 axis);
  static Quat Euler(Vec3 degrees);
  static Quat Euler(float x, float y, float z) { return Euler(Vec3{x, y, z}); }
  static Quat LookRotation(Vec3 forward, Vec3 up = Vec3::Up());
  static Quat Slerp(Quat a, Quat b, float t);
  Vec3 EulerAngles() const;
  // Only flips the vector part, which is the inverse for unit quaternions alone; others would also
  // need dividing by their squared length.
  Quat Inverse() const { return {-x, -y, -z, w}; }
  Quat Normalized() const;
  // a * b rotates by b first, then by a, and swapping them generally gives another rotation.
  Quat operator*(Quat o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
  }
  Vec3 operator*(Vec3 v) const;
  // q and -q compare unequal although they rotate alike; use Angle() to compare rotations.
  bool operator==(const Quat&) const = default;
};
// The smallest turn between two rotations, from 0 to 180 degrees.
float Angle(Quat a, Quat b);

// Column-major 4x4 matrix (m[column][row]), as the renderer uploads it.
struct Mat4 {
  // The projection and view builders leave cells at these identity values, and Inverse() returns
  // them when it cannot invert.
  float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
  static Mat4 Identity() { return {}; }
  static Mat4 TRS(Vec3 t, Quat r, Vec3 s);
  static Mat4 Perspective(float fovYDegrees, float aspect, float nearZ, float farZ);
  static Mat4 Orthographic(float left, float right, float bottom, float top, float nearZ,
                           float farZ);
  static Mat4 LookAt(Vec3 eye, Vec3 target, Vec3 up);
  Mat4 operator*(const Mat4& o) const;
  Vec3 MultiplyPoint(Vec3 p) const;
  Vec3 MultiplyVector(Vec3 v) const;
  Mat4 Inverse() const;
};

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
  constexpr bool operator==(const Color&) const = default;
  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
  // Takes red from bits 16-23, green from 8-15 and blue from 0-7, ignoring higher bits: 0xff8000
  // gives about (1, 0.502, 0).
  static constexpr Color FromRgb(std::uint32_t rgb, float a = 1.0f) {
    return {((rgb >> 16) & 0xff) / 255.0f, ((rgb >> 8) & 0xff) / 255.0f, (rgb & 0xff) / 255.0f, a};
  }
};
inline Color Lerp(Color a, Color b, float t) {
  return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}

// Axis-aligned rectangle; (x, y) is the corner with the smallest coordinates. Screen and canvas
// rectangles have their origin at the bottom left with y growing upwards.
struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  // All four edges count as inside, so a point on the border shared by two rectangles is in both.
  bool Contains(Vec2 p) const {
    return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
  }
  Vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
};

// A half-line from an origin along a direction (unit length when made by a camera).
struct Ray {
  Vec3 origin;
  Vec3 direction{0, 0, 1};
  // The distance is measured in lengths of direction, so it equals world units only when direction
  // has unit length.
  Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
