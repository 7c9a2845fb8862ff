#pragma once
// The angle constants of the suite: the one place where pi is written down.
//
// Two conventions live side by side, and every name says which one it
// belongs to:
// - _REDONDEADO: the rounded values (ten significant digits) that the axis,
//   grade-line and drawing files were computed with. The stored azimuths,
//   stations and coordinates of existing files come out of these, so the
//   arithmetic that reproduces them (the axis records, the shared azimuth
//   helpers, the stationing marks) keeps using them. Note that the two
//   rounded gon factors are not inverse across a whole turn.
// - _EXACTO: the doubles nearest to the true values, for geometry that must
//   stay consistent over a whole turn (the alignment elements, the figure
//   model, the grade-line curves).
// Azimuths are in gon (400 per turn), angles in radians unless the name says
// degrees (GRADOS).

namespace angulos {

constexpr double PI_EXACTO = 3.141592653589793;
constexpr double DOS_PI_EXACTO = 2.0 * PI_EXACTO;
constexpr double PI_MEDIOS_EXACTO = PI_EXACTO / 2.0;
constexpr double TRES_PI_MEDIOS_EXACTO = 3.0 * PI_EXACTO / 2.0;
constexpr double GON_A_RAD_EXACTO = PI_EXACTO / 200.0;
constexpr double RAD_A_GON_EXACTO = 200.0 / PI_EXACTO;
constexpr double GRADOS_A_RAD_EXACTO = PI_EXACTO / 180.0;
constexpr double RAD_A_GRADOS_EXACTO = 180.0 / PI_EXACTO;

constexpr double PI_REDONDEADO = 3.141592654;
constexpr double DOS_PI_REDONDEADO = 6.283185308;
constexpr double PI_MEDIOS_REDONDEADO = 1.570796327;
constexpr double TRES_PI_MEDIOS_REDONDEADO = 4.712388981;
constexpr double GON_A_RAD_REDONDEADO = 0.01570796327;
constexpr double RAD_A_GON_REDONDEADO = 63.66197722844561;     // 1 / GON_A_RAD_REDONDEADO
constexpr double MEDIO_GON_A_RAD_REDONDEADO = 0.007853981635;  // half an angle in gon, in radians

// Degrees to radians with pi taken as 3.1415, as the lines of a multi-line
// DXF text have always been stacked.
constexpr double GRADOS_A_RAD_TEXTO_DXF = 3.1415 / 180.0;

}  // namespace angulos
