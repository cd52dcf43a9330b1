#pragma once
#include <cmath>

#include "engine/base/real.h"

// Faster sines and cosines for values that are only ever rounded to integers.
//
// An extended-precision sine or cosine costs about ten times a double one (its
// argument reduction works in multiple precision), and the generators that take
// thousands of them per redraw spend most of their time there. Where such a
// value only feeds Round, the double result gives the same integer whenever it
// lies clearly away from a rounding boundary: the generator computes with the
// double sine and cosine and an error bound, and falls back to the
// extended-precision code for the rare result that lies within that bound of a
// half-integer. The command stream stays exactly what the extended code gives.
namespace kalido {

// Sine and cosine of `angle` in double precision, and a bound on the distance of
// each from the extended-precision std::sin / std::cos of the same angle: the
// angle's rounding to a double (half an ulp of |angle|, at most |angle| * 2^-53)
// plus the errors of both libraries (well below 2^-52 for results of size <= 1),
// taken generously.
struct ApproxSinCos {
  double sin = 0, cos = 0;
  Real error = 0;
};

inline ApproxSinCos SinCosApprox(Real angle) {
  ObserveTrigArgument(angle);
  const double a = static_cast<double>(angle);
  return {std::sin(a), std::cos(a), Fabs(angle) * Real(0x1p-51) + Real(0x1p-49)};
}

// Slack for the rounding steps after the sine and cosine: the same operations on
// inputs that differ slightly can round differently by an ulp or so of values far
// below kCertainLimit.
inline constexpr Real kRoundingSlack = Ratio(1, 10000000);
inline constexpr Real kCertainLimit = 1000000;

// True when Round gives one and the same integer for every value within `error`
// of `approx`: `approx` is finite, well inside the range where Round neither
// saturates nor loses fractions, and farther than error + slack from the nearest
// half-integer (where ties are broken). The test runs in double precision (the
// conversion moves a value below kCertainLimit by less than 2^-33, inside the
// slack), finding the nearest integer by the 1.5 * 2^52 shift instead of a floor,
// which the x87 unit does slowly.
inline bool RoundIsCertain(Real approx, Real error) {
  if (!(Fabs(approx) < kCertainLimit) || !(error < 0.25)) return false;  // NaN too
  const double v = static_cast<double>(approx);
  constexpr double kShift = 0x1.8p52;
  const double nearest = (v + kShift) - kShift;
  return 0.5 - std::fabs(v - nearest) > static_cast<double>(error + kRoundingSlack);
}

}  // namespace kalido
