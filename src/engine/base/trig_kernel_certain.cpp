#include "engine/base/trig_kernel_certain.h"

#include <bit>
#include <cmath>
#include <cstdint>

#include "engine/base/trig_small_polynomials.h"

namespace kalido::trig_certain {

#if defined(__SIZEOF_INT128__)
namespace {

// Signed fixed point: value * 2^124, every quantity below 2 in magnitude (the
// near-zero sine counts in units of its argument's own scale instead).
__extension__ typedef __int128 Fixed;
__extension__ typedef unsigned __int128 Wide;
constexpr int kFractionBits = 124;

// The bound on |fixed-point bracket - the bracket the extended steps round to|, in
// units of 2^-124: 2^54 units = 2^-70. With u = 2^-64, |l| <= L = 2^-8 (1 + 2^-8) and
// table values below 1, the extended steps stray from the exact polynomials by at
// most 0.0138 u for the sine (the two rounded products and sums near 2^-8, 1.5 u |l|
// from S, far less from C) and 0.0126 u for the cosine, and the fixed point below
// from the same exact polynomials by less than 2^-74 (0.001 u): together below
// 0.0148 u < 2^-70.
constexpr Fixed kBracketBound = Fixed{1} << 54;

// Exponent of the lowest significand bit of v.
int LowExponent(const Extended& v) {
  const int biased = v.BiasedExponent();
  return (biased == 0 ? 1 : biased) - Extended::kBias - 63;
}

// m * 2^e in fixed point, truncated (less than a unit off); m * 2^e < 2.
Fixed Scaled(Wide m, int e) {
  const int shift = e + kFractionBits;
  if (shift >= 0) return static_cast<Fixed>(m << shift);
  if (shift <= -128) return 0;
  return static_cast<Fixed>(m >> -shift);
}

Fixed WithSign(bool negative, Fixed v) { return negative ? -v : v; }

Fixed ToFixed(const Extended& v) {
  return WithSign(v.SignBit(), Scaled(v.significand(), LowExponent(v)));
}

// a * b from the exact 128-bit product of the significands.
Fixed ProductToFixed(const Extended& a, const Extended& b) {
  const Wide p = static_cast<Wide>(a.significand()) * b.significand();
  return WithSign(a.SignBit() != b.SignBit(), Scaled(p, LowExponent(a) + LowExponent(b)));
}

// t * l^2 / 2 for a positive t: the top 64 bits of the exact square (l normalised, so
// they lose less than 2^-62 of it), times t's significand.
Fixed HalfSquareProductToFixed(const Extended& t, const Extended& l) {
  const Wide square = static_cast<Wide>(l.significand()) * l.significand();
  const Wide p = static_cast<Wide>(t.significand()) * static_cast<std::uint64_t>(square >> 64);
  return Scaled(p, LowExponent(t) + 2 * LowExponent(l) + 64 - 1);
}

// A double below 2^-26 in magnitude in fixed point, truncated at 2^-88.
Fixed SmallDoubleToFixed(double v) {
  return static_cast<Fixed>(static_cast<std::int64_t>(v * 0x1p88)) * (Fixed{1} << 36);
}

// The parts of S ~ sin l and C ~ cos l - 1 beyond their leading terms l and -l^2/2,
// in doubles: l^3 (s1 + ... + s5 l^8) and l^4 (c2 + ... + c5 l^6), each within
// 2^-48 of itself (the double's roundings and the coefficients rounded to doubles).
struct PolynomialTails {
  double sin = 0, cos = 0;
};

PolynomialTails Tails(const Extended& l) {
  using trig_polynomials::kSmallCos;
  using trig_polynomials::kSmallSin;
  static constexpr double s1 = static_cast<double>(kSmallSin[0]),
                          s2 = static_cast<double>(kSmallSin[1]),
                          s3 = static_cast<double>(kSmallSin[2]),
                          s4 = static_cast<double>(kSmallSin[3]),
                          s5 = static_cast<double>(kSmallSin[4]);
  static constexpr double c2 = static_cast<double>(kSmallCos[1]),
                          c3 = static_cast<double>(kSmallCos[2]),
                          c4 = static_cast<double>(kSmallCos[3]),
                          c5 = static_cast<double>(kSmallCos[4]);
  const double x = static_cast<double>(l);
  const double z = x * x;
  return {x * z * (s1 + z * (s2 + z * (s3 + z * (s4 + z * s5)))),
          z * z * (c2 + z * (c3 + z * (c4 + z * c5)))};
}

// |l| <= 2^-8 (1 + 2^-8), normalised (or zero): where the bounds hold.
bool SmallEnough(const Extended& l) {
  if (l.IsZero()) return true;
  if ((l.significand() >> 63) == 0) return false;
  const int e = l.BiasedExponent() - Extended::kBias;
  return e < -8 || (e == -8 && l.significand() <= 0x8080000000000000u);
}

int CountLeadingZeros(Wide v) {
  const auto hi = static_cast<std::uint64_t>(v >> 64);
  return hi != 0 ? std::countl_zero(hi) : 64 + std::countl_zero(static_cast<std::uint64_t>(v));
}

// A positive value v * 2^unit rounded to the extended format, when every value
// within `bound` units of it rounds the same way.
std::optional<Extended> RoundWhenCertain(Fixed v, Fixed bound, int unit) {
  const Fixed low = v - bound, high = v + bound;
  if (low <= 0) return std::nullopt;
  const int top = 127 - CountLeadingZeros(static_cast<Wide>(high));
  if (127 - CountLeadingZeros(static_cast<Wide>(low)) != top) return std::nullopt;
  const int drop = top - 63;  // bits below the 64-bit significand
  if (drop < 1) return std::nullopt;
  // Rounding to nearest is the floor of (t + half an ulp) / ulp, a tie when that is
  // a whole number; the interval must hold none, so one floor holds for all of it.
  const Wide half = Wide{1} << (drop - 1), ulpMask = (Wide{1} << drop) - 1;
  const Wide lowShifted = static_cast<Wide>(low) + half;
  const Wide highShifted = static_cast<Wide>(high) + half;
  const Wide q = lowShifted >> drop;
  if ((highShifted >> drop) != q || (lowShifted & ulpMask) == 0) return std::nullopt;
  int biased = drop + unit + 63 + Extended::kBias;
  std::uint64_t significand = static_cast<std::uint64_t>(q);
  if ((q >> 64) != 0) {  // all of it rounds up to the next power of two
    significand = Extended::kIntegerBit;
    ++biased;
  }
  if (biased <= 0 || biased >= Extended::kMaxExponent) return std::nullopt;
  return Extended::FromBits(static_cast<std::uint16_t>(biased), significand);
}

// head + bracket (head > 0.1, exact in fixed point), within kBracketBound.
std::optional<Extended> RoundSumWhenCertain(const Extended& head, Fixed bracket) {
  return RoundWhenCertain(ToFixed(head) + bracket, kBracketBound, -kFractionBits);
}

// The top 128 bits of the 192-bit product a * b (less than a unit off).
Wide MultiplyHigh(Wide a, std::uint64_t b) {
  const Wide high = static_cast<Wide>(static_cast<std::uint64_t>(a >> 64)) * b;
  const Wide low = static_cast<Wide>(static_cast<std::uint64_t>(a)) * b;
  return high + (low >> 64);
}

// 2^k for |k| < 1000.
double TwoTo(int k) {
  return extended_detail::BitCast<double>(static_cast<std::uint64_t>(1023 + k) << 52);
}

// 2^-33 <= |x| < 0.1484375 with the integer bit set: where the near-zero bounds hold.
bool NearZero(const Extended& x) {
  const int e = x.BiasedExponent() - Extended::kBias;
  return (x.significand() >> 63) != 0 && e >= -33 && e <= -3 && x < Extended(0.1484375) &&
         -x < Extended(0.1484375);
}

}  // namespace

std::optional<Extended> TableSin(const Extended& cosH, const Extended& sinH, const Extended& sinLow,
                                 const Extended& l) {
  if (!SmallEnough(l)) return std::nullopt;
  const PolynomialTails tails = Tails(l);
  // sin_lo h + sin h * (-l^2/2 + cos tail) + cos h * (l + sin tail)
  const Fixed bracket = ToFixed(sinLow) - HalfSquareProductToFixed(sinH, l) +
                        SmallDoubleToFixed(static_cast<double>(sinH) * tails.cos) +
                        ProductToFixed(cosH, l) +
                        SmallDoubleToFixed(static_cast<double>(cosH) * tails.sin);
  return RoundSumWhenCertain(sinH, bracket);
}

std::optional<Extended> TableCos(const Extended& cosH, const Extended& cosLow, const Extended& sinH,
                                 const Extended& l) {
  if (!SmallEnough(l)) return std::nullopt;
  const PolynomialTails tails = Tails(l);
  // cos_lo h - sin h * (l + sin tail) + cos h * (-l^2/2 + cos tail)
  const Fixed bracket = ToFixed(cosLow) - ProductToFixed(sinH, l) -
                        SmallDoubleToFixed(static_cast<double>(sinH) * tails.sin) -
                        HalfSquareProductToFixed(cosH, l) +
                        SmallDoubleToFixed(static_cast<double>(cosH) * tails.cos);
  return RoundSumWhenCertain(cosH, bracket);
}

std::optional<Extended> NearZeroSin(const Extended& x) {
  using trig_polynomials::kSin;
  if (!NearZero(x)) return std::nullopt;
  // |x| = m 2^e; the sum in units of 2^(e - 60), where |x| is m 2^60.
  const std::uint64_t m = x.significand();
  const int e = LowExponent(x), unit = e - 60;
  const Wide square = static_cast<Wide>(m) * m;  // 2^(2e)
  const Wide cube = MultiplyHigh(square, m);     // 2^(3e + 64), at least 2^125
  // |x|^3 |s1|, then |x|^5 s2 from the top halves (2^-60 of itself), the rest in doubles.
  const Wide lead = MultiplyHigh(cube, kSin[0].significand());
  const Wide fifth = static_cast<Wide>(static_cast<std::uint64_t>(cube >> 64)) *
                     static_cast<std::uint64_t>(square >> 64);  // 2^(5e + 192)
  const Wide second =
      static_cast<Wide>(static_cast<std::uint64_t>(fifth >> 64)) * kSin[1].significand();
  static constexpr double s3 = static_cast<double>(kSin[2]), s4 = static_cast<double>(kSin[3]),
                          s5 = static_cast<double>(kSin[4]), s6 = static_cast<double>(kSin[5]),
                          s7 = static_cast<double>(kSin[6]), s8 = static_cast<double>(kSin[7]);
  const double a = std::fabs(static_cast<double>(x)), z = a * a;
  const double rest = a * (z * z * z) * (s3 + z * (s4 + z * (s5 + z * (s6 + z * (s7 + z * s8)))));
  // In units of 2^(unit + 40): below 2^58, truncated by less than 2^40 units.
  const Fixed restUnits =
      static_cast<Fixed>(static_cast<std::int64_t>(rest * TwoTo(-unit - 40))) * (Fixed{1} << 40);
  const auto toUnits = [&](Wide v, int exponent) {
    const int shift = exponent - unit;
    return static_cast<Fixed>(shift <= -128 ? 0 : shift < 0 ? v >> -shift : v << shift);
  };
  const Fixed leadUnits = toUnits(lead, 3 * e + 128 + LowExponent(kSin[0]));
  const Fixed v = (static_cast<Fixed>(m) << 60) - leadUnits +
                  toUnits(second, 5 * e + 256 + LowExponent(kSin[1])) + restUnits;
  // The extended steps stray from x^3 P(x^2) by at most 4.2 u |x^3 s1| (u = 2^-64):
  // z, the polynomial's last step, w = z P and x w each round once; this sum from it by
  // far less than 0.1 u |x^3 s1| plus the truncations. Bound: 6 u |x^3 s1| + 2^41 units.
  const Fixed bound = (leadUnits >> 62) + (leadUnits >> 63) + (Fixed{1} << 41) + 8;
  const std::optional<Extended> r = RoundWhenCertain(v, bound, unit);
  if (!r) return std::nullopt;
  return x.SignBit() ? -*r : *r;
}

std::optional<Extended> NearZeroCos(const Extended& x) {
  using trig_polynomials::kCos;
  if (!NearZero(x)) return std::nullopt;
  // 1 + x^2 (-1/2 + c2 x^2 + ...) in units of 2^-124.
  const std::uint64_t m = x.significand();
  const int e = LowExponent(x);
  const Wide square = static_cast<Wide>(m) * m;  // 2^(2e), exact
  const Wide fourth = static_cast<Wide>(static_cast<std::uint64_t>(square >> 64)) *
                      static_cast<std::uint64_t>(square >> 64);  // 2^(4e + 128)
  const Wide second =
      static_cast<Wide>(static_cast<std::uint64_t>(fourth >> 64)) * kCos[1].significand();
  static constexpr double c3 = static_cast<double>(kCos[2]), c4 = static_cast<double>(kCos[3]),
                          c5 = static_cast<double>(kCos[4]), c6 = static_cast<double>(kCos[5]),
                          c7 = static_cast<double>(kCos[6]), c8 = static_cast<double>(kCos[7]);
  const double a = static_cast<double>(x), z = a * a;
  // Below 0.0221^3 / 720 < 2^-26.
  const double rest = (z * z * z) * (c3 + z * (c4 + z * (c5 + z * (c6 + z * (c7 + z * c8)))));
  const Fixed lead = Scaled(square, 2 * e - 1);
  const Fixed v = (Fixed{1} << kFractionBits) - lead +
                  Scaled(second, 4 * e + 192 + LowExponent(kCos[1])) + SmallDoubleToFixed(rest);
  // The extended steps stray from x^2 P(x^2) by at most 3.2 u x^2 / 2: z, the
  // polynomial's last step and w = z P each round once. Bound: 4 u x^2 / 2 + 2^37.
  const Fixed bound = (lead >> 62) + (Fixed{1} << 37) + 8;
  return RoundWhenCertain(v, bound, -kFractionBits);
}

#else
// Without a 128-bit integer there is no fast path: the extended steps decide.
std::optional<Extended> TableSin(const Extended&, const Extended&, const Extended&,
                                 const Extended&) {
  return std::nullopt;
}
std::optional<Extended> TableCos(const Extended&, const Extended&, const Extended&,
                                 const Extended&) {
  return std::nullopt;
}
std::optional<Extended> NearZeroSin(const Extended&) { return std::nullopt; }
std::optional<Extended> NearZeroCos(const Extended&) { return std::nullopt; }
#endif

}  // namespace kalido::trig_certain
