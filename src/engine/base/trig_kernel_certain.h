#pragma once
#include <optional>

#include "engine/base/extended.h"

// A fast path for the kernels of the portable sine and cosine
// (extended_trig.cpp): the same result, bit for bit, from a few exact 64 x 64 -> 128
// integer products and double arithmetic, instead of some thirty extended operations.
//
// Near a table point h the kernels form, each step rounded to the extended format,
//   sin(h + l) = sin h + (sin_lo h + sin h * C + cos h * S)
//   cos(h + l) = cos h + (cos_lo h - (sin h * S - cos h * C))
// with S ~ sin l and C ~ cos l - 1 from short polynomials in l^2, |l| <= 1/256. The
// fast path computes the bracket in 128-bit fixed point from the exact l, with an
// error bound that covers both its own truncations and every rounding the extended
// steps make inside the bracket. When the bracket's whole uncertainty interval, added
// to the table value, rounds to one and the same extended value, that value is the
// kernel's result: the extended steps' bracket lies in that interval, and its last
// step is that same rounding. Otherwise (a few percent of arguments) there is no
// answer and the caller takes the extended steps. Below 0.1484375 the same holds for
// x + x^3 P(x^2) and 1 + x^2 Q(x^2).
namespace kalido::trig_certain {

// The bounds hold for |l| <= 2^-8 (1 + 2^-8); a larger l has no answer.
// sinH, cosH: the table's sine and cosine at h (0.14 < h < 0.8), sinLow/cosLow their
// low parts (below 2^-60).
std::optional<Extended> TableSin(const Extended& cosH, const Extended& sinH, const Extended& sinLow,
                                 const Extended& l);
std::optional<Extended> TableCos(const Extended& cosH, const Extended& cosLow, const Extended& sinH,
                                 const Extended& l);

// The kernels below 0.1484375: sin x = x + x^3 P(x^2) and cos x = 1 + x^2 Q(x^2), the
// same way from x's exact square and cube; for 2^-33 <= |x| < 0.1484375.
std::optional<Extended> NearZeroSin(const Extended& x);
std::optional<Extended> NearZeroCos(const Extended& x);

}  // namespace kalido::trig_certain
