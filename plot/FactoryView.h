#pragma once
// The view of a new document, and the one Reset brings back: the origin at the centre of the
// picture, 100 pixels per unit both ways.

namespace curvix {

inline constexpr long double kFactoryCentre = 0.0L;  // of x and of y, in pixels as Plotter keeps it
inline constexpr long double kFactoryScale = 100.0L; // pixels per unit, of x and of y

} // namespace curvix
