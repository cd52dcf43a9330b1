#pragma once
#include <bit>
#include <cmath>
#include <compare>
#include <cstdint>
#include <cstring>
#include <limits>
#include <type_traits>
#include <utility>

// A portable 80-bit extended real: the value set and the rounding of the x87 unit at
// extended precision (64-bit significand with explicit integer bit, 15-bit exponent,
// subnormals, signed zeros, infinities, NaN). Every operation rounds to nearest, ties
// to even, exactly once, so the same sums, products, quotients and roots come out on
// every platform, whatever its own long double is.
//
// Only 64-bit integer arithmetic is needed; where the compiler has a 128-bit integer
// it speeds up the 64 x 64 -> 128 product and the 128 / 64 quotient.
// The general code of an operation stays out of line, so that its fast path inlines
// where it is used.
#if defined(__GNUC__) || defined(__clang__)
#define KALIDO_EXTENDED_SLOW_PATH [[gnu::noinline, gnu::cold]]
#else
#define KALIDO_EXTENDED_SLOW_PATH
#endif

namespace kalido {

namespace extended_detail {

// std::bit_cast, which older standard libraries (Emscripten's) do not have yet.
template <class To, class From>
constexpr To BitCast(const From& from) {
  return __builtin_bit_cast(To, from);
}

// Unsigned 128-bit value as two halves; only what the rounding code needs.
struct U128 {
  std::uint64_t hi = 0, lo = 0;
  friend constexpr bool operator==(const U128&, const U128&) = default;
  friend constexpr bool operator<(const U128& a, const U128& b) {
    return a.hi != b.hi ? a.hi < b.hi : a.lo < b.lo;
  }
  friend constexpr bool operator>=(const U128& a, const U128& b) { return !(a < b); }
  friend constexpr U128 operator+(const U128& a, const U128& b) {
    const std::uint64_t lo = a.lo + b.lo;
    return {a.hi + b.hi + (lo < a.lo ? 1u : 0u), lo};
  }
  friend constexpr U128 operator-(const U128& a, const U128& b) {
    return {a.hi - b.hi - (a.lo < b.lo ? 1u : 0u), a.lo - b.lo};
  }
  constexpr bool IsZero() const { return hi == 0 && lo == 0; }
};

constexpr U128 ShiftLeft(const U128& v, int s) {
  if (s == 0) return v;
  if (s >= 128) return {};
  if (s >= 64) return {v.lo << (s - 64), 0};
  return {(v.hi << s) | (v.lo >> (64 - s)), v.lo << s};
}

// Shifts right by s; bits shifted out are ORed into `sticky`.
constexpr U128 ShiftRightSticky(const U128& v, int s, bool& sticky) {
  if (s == 0) return v;
  if (s >= 128) {
    sticky = sticky || !v.IsZero();
    return {};
  }
  if (s >= 64) {
    const int t = s - 64;
    const std::uint64_t lost = t == 0 ? 0 : (v.lo != 0 ? 1 : 0) | (v.hi << (64 - t));
    sticky = sticky || lost != 0 || (t == 0 && v.lo != 0);
    return {0, t == 0 ? v.hi : v.hi >> t};
  }
  sticky = sticky || (v.lo << (64 - s)) != 0;
  return {v.hi >> s, (v.lo >> s) | (v.hi << (64 - s))};
}

constexpr int CountLeadingZeros(const U128& v) {
  return v.hi != 0 ? std::countl_zero(v.hi) : 64 + std::countl_zero(v.lo);
}

// Exact 64 x 64 -> 128 product from 32-bit halves (the fallback, also tested).
constexpr U128 MultiplyPortable(std::uint64_t a, std::uint64_t b) {
  const std::uint64_t a0 = a & 0xffffffffu, a1 = a >> 32, b0 = b & 0xffffffffu, b1 = b >> 32;
  const std::uint64_t p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0, p11 = a1 * b1;
  const std::uint64_t mid = (p00 >> 32) + (p01 & 0xffffffffu) + (p10 & 0xffffffffu);
  return {p11 + (p01 >> 32) + (p10 >> 32) + (mid >> 32), (mid << 32) | (p00 & 0xffffffffu)};
}

// Quotient and remainder of (hi:lo) / d for hi < d, one bit at a time (the fallback).
constexpr std::uint64_t DividePortable(std::uint64_t hi, std::uint64_t lo, std::uint64_t d,
                                       std::uint64_t& remainder) {
  std::uint64_t q = 0, r = hi;
  for (int i = 63; i >= 0; --i) {
    const bool carry = (r >> 63) != 0;
    r = (r << 1) | ((lo >> i) & 1u);
    if (carry || r >= d) {
      r -= d;
      q |= std::uint64_t{1} << i;
    }
  }
  remainder = r;
  return q;
}

#if defined(__SIZEOF_INT128__)
__extension__ typedef unsigned __int128 NativeU128;
constexpr U128 Multiply(std::uint64_t a, std::uint64_t b) {
  const NativeU128 p = static_cast<NativeU128>(a) * b;
  return {static_cast<std::uint64_t>(p >> 64), static_cast<std::uint64_t>(p)};
}
constexpr std::uint64_t Divide(std::uint64_t hi, std::uint64_t lo, std::uint64_t d,
                               std::uint64_t& remainder) {
  const NativeU128 n = (static_cast<NativeU128>(hi) << 64) | lo;
  remainder = static_cast<std::uint64_t>(n % d);
  return static_cast<std::uint64_t>(n / d);
}
// Quotient and remainder of n / d; the caller makes sure the quotient fits in 64 bits
// (n < d * 2^64). One hardware division on x86-64, where the compiler's 128-bit
// division is a library call.
constexpr std::uint64_t DivideNarrow(NativeU128 n, std::uint64_t d, std::uint64_t& remainder) {
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
  if (!std::is_constant_evaluated()) {
    std::uint64_t q = 0, r = 0;
    __asm__("divq %4"
            : "=a"(q), "=d"(r)
            : "a"(static_cast<std::uint64_t>(n)), "d"(static_cast<std::uint64_t>(n >> 64)), "rm"(d)
            : "cc");
    remainder = r;
    return q;
  }
#endif
  remainder = static_cast<std::uint64_t>(n % d);
  return static_cast<std::uint64_t>(n / d);
}
constexpr int CountLeadingZeros(NativeU128 v) {
  const std::uint64_t hi = static_cast<std::uint64_t>(v >> 64);
  return hi != 0 ? std::countl_zero(hi) : 64 + std::countl_zero(static_cast<std::uint64_t>(v));
}
#else
constexpr U128 Multiply(std::uint64_t a, std::uint64_t b) { return MultiplyPortable(a, b); }
constexpr std::uint64_t Divide(std::uint64_t hi, std::uint64_t lo, std::uint64_t d,
                               std::uint64_t& remainder) {
  return DividePortable(hi, lo, d, remainder);
}
#endif

// Integer square root of a 128-bit value at least 2^126 (so the root has 64 bits),
// and the remainder n - root^2.
constexpr std::uint64_t SquareRoot(const U128& n, U128& remainder) {
  U128 rem{};
  std::uint64_t root = 0;
  for (int i = 63; i >= 0; --i) {
    const int shift = 2 * i;
    const std::uint64_t pair =
        shift >= 64 ? (n.hi >> (shift - 64)) & 3u : ((shift == 0 ? n.lo : n.lo >> shift) & 3u);
    rem = ShiftLeft(rem, 2);
    rem.lo |= pair;
    const U128 trial = ShiftLeft(U128{0, root}, 2) + U128{0, 1};
    root <<= 1;
    if (rem >= trial) {
      rem = rem - trial;
      root |= 1u;
    }
  }
  remainder = rem;
  return root;
}

#if defined(__SIZEOF_INT128__)
// The same root and remainder from a double estimate: one Newton step in integers
// (which never lands below the root) and a final check of the square.
inline std::uint64_t SquareRootFast(const U128& n, U128& remainder) {
  const NativeU128 v = (static_cast<NativeU128>(n.hi) << 64) | n.lo;
  // The top half alone gives the root to about 52 bits.
  const double estimate = std::sqrt(static_cast<double>(n.hi)) * 0x1p32;
  const std::uint64_t r0 =
      estimate >= 0x1p64 ? ~std::uint64_t{0} : static_cast<std::uint64_t>(estimate);
  if (n.hi >= r0) return SquareRoot(n, remainder);  // v / r0 would not fit in 64 bits
  // floor((r0 + floor(v / r0)) / 2) = floor((r0 + v / r0) / 2) >= floor(sqrt v), and
  // from a guess this close it lies at most one or two above it.
  std::uint64_t unused = 0;
  const NativeU128 sum = static_cast<NativeU128>(r0) + DivideNarrow(v, r0, unused);
  std::uint64_t root = static_cast<std::uint64_t>(sum >> 1);  // sum < 2^65
  while (static_cast<NativeU128>(root) * root > v) --root;
  const NativeU128 rem = v - static_cast<NativeU128>(root) * root;
  remainder = {static_cast<std::uint64_t>(rem >> 64), static_cast<std::uint64_t>(rem)};
  return root;
}
#endif

// A measuring build (-DKALIDO_COUNT_REAL_FALLBACKS) counts how often each operation
// takes its fast path and how often the general code; tools/real_fallback_count
// prints the counts. In every other build the counting compiles to nothing.
// kTrigKernelPath: the kernels of the sine and cosine (trig_kernel_certain.h).
enum PathKind {
  kAddPath,
  kMultiplyPath,
  kDividePath,
  kToDoublePath,
  kToIntegerPath,
  kTrigKernelPath,
  kPathKinds
};
#if defined(KALIDO_COUNT_REAL_FALLBACKS)
struct PathCount {
  std::uint64_t fast = 0, general = 0;
};
inline PathCount pathCounts[kPathKinds];
constexpr void CountPath(PathKind kind, bool fast) {
  if (!std::is_constant_evaluated()) ++(fast ? pathCounts[kind].fast : pathCounts[kind].general);
}
#else
constexpr void CountPath(PathKind, bool) {}
#endif

}  // namespace extended_detail

class Extended {
 public:
  static constexpr int kBias = 16383;
  static constexpr std::uint16_t kMaxExponent = 0x7fff;
  static constexpr std::uint64_t kIntegerBit = std::uint64_t{1} << 63;

