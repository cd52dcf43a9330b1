#pragma once
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/base/extended.h"
#include "engine/base/extended_trig.h"

// Real arithmetic of the generators. Every product, quotient, sum, sine, cosine and
// root is formed in the 80-bit extended format (64-bit significand); a value "held as
// a double" is stored in a double exactly where the algorithm says so.
//
// Where the compiler's long double is that format (x86-64 with GCC or Clang), Real is
// long double and the x87 unit does the work. Everywhere else (and with the build
// option KALIDO_PORTABLE_REAL) Real is the portable Extended, which rounds every step
// the same way, so the same settings give the same drawing on every platform.
namespace kalido {

inline constexpr bool kNativeRealIsExtended =
    std::numeric_limits<long double>::digits == 64 &&
    std::numeric_limits<long double>::max_exponent == 16384 &&
    std::numeric_limits<long double>::min_exponent == -16381 &&
    std::numeric_limits<long double>::has_denorm == std::denorm_present;

#if defined(KALIDO_PORTABLE_REAL)
inline constexpr bool kPortableReal = true;
#else
inline constexpr bool kPortableReal = !kNativeRealIsExtended;
#endif

template <bool Portable>
struct RealChoice {
  using Type = long double;
};
template <>
struct RealChoice<true> {
  using Type = Extended;
};
using Real = RealChoice<kPortableReal>::Type;

// Sees the argument of every extended sine and cosine a generator asks for (also the
// ones its double fast path then answers) while set: the sine/cosine agreement test
// and tool collect the generators' arguments with it. Null in the program.
inline void (*trigArgumentObserver)(const Real&) = nullptr;
inline void ObserveTrigArgument(const Real& x) {
  if (trigArgumentObserver != nullptr) [[unlikely]]
    trigArgumentObserver(x);
}

// The same functions for long double, so generator code reads alike for both.
inline long double Sin(long double x) {
  ObserveTrigArgument(x);
  return std::sin(x);
}
inline long double Cos(long double x) {
  ObserveTrigArgument(x);
  return std::cos(x);
}
inline long double Sqrt(long double x) { return std::sqrt(x); }
inline long double Floor(long double x) { return std::floor(x); }
inline long double Fabs(long double x) { return std::fabs(x); }
inline bool IsNan(long double x) { return std::isnan(x); }
inline bool IsFinite(long double x) { return std::isfinite(x); }
inline std::int64_t RoundToInt64(long double x) { return std::llrintl(x); }
constexpr std::int64_t RoundToInt64(const Extended& x) { return x.RoundToInt64(); }

// num / den rounded once to the extended format: the value of the decimal literal
// num/den written with an L suffix, on every platform.
constexpr Real Ratio(std::int64_t num, std::int64_t den) {
  return static_cast<Real>(num) / static_cast<Real>(den);
}

// pi rounded to the extended format (0xc90fdaa22168c234c4... rounds up).
constexpr long double PiIn(long double) { return 3.14159265358979323846264338327950288L; }
constexpr Extended PiIn(Extended) { return Extended::FromBits(0x4000, 0xc90fdaa22168c235u); }
inline constexpr Real kPi = PiIn(Real{});
inline constexpr Real kTwoPi = 2 * kPi;

// Nearest integer, ties to even, computed on the extended value, then taken to
// 32 bits. Values beyond the 32-bit range saturate instead of wrapping.
inline std::int32_t Round(Real v) {
  if (IsNan(v)) return 0;
  constexpr Real kMax = static_cast<Real>(std::numeric_limits<std::int32_t>::max());
  constexpr Real kMin = static_cast<Real>(std::numeric_limits<std::int32_t>::min());
  if (v >= kMax) return std::numeric_limits<std::int32_t>::max();
  if (v <= kMin) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(RoundToInt64(v));
}

// Integer division truncating towards zero (Pascal's div); C++ already does this.
constexpr std::int32_t Div(std::int32_t a, std::int32_t b) { return a / b; }

}  // namespace kalido
