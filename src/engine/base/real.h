#pragma once
#include <cmath>
#include <cstdint>
#include <limits>

// Real arithmetic of the generators. Every product, quotient, sum, sine, cosine and
// root is formed in long double (x86-64: 80-bit extended, 64-bit mantissa); a value
// "held as a double" is stored in a double exactly where the algorithm says so.
namespace kalido {

using Real = long double;

inline constexpr Real kPi = 3.14159265358979323846264338327950288L;
inline constexpr Real kTwoPi = 2.0L * kPi;

// Nearest integer, ties to even, computed on the extended value, then taken to
// 32 bits. Values beyond the 32-bit range saturate instead of wrapping.
inline std::int32_t Round(Real v) {
  if (std::isnan(v)) return 0;
  constexpr Real kMax = static_cast<Real>(std::numeric_limits<std::int32_t>::max());
  constexpr Real kMin = static_cast<Real>(std::numeric_limits<std::int32_t>::min());
  if (v >= kMax) return std::numeric_limits<std::int32_t>::max();
  if (v <= kMin) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(std::llrintl(v));
}

// Integer division truncating towards zero (Pascal's div); C++ already does this.
constexpr std::int32_t Div(std::int32_t a, std::int32_t b) { return a / b; }

}  // namespace kalido