  constexpr Extended() = default;

  // Every integer up to 64 bits and every double is exact in the extended format.
  template <class T>
  requires std::is_integral_v<T> &&(!std::is_same_v<T, bool>)constexpr Extended(
      T v) {  // NOLINT: converts implicitly like a built-in real
    if constexpr (std::is_signed_v<T>) {
      const std::int64_t w = v;
      *this = FromMagnitude(
          w < 0, w < 0 ? 0 - static_cast<std::uint64_t>(w) : static_cast<std::uint64_t>(w));
    } else {
      *this = FromMagnitude(false, static_cast<std::uint64_t>(v));
    }
  }
  constexpr Extended(double v) { *this = FromDouble(v); }            // NOLINT
  constexpr Extended(float v) : Extended(static_cast<double>(v)) {}  // NOLINT
  // The platform's long double: exact where it is the x87 format or a double, rounded
  // to nearest where it is the 128-bit quad format.
  Extended(long double v) { *this = FromLongDouble(v); }  // NOLINT
  explicit operator long double() const { return ToLongDouble(); }

  // The raw fields: sign and biased exponent, and the significand with its integer bit.
  static constexpr Extended FromBits(std::uint16_t signExponent, std::uint64_t significand) {
    Extended e;
    e.se_ = signExponent;
    e.m_ = significand;
    return e;
  }
  constexpr std::uint16_t signExponent() const { return se_; }
  constexpr std::uint64_t significand() const { return m_; }

