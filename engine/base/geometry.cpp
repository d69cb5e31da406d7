/*
 * Works out overlaps, bounds and affine maps for the 2D geometry types. Rectangles are compared by
 * their edges, and results are rebuilt as an origin and a size. Mapping a rectangle sends its
 * corners through the point version of apply, so a rotated one comes back as upright bounds.
 */
#include "engine/base/geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

float Vec2::length() const {
    return std::hypot(x, y);
}

bool Rect::containsPoint(Vec2 p) const {
    return p.x >= minX() && p.x <= maxX() && p.y >= minY() && p.y <= maxY();
}

bool Rect::intersects(const Rect& o) const {
    return !(maxX() < o.minX() || o.maxX() < minX() || maxY() < o.minY() || o.maxY() < minY());
}

Rect Rect::intersection(const Rect& o) const {
    float left = std::max(minX(), o.minX()), right = std::min(maxX(), o.maxX());
    float bottom = std::max(minY(), o.minY()), top = std::min(maxY(), o.maxY());
    // Clamping turns the negative extent between separate rectangles into 0.
    return {left, bottom, std::max(right - left, 0.0f), std::max(top - bottom, 0.0f)};
}

Rect Rect::unionWith(const Rect& o) const {
    // An empty rectangle still counts: joining one at (0, 0) stretches the result to that point.
    float left = std::min(minX(), o.minX());
    float bottom = std::min(minY(), o.minY());
    float right = std::max(maxX(), o.maxX());
    float top = std::max(maxY(), o.maxY());
    return {left, bottom, right - left, top - bottom};
}

AffineTransform AffineTransform::rotation(float degrees) {
    float radians = degrees * std::numbers::pi_v<float> / 180;
    float cosine = std::cos(radians);
    float sine = std::sin(radians);
    // With y up, the minus on b makes the turn clockwise: 90 degrees takes (0, 1) to (1, 0).
    return {cosine, -sine, sine, cosine, 0, 0};
}

Rect AffineTransform::apply(const Rect& r) const {
    Vec2 corners[] = {apply(Vec2{r.minX(), r.minY()}), apply(Vec2{r.maxX(), r.minY()}),
                      apply(Vec2{r.minX(), r.maxY()}), apply(Vec2{r.maxX(), r.maxY()})};
    float left = corners[0].x, right = corners[0].x, bottom = corners[0].y, top = corners[0].y;
    for (Vec2 p : corners) {
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        bottom = std::min(bottom, p.y);
        top = std::max(top, p.y);
    }
    return {left, bottom, right - left, top - bottom};
}

AffineTransform AffineTransform::inverse() const {
    float determinant = a * d - b * c;
    if (determinant == 0) return identity();
    float ia = d / determinant, ib = -b / determinant, ic = -c / determinant, id = a / determinant;
    // The translation passes through the inverted linear part: scale 2 with tx 10 gives 0.5 and
    // -5, so 14 maps back to 2.
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

}  // namespace engine
