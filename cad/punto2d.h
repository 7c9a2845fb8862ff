#pragma once
// A point of the screen or of the plane: two doubles.

struct Punto2D {
    double x = 0.0;
    double y = 0.0;

    constexpr Punto2D() = default;
    constexpr Punto2D(double x_, double y_) : x(x_), y(y_) {}

    // Scales both components.
    constexpr Punto2D operator*(double k) const { return {x * k, y * k}; }
    constexpr bool operator==(const Punto2D& o) const { return x == o.x && y == o.y; }
    constexpr bool operator!=(const Punto2D& o) const { return !(*this == o); }
};