  static constexpr Extended Infinity(bool negative = false) {
    return FromBits(static_cast<std::uint16_t>((negative ? 0x8000 : 0) | kMaxExponent),
                    kIntegerBit);
  }
  // The x87 unit's default NaN.
  static constexpr Extended QuietNaN() { return FromBits(0xffff, 0xc000000000000000u); }

  constexpr bool SignBit() const { return (se_ & 0x8000) != 0; }
  constexpr int BiasedExponent() const { return se_ & kMaxExponent; }
  constexpr bool IsNaN() const { return BiasedExponent() == kMaxExponent && (m_ << 1) != 0; }
  constexpr bool IsInf() const { return BiasedExponent() == kMaxExponent && (m_ << 1) == 0; }
  constexpr bool IsFinite() const { return BiasedExponent() != kMaxExponent; }
  constexpr bool IsZero() const { return BiasedExponent() == 0 && m_ == 0; }

  explicit constexpr operator double() const { return ToDouble(); }
  explicit constexpr operator float() const {
    return static_cast<float>(ToDouble());  // only for messages; double rounding is fine
  }
  // Truncation toward zero like a built-in conversion; defined for |v| < 2^63.
  template <class T>
  requires std::is_integral_v<T>
  explicit constexpr operator T() const { return static_cast<T>(TruncateToInt64()); }

  constexpr Extended operator-() const {
    return FromBits(static_cast<std::uint16_t>(se_ ^ 0x8000), m_);
  }
  constexpr Extended operator+() const { return *this; }

  friend constexpr Extended operator+(const Extended& a, const Extended& b) {
    return Add(a, b, false);
  }
  friend constexpr Extended operator-(const Extended& a, const Extended& b) {
    return Add(a, b, true);
  }
  friend constexpr Extended operator*(const Extended& a, const Extended& b) {
    return Multiply(a, b);
  }
  friend constexpr Extended operator/(const Extended& a, const Extended& b) { return Divide(a, b); }
  constexpr Extended& operator+=(const Extended& b) { return *this = *this + b; }
  constexpr Extended& operator-=(const Extended& b) { return *this = *this - b; }
  constexpr Extended& operator*=(const Extended& b) { return *this = *this * b; }
  constexpr Extended& operator/=(const Extended& b) { return *this = *this / b; }

  friend constexpr bool operator==(const Extended& a, const Extended& b) {
    return Compare(a, b) == std::partial_ordering::equivalent;
  }
  friend constexpr std::partial_ordering operator<=>(const Extended& a, const Extended& b) {
    return Compare(a, b);
  }

  // (sig + a nonzero fraction below it when `sticky`) * 2^exponent, rounded once.
  static constexpr Extended FromScaled(bool negative, int exponent, extended_detail::U128 sig,
                                       bool sticky) {
    if (sig.IsZero()) return Zero(negative);
    return RoundPack(negative, exponent, sig, sticky);
  }

  // Correctly rounded square root; the root of a negative number is NaN, of -0 is -0.
  static constexpr Extended Sqrt(const Extended& a) {
    if (std::is_constant_evaluated()) return SqrtBody(a);
    return SqrtOutOfLine(a);
  }
  // Largest integer not above a (keeps -0, infinities and NaN).
  static constexpr Extended Floor(const Extended& a);
  // Nearest integer, ties to even, like llrintl in the default rounding mode; outside
  // the 64-bit range (and for NaN) the x87 "integer indefinite" INT64_MIN.
  constexpr std::int64_t RoundToInt64() const;
  constexpr std::int64_t TruncateToInt64() const;
  constexpr double ToDouble() const;

 private:
  // value = significand * 2^exponent; the significand is not necessarily normalised.
  struct Unpacked {
    bool negative = false;
    int exponent = 0;
    std::uint64_t significand = 0;
  };

  constexpr Unpacked Unpack() const {
    const int biased = BiasedExponent();
    return {SignBit(), (biased == 0 ? 1 : biased) - kBias - 63, m_};
  }

  static constexpr Extended Zero(bool negative) { return FromBits(negative ? 0x8000 : 0, 0); }

