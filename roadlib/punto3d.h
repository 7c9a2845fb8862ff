#pragma once
// Value types shared by the road geometry, the figure model and the canvas:
// a point or vector of three doubles, a 2D rectangle and a plane.

struct Punto3D {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;

    constexpr Punto3D() = default;
    constexpr Punto3D(double x_, double y_, double z_ = 0.0) : x(x_), y(y_), z(z_) {}

    constexpr Punto3D operator+(const Punto3D& o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Punto3D operator-(const Punto3D& o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Punto3D operator*(double k) const { return {x * k, y * k, z * k}; }
    constexpr Punto3D operator/(double k) const { return {x / k, y / k, z / k}; }
    // Dot product.
    constexpr double operator*(const Punto3D& o) const { return x * o.x + y * o.y + z * o.z; }
    Punto3D& operator-=(const Punto3D& o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    Punto3D& operator+=(const Punto3D& o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    constexpr bool operator==(const Punto3D& o) const { return x == o.x && y == o.y && z == o.z; }
    constexpr bool operator!=(const Punto3D& o) const { return !(*this == o); }
};

// Component-wise extremes.
Punto3D minimo(const Punto3D& a, const Punto3D& b);
Punto3D maximo(const Punto3D& a, const Punto3D& b);

struct Rectangulo {
    double xmin = 0.0;
    double ymin = 0.0;
    double xmax = 0.0;
    double ymax = 0.0;

    constexpr Rectangulo() = default;
    constexpr Rectangulo(double x0, double y0, double x1, double y1) : xmin(x0), ymin(y0), xmax(x1), ymax(y1) {}

    // A rectangle of zero width or height is valid; any NaN makes it invalid.
    bool esValido() const { return xmin <= xmax && ymin <= ymax; }
};

// The plane a·x + b·y + c·z + d = 0 with (a, b, c) of unit length.
struct Plano {
    double a = 0.0;
    double b = 0.0;
    double c = 1.0;
    double d = 0.0;

    Plano() = default;
    // A normal of length 0 stays (0, 0, 0).
    Plano(const Punto3D& punto, const Punto3D& normal);

    Punto3D normal() const { return {a, b, c}; }
    double distancia(const Punto3D& p) const { return a * p.x + b * p.y + c * p.z + d; }
    Punto3D proyecta(const Punto3D& p) const;
    // Mirror image of p across the plane.
    Punto3D simetrico(const Punto3D& p) const;
    // The crossing of the segment p1-p2 with the plane; false when p1 equals p2
    // or the crossing lies outside the segment.
    bool intersecaSegmento(const Punto3D& p1, const Punto3D& p2, Punto3D& resultado) const;
};
