// Plain value types shared by the engine and the game: vectors, quaternion, colours, rectangle.
#pragma once

#include <cmath>
#include <cstdint>

namespace engine {

// Small value types with public fields, exact float comparison and a few helpers, passed and
// copied by value.
struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;
    friend Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
    friend Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
    friend Vector2 operator*(Vector2 a, float s) { return {a.x * s, a.y * s}; }
    friend bool operator==(Vector2 a, Vector2 b) = default;
};

struct Vector2Int {
    int x = 0;
    int y = 0;
    friend bool operator==(Vector2Int a, Vector2Int b) = default;
};

struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    friend Vector3 operator+(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend Vector3 operator-(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend Vector3 operator*(Vector3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
    friend bool operator==(Vector3 a, Vector3 b) = default;
    // `t` is not clamped: 0 gives `a`, and 1.5 goes half the distance past `b`.
    static Vector3 Lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
};

struct Vector4 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;
    friend bool operator==(Vector4 a, Vector4 b) = default;
};

struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    // With x, y and z at 0 this makes the default the identity, no rotation.
    float w = 1.0f;
    friend bool operator==(Quaternion a, Quaternion b) = default;
    static Quaternion Identity() { return {}; }
    // Rotation about the view (z) axis by the given degrees.
    static Quaternion FromZDegrees(float degrees) {
        // A quaternion holds half the angle, hence 360 rather than 180: for 90 degrees `half` is
        // about 0.785 and both z and w are about 0.707.
        const float half = degrees * 3.14159265358979f / 360.0f;
        return {0.0f, 0.0f, std::sin(half), std::cos(half)};
    }
    // The result lies between -180 and 180, so a full turn is lost: FromZDegrees(270) reads back
    // as about -90.
    float ZDegrees() const { return std::atan2(2.0f * (w * z + x * y), 1.0f - 2.0f * (y * y + z * z)) * 57.2957795f; }
};

// Colour with float channels, 0 to 1.
struct Color {
    // Defaults to opaque white.
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;
    friend bool operator==(Color a, Color b) = default;
};

// Colour with byte channels, 0 to 255.
struct Color32 {
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;
    std::uint8_t a = 255;
    friend bool operator==(Color32 a, Color32 b) = default;
};

struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
    friend bool operator==(Rect a, Rect b) = default;
    // Edges count as inside, so a point on the border of two touching rectangles is in both; a
    // negative width or height contains nothing.
    bool Contains(Vector2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
};

}  // namespace engine