  static constexpr Extended FromMagnitude(bool negative, std::uint64_t magnitude) {
    if (magnitude == 0) return Zero(false);
    const int lz = std::countl_zero(magnitude);
    return FromBits(static_cast<std::uint16_t>((negative ? 0x8000 : 0) | (kBias + 63 - lz)),
                    magnitude << lz);
  }

  // Rounds (sig + sticky) * 2^exponent to the format, nearest with ties to even,
  // with gradual underflow and overflow to infinity.
  static constexpr Extended RoundPack(bool negative, int exponent, extended_detail::U128 sig,
                                      bool sticky) {
    using namespace extended_detail;
    if (sig.IsZero()) return Zero(negative);  // callers pass no sticky-only values
    const int lz = CountLeadingZeros(sig);
    sig = ShiftLeft(sig, lz);
    exponent -= lz;
    int biased = exponent + 127 + kBias;
    if (biased >= kMaxExponent) return Infinity(negative);
    if (biased <= 0) {
      sig = ShiftRightSticky(sig, 1 - biased, sticky);
      biased = 0;
    }
    std::uint64_t m = sig.hi;
    constexpr std::uint64_t kHalf = std::uint64_t{1} << 63;
    const bool up = sig.lo > kHalf || (sig.lo == kHalf && (sticky || (m & 1u) != 0));
    if (up) {
      ++m;
      if (m == 0) {
        m = kIntegerBit;
        ++biased;
        if (biased >= kMaxExponent) return Infinity(negative);
      } else if (biased == 0 && (m & kIntegerBit) != 0) {
        biased = 1;  // a subnormal rounded up to the smallest normal
      }
    }
    return FromBits(static_cast<std::uint16_t>((negative ? 0x8000 : 0) | biased), m);
  }

  static Extended FromLongDouble(long double v) {
    using L = std::numeric_limits<long double>;
    if constexpr (L::digits == 64 && L::max_exponent == 16384) {
      std::uint64_t m = 0;
      std::uint16_t se = 0;
      std::memcpy(&m, &v, sizeof m);
      std::memcpy(&se, reinterpret_cast<const unsigned char*>(&v) + sizeof m, sizeof se);
      return FromBits(se, m);
    } else if constexpr (L::digits == 113 && sizeof(long double) == 16) {
      std::uint64_t words[2] = {};
      std::memcpy(words, &v, sizeof words);  // little-endian: low word first
      const std::uint64_t hi = words[1], lo = words[0];
      const bool negative = (hi >> 63) != 0;
      const int e = static_cast<int>((hi >> 48) & 0x7fff);
      const std::uint64_t fhi = hi & 0xffffffffffffu;
      if (e == 0x7fff) return (fhi | lo) == 0 ? Infinity(negative) : QuietNaN();
      // 113-bit significand (implicit bit above fhi) times 2^(e - bias - 112).
      const extended_detail::U128 sig{fhi | (e == 0 ? 0 : std::uint64_t{1} << 48), lo};
      if (sig.IsZero()) return Zero(negative);
      return RoundPack(negative, (e == 0 ? 1 : e) - kBias - 112, sig, false);
    } else {
      return FromDouble(static_cast<double>(v));
    }
  }

  long double ToLongDouble() const {
    using L = std::numeric_limits<long double>;
    if constexpr (L::digits == 64 && L::max_exponent == 16384) {
      long double v = 0;
      std::memcpy(&v, &m_, sizeof m_);
      std::memcpy(reinterpret_cast<unsigned char*>(&v) + sizeof m_, &se_, sizeof se_);
      return v;
    } else {
      // Exact: a quad holds every extended value; a double-sized long double gets the
      // double rounding.
      if (!IsFinite() || IsZero()) return static_cast<long double>(ToDouble());
      const Unpacked x = Unpack();
      const long double v = std::ldexp(static_cast<long double>(x.significand), x.exponent);
      return SignBit() ? -v : v;
    }
  }

  static constexpr Extended FromDouble(double v) {
    const std::uint64_t bits = extended_detail::BitCast<std::uint64_t>(v);
    const bool negative = (bits >> 63) != 0;
    const int e = static_cast<int>((bits >> 52) & 0x7ff);
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
    if (e == 0x7ff) {
      if (fraction == 0) return Infinity(negative);
      return FromBits(static_cast<std::uint16_t>((negative ? 0x8000 : 0) | kMaxExponent),
                      kIntegerBit | (std::uint64_t{1} << 62) | (fraction << 11));
    }
    if (e == 0) {
      if (fraction == 0) return Zero(negative);
      return RoundPack(negative, -1074, {0, fraction}, false);
    }
    return FromBits(static_cast<std::uint16_t>((negative ? 0x8000 : 0) | (e - 1023 + kBias)),
                    ((std::uint64_t{1} << 52) | fraction) << 11);
  }

  static constexpr Extended Add(const Extended& a, const Extended& b, bool subtract) {
#if defined(__SIZEOF_INT128__)
    Extended r;
    if (AddNormal(a, b, subtract, r)) [[likely]] {
      extended_detail::CountPath(extended_detail::kAddPath, true);
      return r;
    }
#endif
    extended_detail::CountPath(extended_detail::kAddPath, false);
    return AddAny(a, b, subtract);
  }

