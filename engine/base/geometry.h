#pragma once

#include <cstdint>

namespace engine {

// Points and vectors. Design coordinates have their origin at the bottom-left, y up.
struct Vec2 {
    float x = 0;
    float y = 0;

    Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    Vec2 operator-() const { return {-x, -y}; }
    Vec2 operator*(float s) const { return {x * s, y * s}; }
    Vec2 operator/(float s) const { return {x / s, y / s}; }
    Vec2& operator+=(Vec2 o) { return *this = *this + o; }
    Vec2& operator-=(Vec2 o) { return *this = *this - o; }
    bool operator==(const Vec2&) const = default;

    float length() const;
    float distance(Vec2 o) const { return (*this - o).length(); }
};

struct Size {
    float width = 0;
    float height = 0;

    bool operator==(const Size&) const = default;
};

struct Rect {
    Vec2 origin;
    Size size;

    Rect() = default;
    Rect(Vec2 origin, Size size) : origin(origin), size(size) {}
    Rect(float x, float y, float width, float height) : origin{x, y}, size{width, height} {}
    bool operator==(const Rect&) const = default;

    float minX() const { return origin.x; }
    float midX() const { return origin.x + size.width / 2; }
    float maxX() const { return origin.x + size.width; }
    float minY() const { return origin.y; }
    float midY() const { return origin.y + size.height / 2; }
    float maxY() const { return origin.y + size.height; }

    // Edges included on both sides.
    bool containsPoint(Vec2 p) const;
    // True when the rectangles overlap or share an edge; callers that must not count touching
    // rectangles shrink them first.
    bool intersects(const Rect& o) const;
    // The smallest rectangle holding both.
    Rect unionWith(const Rect& o) const;
    // The part both cover; zero-sized when they do not overlap.
    Rect intersection(const Rect& o) const;
    float area() const { return size.width * size.height; }
    // Wider and taller by `by` on every side.
    Rect grown(float by) const {
        return {origin.x - by, origin.y - by, size.width + 2 * by, size.height + 2 * by};
    }
};

struct Color3 {
    uint8_t r = 255;
    uint8_t g = 255;
    uint8_t b = 255;

    bool operator==(const Color3&) const = default;
};

constexpr Color3 kWhite{255, 255, 255};

// A 2D affine map: x' = a x + c y + tx, y' = b x + d y + ty.
// `p * q` applies q first, then p (as matrices), so world = parentWorld * local.
struct AffineTransform {
    float a = 1, b = 0, c = 0, d = 1;
    float tx = 0, ty = 0;

    static AffineTransform identity() { return {}; }
    static AffineTransform translation(float x, float y) { return {1, 0, 0, 1, x, y}; }
    static AffineTransform scaling(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
    // Clockwise positive, in degrees, as node rotations are.
    static AffineTransform rotation(float degrees);

    Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // The axis-aligned bounds of the mapped rectangle.
    Rect apply(const Rect& r) const;
    // Inline: drawing a frame composes one per node.
    AffineTransform operator*(const AffineTransform& q) const {
        return {a * q.a + c * q.b, b * q.a + d * q.b,        a * q.c + c * q.d,
                b * q.c + d * q.d, a * q.tx + c * q.ty + tx, b * q.tx + d * q.ty + ty};
    }
    // The identity for a map that cannot be inverted (a zero scale).
    AffineTransform inverse() const;
    bool operator==(const AffineTransform&) const = default;
};

}  // namespace engine
