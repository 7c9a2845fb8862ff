#pragma once
// A point of the screen or of the plane: two doubles.

struct Punto2D {
    double x = 0.0;
    double y = 0.0;

    constexpr Punto2D() = default;
    constexpr Punto2D(double x_, double y_) : x(x_), y(y_) {}

    constexpr Punto2D operator+(const Punto2D& o) const { return {x + o.x, y + o.y}; }
    constexpr Punto2D operator-(const Punto2D& o) const { return {x - o.x, y - o.y}; }
    // Scales both components.
    constexpr Punto2D operator*(double k) const { return {x * k, y * k}; }
    constexpr Punto2D operator/(double k) const { return {x / k, y / k}; }
    // Dot product.
    constexpr double operator*(const Punto2D& o) const { return x * o.x + y * o.y; }
    constexpr bool operator==(const Punto2D& o) const { return x == o.x && y == o.y; }
    constexpr bool operator!=(const Punto2D& o) const { return !(*this == o); }
};