  static constexpr Extended Multiply(const Extended& a, const Extended& b) {
#if defined(__SIZEOF_INT128__)
    Extended r;
    if (MultiplyNormal(a, b, r)) [[likely]] {
      extended_detail::CountPath(extended_detail::kMultiplyPath, true);
      return r;
    }
#endif
    extended_detail::CountPath(extended_detail::kMultiplyPath, false);
    return MultiplyAny(a, b);
  }

  static constexpr Extended Divide(const Extended& a, const Extended& b) {
#if defined(__SIZEOF_INT128__)
    Extended r;
    if (DivideNormal(a, b, r)) [[likely]] {
      extended_detail::CountPath(extended_detail::kDividePath, true);
      return r;
    }
#endif
    extended_detail::CountPath(extended_detail::kDividePath, false);
    return DivideAny(a, b);
  }

#if defined(__SIZEOF_INT128__)
  // The fast paths: both operands normal and the result normal, in the compiler's
  // 128-bit integers, each exact before its one rounding. They return false for
  // everything else (zeros, subnormals, infinities, NaN, unnormal encodings, a result
  // that underflows or overflows), which the general code below then decides.

  // Biased exponent 1..0x7ffe and the integer bit set.
  static constexpr bool IsNormal(const Extended& a) {
    return static_cast<unsigned>(a.BiasedExponent() - 1) < kMaxExponent - 1u && (a.m_ >> 63) != 0;
  }

  // Round to nearest, ties to even, for a significand m followed by the bits `rest`.
  static constexpr bool RoundsUp(std::uint64_t m, std::uint64_t rest) {
    constexpr std::uint64_t kHalf = std::uint64_t{1} << 63;
    return rest > kHalf || (rest == kHalf && (m & 1u) != 0);
  }

  // m (integer bit set) with biased exponent `biased`, plus one unit when `up`; false
  // when the result is not a normal number.
  static constexpr bool PackNormal(bool negative, int biased, std::uint64_t m, bool up,
                                   Extended& out) {
    m += up ? 1u : 0u;
    if (m == 0) {  // all ones rounded up: the next power of two
      m = kIntegerBit;
      ++biased;
    }
    if (static_cast<unsigned>(biased - 1) >= kMaxExponent - 1u) return false;
    out = FromBits(static_cast<std::uint16_t>((negative ? 0x8000 : 0) | biased), m);
    return true;
  }

  static constexpr bool AddNormal(const Extended& a, const Extended& b, bool subtract,
                                  Extended& out) {
    using extended_detail::NativeU128;
    if (!IsNormal(a) || !IsNormal(b)) return false;
    int ea = a.BiasedExponent(), eb = b.BiasedExponent();
    std::uint64_t ma = a.m_, mb = b.m_;
    bool na = a.SignBit(), nb = b.SignBit() != subtract;
    if (ea < eb || (ea == eb && ma < mb)) {  // a is the larger in magnitude from here
      std::swap(ea, eb);
      std::swap(ma, mb);
      std::swap(na, nb);
    }
    const int d = ea - eb;
    if (d > 63) {
      // b lies below a quarter of the unit in a's last place (below half of the one
      // under a power of two): the sum rounds to a. Nearer distances go the long way.
      if (d < 66) return false;
      out = FromBits(static_cast<std::uint16_t>((na ? 0x8000 : 0) | ea), ma);
      return true;
    }
    // Both significands 63 places up; b's shift by d <= 63 loses no bit.
    const NativeU128 x = static_cast<NativeU128>(ma) << 63;
    const NativeU128 y = (static_cast<NativeU128>(mb) << 63) >> d;
    NativeU128 r = na == nb ? x + y : x - y;
    if (r == 0) {
      out = Zero(false);
      return true;
    }
    const int lz = extended_detail::CountLeadingZeros(r);
    r <<= lz;
    const std::uint64_t m = static_cast<std::uint64_t>(r >> 64);
    return PackNormal(na, ea + 1 - lz, m, RoundsUp(m, static_cast<std::uint64_t>(r)), out);
  }

  static constexpr bool MultiplyNormal(const Extended& a, const Extended& b, Extended& out) {
    using extended_detail::NativeU128;
    if (!IsNormal(a) || !IsNormal(b)) return false;
    NativeU128 p = static_cast<NativeU128>(a.m_) * b.m_;  // in [2^126, 2^128)
    const int top = static_cast<int>(p >> 127);
    p <<= 1 - top;
    const std::uint64_t m = static_cast<std::uint64_t>(p >> 64);
    return PackNormal(a.SignBit() != b.SignBit(),
                      a.BiasedExponent() + b.BiasedExponent() - kBias + top, m,
                      RoundsUp(m, static_cast<std::uint64_t>(p)), out);
  }

  static constexpr bool DivideNormal(const Extended& a, const Extended& b, Extended& out) {
    using extended_detail::NativeU128;
    if (!IsNormal(a) || !IsNormal(b)) return false;
    // A 64-bit quotient with its integer bit set: a's significand 63 places up when it
    // is at least b's, else 64.
    const bool top = a.m_ >= b.m_;
    const NativeU128 n = static_cast<NativeU128>(a.m_) << (top ? 63 : 64);
    std::uint64_t r = 0;
    const std::uint64_t q = extended_detail::DivideNarrow(n, b.m_, r);
    // The rest r / b against a half: r against b - r (never a tie unless equal).
    const std::uint64_t other = b.m_ - r;
    const bool up = r > other || (r == other && (q & 1u) != 0);
    return PackNormal(a.SignBit() != b.SignBit(),
                      a.BiasedExponent() - b.BiasedExponent() + kBias - (top ? 0 : 1), q, up, out);
  }
#endif

