// The engine's small value types: Vector2, IVector2, Box, Line, Circle, Color.
#pragma once

#include <cmath>
#include <cstdint>

struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vector2 operator+(const Vector2& o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(const Vector2& o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vector2& operator+=(const Vector2& o) { x += o.x; y += o.y; return *this; }
    constexpr Vector2& operator-=(const Vector2& o) { x -= o.x; y -= o.y; return *this; }
    constexpr Vector2& operator*=(float s) { x *= s; y *= s; return *this; }
    constexpr bool operator==(const Vector2&) const = default;
};

constexpr Vector2 operator*(float s, const Vector2& v) { return {s * v.x, s * v.y}; }

constexpr float Dot(const Vector2& a, const Vector2& b) { return a.x * b.x + a.y * b.y; }
// The 2D cross product a.x b.y - a.y b.x: positive when b turns clockwise from a on screen (y down).
constexpr float Cross(const Vector2& a, const Vector2& b) { return a.x * b.y - a.y * b.x; }
constexpr float LengthSquared(const Vector2& v) { return Dot(v, v); }
inline float Length(const Vector2& v) { return std::sqrt(LengthSquared(v)); }

struct IVector2 {
    int32_t x = 0;
    int32_t y = 0;

    constexpr bool operator==(const IVector2&) const = default;
};

// Axis-aligned rectangle; contains px when x <= px < x + w (half-open).
struct Box {
    float x = 0.0f;
    float y = 0.0f;
    float w = 0.0f;
    float h = 0.0f;

    constexpr bool operator==(const Box&) const = default;
};

struct Line {
    Vector2 a;
    Vector2 b;
};

struct Circle {
    Vector2 centre;
    float radius = 0.0f;
};

// 32 bits whose bytes in memory are R, G, B, A.
struct Color {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t a = 0;

    constexpr bool operator==(const Color&) const = default;
};
static_assert(sizeof(Color) == 4);
