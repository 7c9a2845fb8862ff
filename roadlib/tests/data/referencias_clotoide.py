#!/usr/bin/env python3
"""Reference numbers for the clothoid tests, computed once with mpmath.

The tests hold the printed numbers; this script only shows where they came
from (python3-mpmath, 40 significant digits):

  fresnel   exact clothoid coordinates by numerical quadrature,
            x = integral_0^L cos(s^2 / 2A^2) ds, y = integral_0^L sin(...) ds,
            with L = A^2/|R| and tau = L^2 / 2A^2;
  serie     the truncated series (six terms in x, five in y) evaluated in high
            precision, for tau beyond the range where it matches Fresnel;
  tramo     points along a clothoid element in the plane: the heading grows
            linearly with the curvature, phi(s) = phi0 + k0 s + (k1 - k0) s^2 / 2L
            (radians clockwise from north, curvature 1/R positive to the right),
            and X, Y are the integrals of sin(phi), cos(phi).
"""
from mpmath import mp, mpf, quad, sin, cos, pi, sqrt

mp.dps = 40


def fresnel(R, A):
    R, A = mpf(R), mpf(A)
    L = A * A / abs(R)
    x = quad(lambda s: cos(s * s / (2 * A * A)), [0, L])
    y = quad(lambda s: sin(s * s / (2 * A * A)), [0, L])
    return L * L / (2 * A * A), x, y


def serie(R, A):
    R, A = mpf(R), mpf(A)
    t = A * A / (2 * R * R)
    m = sqrt(2 * t) * A
    x = m * (1 - t**2 / 10 + t**4 / 216 - t**6 / 9360 + t**8 / 685440 - t**10 / 76204800)
    y = m * (t / 3 - t**3 / 42 + t**5 / 1320 - t**7 / 75600 + t**9 / 6894720)
    return t, x, y


def tramo(x0, y0, az0_gon, R0, R1, L, s):
    k0 = 0 if R0 == 0 else 1 / mpf(R0)
    k1 = 0 if R1 == 0 else 1 / mpf(R1)
    L = mpf(L)
    phi0 = mpf(az0_gon) * pi / 200
    phi = lambda u: phi0 + k0 * u + (k1 - k0) * u * u / (2 * L)
    X = mpf(x0) + quad(lambda u: sin(phi(u)), [0, s])
    Y = mpf(y0) + quad(lambda u: cos(phi(u)), [0, s])
    k = k0 + (k1 - k0) * s / L
    return X, Y, (phi(s) * 200 / pi) % 400, (1 / k if k != 0 else 0)


def f(v):
    return mp.nstr(v, 17, min_fixed=-30, max_fixed=30)


print("// fresnel: R, A, tau, x, y")
for R, A in [(100, 100), (200, 100), (-200, 100), (300, 150), (600, 250), (90, 60), (450, 300), (1000, 80)]:
    t, x, y = fresnel(R, A)
    print(f"{{{R}, {A}, {f(t)}, {f(x)}, {f(y)}}},")

print("// serie: R, A, tau, x, y")
for R, A in [(mpf(100) / sqrt(2), 100), (50, 100), (40, 100), (35, 100)]:
    t, x, y = serie(R, A)
    print(f"{{{f(mpf(R))}, {A}, {f(t)}, {f(x)}, {f(y)}}},")

# Elements: start point, start azimuth, start and end radius, length; stations along.
casos = {
    "entrada": (1000, 2000, 30, 0, 200, 50),           # A 100, from a straight
    "entrada_izquierda": (-500, 700, 380, 0, -250, 57.6),  # A 120
    "salida": (0, 0, 350, -300, 0, 75),                # A 150, to a straight
    "ovoide_cierra": (200, -100, 120, 300, 150, 75),   # A 150, 300 -> 150
    "ovoide_abre": (200, -100, 120, 150, 300, 75),     # A 150, 150 -> 300
    "ovoide_izquierda": (50, 50, 10, -400, -200, 25),  # A 100, -400 -> -200
}
for nombre, (x0, y0, az0, R0, R1, L) in casos.items():
    print(f"// {nombre}: s, X, Y, azimuth, radius")
    for frac in [mpf(0), mpf(1) / 8, mpf(1) / 3, mpf(1) / 2, mpf(3) / 4, mpf(99) / 100, mpf(1)]:
        s = frac * L
        X, Y, a, r = tramo(x0, y0, az0, R0, R1, L, s)
        print(f"{{{f(s)}, {f(X)}, {f(Y)}, {f(a)}, {f(r)}}},")


# ---------------------------------------------------------------------------
# A whole axis: the fixture eje_clotoides.eje and reference points along it.
# Each element: kind, length, end radius (clothoids), radius (curves).
ELEMENTOS = [
    ("recta", 120, 0),
    ("clotoide", 50, 200),     # A 100, from a straight
    ("curva", 80, 200),
    ("clotoide", 50, 0),       # A 100, back to a straight
    ("recta", 100, 0),
    ("clotoide", 75, -300),    # A 150
    ("curva", 100, -300),
    ("clotoide", 75, -150),    # A 150, ovoid -300 -> -150
    ("curva", 60, -150),
    ("clotoide", 150, 0),      # A 150, -150 -> straight
    ("recta", 90, 0),
]
PARAMETROS = {1: 100, 3: 100, 5: 150, 7: 150, 9: 150}
ORIGEN = (500000, 4400000, 50)


def recorre():
    """Start point, azimuth, start and end radius of every element."""
    x, y, az = map(mpf, ORIGEN)
    pk = mpf(0)
    radio = 0
    salida = []
    for tipo, L, R in ELEMENTOS:
        R0 = radio if tipo == "clotoide" else (R if tipo == "curva" else 0)
        R1 = R if tipo != "recta" else 0
        salida.append((pk, x, y, az, R0, R1, L, tipo, R))
        x, y, az, _ = tramo(x, y, az, R0, R1, L, mpf(L))
        pk += L
        radio = R1
    salida.append((pk, x, y, az, 0, 0, 0, "fin", 0))
    return salida


def punto_en(pk):
    for (p0, x, y, az, R0, R1, L, tipo, R) in recorre():
        if tipo != "fin" and p0 <= pk <= p0 + L:
            return tramo(x, y, az, R0, R1, L, pk - p0)
    raise ValueError(pk)


if __name__ == "__main__":
    with open("eje_clotoides.eje", "w") as fichero:
        fichero.write("* ES-KVR3 80.000 0\n\n")
        for i, (pk, x, y, az, R0, R1, L, tipo, R) in enumerate(recorre()):
            A = PARAMETROS.get(i, 0)
            radio = R if tipo in ("clotoide", "curva") else 0
            fichero.write("%15.8f %20.8f %20.8f %15.8f %15.8f %15.8f\n" % (pk, x, y, az % 400, A, radio))
    print("// axis points: pk, X, Y, azimuth, radius")
    for pk in [0, 37.3, 119.9985, 120.5, 140, 169.5, 170, 201, 249.99, 262.5, 299, 350, 401, 437.5, 474.9,
               500, 574, 600, 612.5, 649, 680, 709.9, 711, 760, 859, 900, 950]:
        X, Y, a, r = punto_en(mpf(pk))
        print(f"{{{pk}, {f(X)}, {f(Y)}, {f(a)}, {f(r)}}},")