  static constexpr Extended SqrtBody(const Extended& a);
  // Out of line: rare in the generators, and inlined it lets the compiler chase
  // impossible values through the callers' roundings (and warn about them).
#if defined(__GNUC__) || defined(__clang__)
  [[gnu::noinline]]
#endif
  static Extended
  SqrtOutOfLine(const Extended& a) {
    return SqrtBody(a);
  }

  KALIDO_EXTENDED_SLOW_PATH static constexpr Extended AddAny(const Extended& a, Extended b,
                                                             bool subtract) {
    using namespace extended_detail;
    if (subtract) b = -b;
    if (a.IsNaN() || b.IsNaN()) return QuietNaN();
    if (a.IsInf() || b.IsInf()) {
      if (a.IsInf() && b.IsInf() && a.SignBit() != b.SignBit()) return QuietNaN();
      return a.IsInf() ? a : b;
    }
    if (a.IsZero() && b.IsZero()) return Zero(a.SignBit() && b.SignBit());
    if (a.IsZero()) return b;
    if (b.IsZero()) return a;
    Unpacked x = a.Unpack(), y = b.Unpack();
    if (x.exponent < y.exponent) std::swap(x, y);
    // 62 guard bits below each significand, one bit of headroom above the sum.
    U128 big = ShiftLeft(U128{0, x.significand}, 62);
    bool sticky = false;
    const U128 small =
        ShiftRightSticky(ShiftLeft(U128{0, y.significand}, 62), x.exponent - y.exponent, sticky);
    const int exponent = x.exponent - 62;
    if (x.negative == y.negative) return RoundPack(x.negative, exponent, big + small, sticky);
    if (big == small && !sticky) return Zero(false);
    if (big < small) return RoundPack(y.negative, exponent, small - big, false);
    // A sticky remainder makes the true difference a little less than big - small.
    if (sticky) big = big - U128{0, 1};
    return RoundPack(x.negative, exponent, big - small, sticky);
  }

  KALIDO_EXTENDED_SLOW_PATH static constexpr Extended MultiplyAny(const Extended& a,
                                                                  const Extended& b) {
    const bool negative = a.SignBit() != b.SignBit();
    if (a.IsNaN() || b.IsNaN()) return QuietNaN();
    if (a.IsInf() || b.IsInf()) {
      if (a.IsZero() || b.IsZero()) return QuietNaN();
      return Infinity(negative);
    }
    if (a.IsZero() || b.IsZero()) return Zero(negative);
    const Unpacked x = a.Unpack(), y = b.Unpack();
    return RoundPack(negative, x.exponent + y.exponent,
                     extended_detail::Multiply(x.significand, y.significand), false);
  }

  KALIDO_EXTENDED_SLOW_PATH static constexpr Extended DivideAny(const Extended& a,
                                                                const Extended& b) {
    using namespace extended_detail;
    const bool negative = a.SignBit() != b.SignBit();
    if (a.IsNaN() || b.IsNaN()) return QuietNaN();
    if (a.IsInf()) return b.IsInf() ? QuietNaN() : Infinity(negative);
    if (b.IsInf()) return Zero(negative);
    if (b.IsZero()) return a.IsZero() ? QuietNaN() : Infinity(negative);
    if (a.IsZero()) return Zero(negative);
    Unpacked x = a.Unpack(), y = b.Unpack();
    const int lx = std::countl_zero(x.significand), ly = std::countl_zero(y.significand);
    x.significand <<= lx;
    y.significand <<= ly;
    int exponent = (x.exponent - lx) - (y.exponent - ly) - 128;
    // 129 quotient bits: a leading bit, then two 64-bit words, then the remainder.
    const bool top = x.significand >= y.significand;
    const std::uint64_t rest = top ? x.significand - y.significand : x.significand;
    std::uint64_t r1 = 0, r2 = 0;
    const std::uint64_t q1 = extended_detail::Divide(rest, 0, y.significand, r1);
    const std::uint64_t q2 = extended_detail::Divide(r1, 0, y.significand, r2);
    bool sticky = r2 != 0;
    U128 q{q1, q2};
    if (top) {
      sticky = sticky || (q2 & 1u) != 0;
      q = {kIntegerBit | (q1 >> 1), (q1 << 63) | (q2 >> 1)};
      ++exponent;
    }
    return RoundPack(negative, exponent, q, sticky);
  }

  static constexpr std::partial_ordering Compare(const Extended& a, const Extended& b) {
    if (a.IsNaN() || b.IsNaN()) return std::partial_ordering::unordered;
#if defined(__SIZEOF_INT128__)
    // (exponent, significand) read as one number, negated for a negative value: the
    // same order as below, zeros of either sign equal, without branches.
    const auto key = [](const Extended& v) {
      __extension__ typedef __int128 NativeI128;
      const NativeI128 k = static_cast<NativeI128>(
          (static_cast<extended_detail::NativeU128>(v.BiasedExponent()) << 64) | v.m_);
      return v.SignBit() ? -k : k;
    };
    const auto ka = key(a), kb = key(b);
    return ka < kb   ? std::partial_ordering::less
           : kb < ka ? std::partial_ordering::greater
                     : std::partial_ordering::equivalent;
#else
    if (a.IsZero() && b.IsZero()) return std::partial_ordering::equivalent;
    if (a.SignBit() != b.SignBit())
      return a.SignBit() ? std::partial_ordering::less : std::partial_ordering::greater;
    const auto ka = std::make_pair(a.BiasedExponent(), a.m_);
    const auto kb = std::make_pair(b.BiasedExponent(), b.m_);
    if (ka == kb) return std::partial_ordering::equivalent;
    return (ka < kb) != a.SignBit() ? std::partial_ordering::less : std::partial_ordering::greater;
#endif
  }

  std::uint64_t m_ = 0;
  std::uint16_t se_ = 0;
};

constexpr Extended Extended::SqrtBody(const Extended& a) {
  using namespace extended_detail;
  if (a.IsNaN()) return QuietNaN();
  if (a.IsZero()) return a;
  if (a.SignBit()) return QuietNaN();
  if (a.IsInf()) return a;
  Unpacked x = a.Unpack();
  const int lz = std::countl_zero(x.significand);
  x.significand <<= lz;
  x.exponent -= lz;
  // value = n * 2^(exponent - shift) with an even power of two and n in [2^126, 2^128).
  const int shift = (x.exponent % 2 == 0) ? 64 : 63;
  const U128 n = ShiftLeft(U128{0, x.significand}, shift);
  U128 remainder{};
  std::uint64_t root = 0;
#if defined(__SIZEOF_INT128__)
  if (!std::is_constant_evaluated())
    root = SquareRootFast(n, remainder);
  else
#endif
    root = SquareRoot(n, remainder);
  // The exact root is never halfway: it lies above root + 1/2 exactly when the
  // remainder exceeds root.
  std::uint64_t below = 0;
  if (!remainder.IsZero())
    below = (remainder.hi != 0 || remainder.lo > root) ? kIntegerBit | 1u : 1u;
  return RoundPack(false, (x.exponent - shift) / 2 - 64, U128{root, below}, false);
}

constexpr std::int64_t Extended::TruncateToInt64() const {
  if (!IsFinite() || IsZero()) return 0;
  const Unpacked x = Unpack();
  if (x.exponent >= 0) return 0;  // out of range: undefined for the built-in types too
  const int shift = -x.exponent;
  const std::uint64_t magnitude = shift >= 64 ? 0 : x.significand >> shift;
  return SignBit() ? -static_cast<std::int64_t>(magnitude) : static_cast<std::int64_t>(magnitude);
}

constexpr std::int64_t Extended::RoundToInt64() const {
  constexpr std::int64_t kIndefinite = static_cast<std::int64_t>(std::uint64_t{1} << 63);
  const int unbiased = BiasedExponent() - kBias;
  if ((m_ >> 63) != 0 && unbiased >= 0 && unbiased <= 62) [[likely]] {
    // 1 <= |v| < 2^63: the whole part and the fraction bits, rounded to even.
    const int shift = 63 - unbiased;
    const std::uint64_t fraction = m_ << (64 - shift);
    constexpr std::uint64_t kHalf = std::uint64_t{1} << 63;
    std::uint64_t whole = m_ >> shift;
    whole += (fraction > kHalf || (fraction == kHalf && (whole & 1u) != 0)) ? 1u : 0u;
    if (whole != kIntegerBit) {  // 2^63 (rounded up from below) goes the long way
      extended_detail::CountPath(extended_detail::kToIntegerPath, true);
      const std::int64_t w = static_cast<std::int64_t>(whole);
      return SignBit() ? -w : w;
    }
  }
  extended_detail::CountPath(extended_detail::kToIntegerPath, false);
  if (!IsFinite()) return kIndefinite;
  if (IsZero()) return 0;
  const Unpacked x = Unpack();
  std::uint64_t magnitude = 0;
  if (x.exponent >= 0) {
    return kIndefinite;
  } else if (x.exponent <= -66) {
    magnitude = 0;  // below a quarter
  } else {
    const int shift = -x.exponent;
    const extended_detail::U128 v{
        shift >= 64 ? 0 : x.significand >> shift,
        shift >= 64 ? x.significand >> (shift - 64) : x.significand << (64 - shift)};
    const bool stickyBelowHalf = shift > 64 && (x.significand << (128 - shift)) != 0;
    magnitude = v.hi;
    constexpr std::uint64_t kHalf = std::uint64_t{1} << 63;
    if (v.lo > kHalf || (v.lo == kHalf && (stickyBelowHalf || (magnitude & 1u) != 0))) ++magnitude;
  }
  if (SignBit()) {
    if (magnitude > kIntegerBit) return kIndefinite;
    return static_cast<std::int64_t>(0 - magnitude);
  }
  if (magnitude >= kIntegerBit) return kIndefinite;
  return static_cast<std::int64_t>(magnitude);
}

constexpr Extended Extended::Floor(const Extended& a) {
  if (!a.IsFinite() || a.IsZero()) return a;
  const Unpacked x = a.Unpack();
  if (x.exponent >= 0) return a;                                           // already an integer
  if (x.exponent <= -64) return a.SignBit() ? Extended(-1) : Zero(false);  // |a| < 1
  const std::uint64_t whole = x.significand >> -x.exponent;
  const bool fraction = (x.significand << (64 + x.exponent)) != 0;
  if (!a.SignBit()) return Extended(whole);
  if (whole == 0 && !fraction) return a;
  return -Extended(whole + (fraction ? 1u : 0u));  // whole < 2^63, no overflow
}

constexpr double Extended::ToDouble() const {
  if (IsNaN()) {
    const std::uint64_t payload = (m_ << 1) >> 12;
    return extended_detail::BitCast<double>((SignBit() ? std::uint64_t{1} << 63 : 0) |
                                            (std::uint64_t{0x7ff} << 52) |
                                            (std::uint64_t{1} << 51) | payload);
  }
  const std::uint64_t sign = SignBit() ? std::uint64_t{1} << 63 : 0;
  const int unbiased = BiasedExponent() - kBias;
  if ((m_ >> 63) != 0 && unbiased >= -1022 && unbiased <= 1023) [[likely]] {
    // A normal double: 53 bits kept, the rest rounded; a carry out of the kept bits
    // moves into the exponent field by itself (up to infinity).
    const std::uint64_t rest = m_ << 53;
    constexpr std::uint64_t kHalf = std::uint64_t{1} << 63;
    std::uint64_t kept = m_ >> 11;
    kept += (rest > kHalf || (rest == kHalf && (kept & 1u) != 0)) ? 1u : 0u;
    extended_detail::CountPath(extended_detail::kToDoublePath, true);
    return extended_detail::BitCast<double>(
        sign + (static_cast<std::uint64_t>(unbiased + 1022) << 52) + kept);
  }
  extended_detail::CountPath(extended_detail::kToDoublePath, false);
  if (IsInf()) return extended_detail::BitCast<double>(sign | (std::uint64_t{0x7ff} << 52));
  if (IsZero()) return extended_detail::BitCast<double>(sign);
  Unpacked x = Unpack();
  const int lz = std::countl_zero(x.significand);
  const std::uint64_t m = x.significand << lz;
  const int e = x.exponent - lz + 63;  // value = m * 2^(e - 63), m normalised
  // Normal doubles keep 53 bits; below 2^-1022 the kept bits are the multiples of
  // 2^-1074, and the bits pattern of the rounded count is the double itself.
  int drop = e >= -1022 ? 11 : 11 + (-1022 - e);
  if (drop > 66) return extended_detail::BitCast<double>(sign);
  std::uint64_t kept = drop >= 64 ? 0 : m >> drop;
  const extended_detail::U128 rest =
      drop >= 64 ? extended_detail::U128{drop == 64 ? m : m >> (drop - 64), 0}
                 : extended_detail::U128{m << (64 - drop), 0};
  const bool belowRest = drop > 64 && (m << (128 - drop)) != 0;
  constexpr std::uint64_t kHalf = std::uint64_t{1} << 63;
  if (rest.hi > kHalf || (rest.hi == kHalf && (belowRest || (kept & 1u) != 0))) ++kept;
  if (e < -1022) return extended_detail::BitCast<double>(sign | kept);
  int biased = e + 1023;
  if (kept >> 53) {
    kept >>= 1;
    ++biased;
  }
  if (biased >= 0x7ff) return extended_detail::BitCast<double>(sign | (std::uint64_t{0x7ff} << 52));
  return extended_detail::BitCast<double>(sign | (static_cast<std::uint64_t>(biased) << 52) |
                                          (kept & ((std::uint64_t{1} << 52) - 1)));
}

// The <cmath> functions the generators use, for the portable type.
constexpr Extended Sqrt(const Extended& a) { return Extended::Sqrt(a); }
constexpr Extended Floor(const Extended& a) { return Extended::Floor(a); }
constexpr Extended Fabs(const Extended& a) { return a.SignBit() ? -a : a; }
constexpr bool IsNan(const Extended& a) { return a.IsNaN(); }
constexpr bool IsFinite(const Extended& a) { return a.IsFinite(); }

}  // namespace kalido

// The limits of the format, so generic code (std::numeric_limits<Real>) reads alike
// for the portable type and for long double.
template <>
class std::numeric_limits<kalido::Extended> {
  using E = kalido::Extended;

 public:
  static constexpr bool is_specialized = true;
  static constexpr bool is_signed = true;
  static constexpr bool is_integer = false;
  static constexpr bool is_exact = false;
  static constexpr bool has_infinity = true;
  static constexpr bool has_quiet_NaN = true;
  static constexpr bool has_signaling_NaN = true;
  static constexpr std::float_denorm_style has_denorm = std::denorm_present;
  static constexpr std::float_round_style round_style = std::round_to_nearest;
  static constexpr bool is_iec559 = true;
  static constexpr int radix = 2;
  static constexpr int digits = 64;
  static constexpr int digits10 = 18;
  static constexpr int max_digits10 = 21;
  static constexpr int min_exponent = -16381;
  static constexpr int max_exponent = 16384;
  static constexpr E min() { return E::FromBits(1, E::kIntegerBit); }
  static constexpr E max() { return E::FromBits(0x7ffe, ~std::uint64_t{0}); }
  static constexpr E lowest() { return E::FromBits(0xfffe, ~std::uint64_t{0}); }
  static constexpr E epsilon() { return E::FromBits(0x3fff - 63, E::kIntegerBit); }
  static constexpr E denorm_min() { return E::FromBits(0, 1); }
  static constexpr E infinity() { return E::Infinity(); }
  static constexpr E quiet_NaN() { return E::QuietNaN(); }
};
