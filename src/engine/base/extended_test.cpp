#include "engine/base/extended.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iostream>
#include <limits>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include "engine/base/extended_trig.h"
#include "engine/base/real.h"
#include "engine/session/trig_argument_sweep.h"

namespace kalido {
namespace {

using extended_detail::U128;

Extended Bits(std::uint16_t se, std::uint64_t m) { return Extended::FromBits(se, m); }

constexpr Extended kPiPortable = PiIn(Extended{});

::testing::AssertionResult SameBits(const Extended& a, const Extended& b) {
  if (a.IsNaN() && b.IsNaN()) return ::testing::AssertionSuccess();
  if (a.signExponent() == b.signExponent() && a.significand() == b.significand())
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << std::hex << a.signExponent() << ":" << a.significand()
                                       << " vs " << b.signExponent() << ":" << b.significand();
}

// Worked by hand from the binary expansions, independent of any x87 unit.
TEST(Extended, RoundsToNearestEvenByHand) {
  // 1/3 = 0.0101..., 64 significant bits 0xaaaa...aa, the rest 0xaa... > half: up.
  EXPECT_TRUE(SameBits(Extended(1) / 3, Bits(0x3ffd, 0xaaaaaaaaaaaaaaabu)));
  // sqrt 2 = 1.6a09e667f3bcc908 b2fb1366... -> significand b504f333f9de6484|597d...: down.
  EXPECT_TRUE(SameBits(Extended::Sqrt(2), Bits(0x3fff, 0xb504f333f9de6484u)));
  // 1 + 2^-64 lies halfway between 1 and 1 + 2^-63: even is 1. 1 + 3 * 2^-64 goes up.
  const Extended ulpHalf = Bits(0x3fff - 64, Extended::kIntegerBit);
  EXPECT_TRUE(SameBits(Extended(1) + ulpHalf, Extended(1)));
  EXPECT_TRUE(SameBits(Extended(1) + 3 * ulpHalf, Bits(0x3fff, Extended::kIntegerBit | 2)));
  // The same tie in a product: (2^32 + 1)^2 = 2^64 + 2^33 + 1 needs 65 bits; the last
  // one is a tie below an even significand.
  const Extended p = Extended(std::uint64_t{0x100000001}) * Extended(std::uint64_t{0x100000001});
  EXPECT_TRUE(SameBits(p, Bits(0x3fff + 64, 0x8000000100000000u)));
  // 0.1 rounds up in its last bit: 0xcccccccccccccccc|cccc... -> ...cccd.
  EXPECT_TRUE(SameBits(Ratio(1, 10), Bits(0x3ffb, 0xcccccccccccccccdu)));
}

TEST(Extended, EdgesOfTheRange) {
  const Extended maxFinite = Bits(0x7ffe, ~std::uint64_t{0});
  const Extended minNormal = Bits(1, Extended::kIntegerBit);
  const Extended minSub = Bits(0, 1);
  EXPECT_TRUE((maxFinite * 2).IsInf());
  EXPECT_TRUE(SameBits(maxFinite + 1, maxFinite));
  EXPECT_TRUE(SameBits(minNormal / 2, Bits(0, Extended::kIntegerBit >> 1)));  // gradual
  EXPECT_TRUE(SameBits(minSub / 2, Extended(0)));                             // tie: even 0
  EXPECT_TRUE(SameBits(minSub * Ratio(3, 4), minSub));                        // above half
  EXPECT_TRUE(SameBits(minNormal - minSub, Bits(0, Extended::kIntegerBit - 1)));
  EXPECT_TRUE(SameBits(Bits(0, Extended::kIntegerBit - 1) + minSub, minNormal));
  // Signed zeros: x - x is +0, -0 + -0 is -0, products keep the sign rule.
  EXPECT_EQ((Extended(3) - Extended(3)).signExponent(), 0);
  EXPECT_EQ((-Extended(0) + -Extended(0)).signExponent(), 0x8000);
  EXPECT_EQ((Extended(-2) * Extended(0)).signExponent(), 0x8000);
  EXPECT_TRUE(Extended(0) == -Extended(0));
  EXPECT_TRUE((Extended::Infinity() - Extended::Infinity()).IsNaN());
  EXPECT_TRUE((Extended(0) / Extended(0)).IsNaN());
  EXPECT_TRUE(Extended::Sqrt(-1).IsNaN());
  EXPECT_EQ(Extended::Sqrt(-Extended(0)).signExponent(), 0x8000);
  EXPECT_FALSE(Extended::QuietNaN() == Extended::QuietNaN());
  EXPECT_FALSE(Extended::QuietNaN() < 1);
  EXPECT_FALSE(Extended::QuietNaN() >= 1);
}

TEST(Extended, ConversionsAndIntegerRounding) {
  struct Case {
    double v;
    std::int64_t nearest, floor;
  };
  const Case cases[] = {
      {0.5, 0, 0},    {1.5, 2, 1},    {2.5, 2, 2},
      {-0.5, 0, -1},  {-1.5, -2, -2}, {-2.5, -2, -3},
      {2.4999, 2, 2}, {-0.25, 0, -1}, {1e15 + 0.5, 1000000000000000, 1000000000000000},
      {-7.0, -7, -7}};
  for (const Case& c : cases) {
    EXPECT_EQ(Extended(c.v).RoundToInt64(), c.nearest) << c.v;
    EXPECT_EQ(static_cast<std::int64_t>(Extended::Floor(c.v)), c.floor) << c.v;
  }
  EXPECT_EQ(Extended(std::int64_t{-9007199254740993}).TruncateToInt64(), -9007199254740993);
  EXPECT_EQ(Extended(INT64_MIN).RoundToInt64(), INT64_MIN);
  EXPECT_EQ(Extended(1e300).RoundToInt64(), INT64_MIN);  // the integer indefinite
  // Doubles: exact in, rounded out (a tie between two doubles goes to the even one).
  EXPECT_EQ(static_cast<double>(Bits(0x3fff, Extended::kIntegerBit | 0x400)), 1.0);  // 1 + 2^-53
  EXPECT_EQ(static_cast<double>(Bits(0x3fff, Extended::kIntegerBit | 0xc00)), 1.0 + 0x1p-51);
  EXPECT_EQ(static_cast<double>(Bits(0x3fff, Extended::kIntegerBit | 0x401)), 1.0 + 0x1p-52);
  EXPECT_EQ(static_cast<double>(Bits(0x3fff - 1075, Extended::kIntegerBit)), 0.0);
  EXPECT_EQ(static_cast<double>(Bits(0x3fff - 1075, Extended::kIntegerBit | 1)), 0x1p-1074);
  EXPECT_TRUE(std::isinf(static_cast<double>(Extended(0x1p1023) * 2)));
  EXPECT_EQ(static_cast<double>(Extended(0x1.fffffffffffffp-1023)), 0x1.fffffffffffffp-1023);
  EXPECT_TRUE(SameBits(Extended(-0.0), -Extended(0)));
}

// Where the fast paths hand over to the general code: an addend 64 to 66 places
// below, results at the ends of the normal range. Worked by hand.
TEST(Extended, HandOverBetweenFastAndGeneralPathsByHand) {
  const Extended one = 1;
  const Extended belowOne = Bits(0x3ffe, ~std::uint64_t{0});  // 1 - 2^-64
  struct Case {
    Extended got, want;
  };
  const Case cases[] = {
      // 1 - 1.5 * 2^-65 lies below the midpoint 1 - 2^-65 of 1 and its lower neighbour.
      {one - Bits(0x3fff - 65, 0xc000000000000000u), belowOne},
      // 1 - 2^-65 is that midpoint: the tie goes to the even 1.
      {one - Bits(0x3fff - 65, Extended::kIntegerBit), one},
      // 66 places below anything stays below a quarter unit: the larger operand.
      {one - Bits(0x3fff - 66, ~std::uint64_t{0}), one},
      {belowOne + Bits(0x3ffe - 66, ~std::uint64_t{0}), belowOne},
      // 64 places below, just over half a unit of 1 + 2^-63: rounds up by one.
      {one + Bits(0x3fff - 64, Extended::kIntegerBit | 1), Bits(0x3fff, Extended::kIntegerBit | 1)},
      // The largest finite value times 1 + 2^-63 overflows; times 1 - 2^-64 does not.
      {Bits(0x7ffe, ~std::uint64_t{0}) * belowOne, Bits(0x7ffe, ~std::uint64_t{0} - 1)},
      // The smallest normal over 2 is exact (the general code), over 1 - 2^-64 it rounds
      // to the smallest normal's neighbour above.
      {Bits(1, Extended::kIntegerBit) / 2, Bits(0, Extended::kIntegerBit >> 1)},
      {Bits(1, Extended::kIntegerBit) / belowOne, Bits(1, Extended::kIntegerBit | 1)},
      // A difference that cancels down to a subnormal.
      {Bits(1, Extended::kIntegerBit | 5) - Bits(1, Extended::kIntegerBit), Bits(0, 5)},
      // (1 - 2^-64)^2 = 1 - 2^-63 + 2^-128, far less than half a unit above 1 - 2^-63.
      {belowOne * belowOne, Bits(0x3ffe, ~std::uint64_t{0} - 1)},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i)
    EXPECT_TRUE(SameBits(cases[i].got, cases[i].want)) << "case " << i;
  EXPECT_TRUE((Bits(0x7ffe, ~std::uint64_t{0}) * Bits(0x3fff, Extended::kIntegerBit | 1)).IsInf());
  // sqrt 9 = 3 exactly; sqrt(2^64 - 1) = 2^32 - 2^-33 - (a little) lies just below the
  // midpoint of 2^32 - 2^-32 and 2^32, so it rounds down to all ones.
  EXPECT_TRUE(SameBits(Extended::Sqrt(9), Extended(3)));
  EXPECT_TRUE(
      SameBits(Extended::Sqrt(Extended(~std::uint64_t{0})), Bits(0x3fff + 31, ~std::uint64_t{0})));
  // Conversion to double at the ends of the double's normal range.
  EXPECT_EQ(static_cast<double>(Bits(0x3fff + 1023, ~std::uint64_t{0})),
            std::numeric_limits<double>::infinity());
  EXPECT_EQ(static_cast<double>(Bits(0x3fff + 1023, ~std::uint64_t{0} << 11)),
            std::numeric_limits<double>::max());
  EXPECT_EQ(static_cast<double>(Bits(0x3fff - 1022, ~std::uint64_t{0})), 0x1p-1021);
  // Rounding to an integer next to 2^63, where the fast path hands over.
  EXPECT_EQ(Bits(0x3fff + 62, ~std::uint64_t{0}).RoundToInt64(), INT64_MIN);  // 2^63: indefinite
  EXPECT_EQ(Bits(0x3fff + 62, ~std::uint64_t{0} << 1).RoundToInt64(), INT64_MAX);
  EXPECT_EQ((-Bits(0x3fff + 62, ~std::uint64_t{0})).RoundToInt64(), INT64_MIN);  // -2^63 itself
}

TEST(Extended, PortableHelpersMatchTheWideIntegerOnes) {
  std::mt19937_64 g(7);
  for (int i = 0; i < 20000; ++i) {
    const std::uint64_t a = g() >> (g() % 64), b = g() >> (g() % 64);
    EXPECT_EQ(extended_detail::MultiplyPortable(a, b), extended_detail::Multiply(a, b));
    const std::uint64_t d = b | (std::uint64_t{1} << 63), hi = a % d;
    std::uint64_t r1 = 0, r2 = 0;
    EXPECT_EQ(extended_detail::DividePortable(hi, b, d, r1), extended_detail::Divide(hi, b, d, r2));
    EXPECT_EQ(r1, r2);
  }
}

// Holds the portable type against the native long double where that is the x87
// format: every operation on random operands from all corners of the format.
class AgainstNative : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!kNativeRealIsExtended) GTEST_SKIP() << "long double is not the x87 format here";
  }
  static long double Native(const Extended& e) { return static_cast<long double>(e); }
  static Extended Portable(long double v) { return Extended(v); }

  // Operands: any exponent, subnormals, near 1, integers, and values that produce
  // ties and cancellations with their partner.
  Extended Operand() {
    const std::uint64_t m = g_();
    int e = 0;
    switch (g_() % 8) {
      case 0:
        e = static_cast<int>(g_() % 0x7fff);
        break;
      case 1:
        return Bits(static_cast<std::uint16_t>((g_() & 1) << 15), m >> 1);  // subnormal
      case 2:
        e = 0x3fff + static_cast<int>(g_() % 130) - 65;
        break;
      case 3:
        e = 0x7ffe - static_cast<int>(g_() % 4);
        break;  // near overflow
      case 4:
        e = 1 + static_cast<int>(g_() % 70);
        break;  // near underflow
      default:
        e = 0x3fff + static_cast<int>(g_() % 24) - 12;
        break;
    }
    std::uint64_t sig = m | Extended::kIntegerBit;
    if (g_() % 3 == 0) sig &= ~((std::uint64_t{1} << (g_() % 64)) - 1);  // short significands
    return Bits(static_cast<std::uint16_t>(e | ((g_() & 1) << 15)), sig);
  }

  std::mt19937_64 g_{2024};
};

TEST_F(AgainstNative, ArithmeticComparisonsAndConversions) {
  std::vector<Extended> specials = {
      Extended(0),          -Extended(0), Extended::Infinity(), Extended::Infinity(true),
      Extended::QuietNaN(), Extended(1),  Bits(0, 1),           Bits(0x7ffe, ~std::uint64_t{0})};
  for (int i = 0; i < 300000; ++i) {
    Extended a = Operand(), b = Operand();
    if (i % 5 == 0)
      b = a * (1 + static_cast<int>(g_() % 5) - 2) * Bits(0x3fff - 63, Extended::kIntegerBit) + a;
    if (i % 97 == 0) a = specials[g_() % specials.size()];
    if (i % 89 == 0) b = specials[g_() % specials.size()];
    const long double x = Native(a), y = Native(b);
    ASSERT_TRUE(SameBits(a + b, Portable(x + y)));
    ASSERT_TRUE(SameBits(a - b, Portable(x - y)));
    ASSERT_TRUE(SameBits(a * b, Portable(x * y)));
    ASSERT_TRUE(SameBits(a / b, Portable(x / y)));
    ASSERT_TRUE(SameBits(Extended::Sqrt(a), Portable(std::sqrt(x))));
    ASSERT_TRUE(SameBits(Extended::Floor(a), Portable(std::floor(x))));
    ASSERT_EQ(a < b, x < y);
    ASSERT_EQ(a <= b, x <= y);
    ASSERT_EQ(a == b, x == y);
    ASSERT_EQ(a > b, x > y);
    const double d = static_cast<double>(x);
    if (!std::isnan(d)) {
      ASSERT_EQ(extended_detail::BitCast<std::uint64_t>(static_cast<double>(a)),
                extended_detail::BitCast<std::uint64_t>(d));
    }
    if (std::fabs(x) < 0x1p62L) {
      ASSERT_EQ(a.RoundToInt64(), std::llrintl(x));
      ASSERT_EQ(a.TruncateToInt64(), static_cast<std::int64_t>(x));
    }
    const double r = extended_detail::BitCast<double>(g_());
    if (!std::isnan(r)) {
      ASSERT_TRUE(SameBits(Extended(r), Portable(static_cast<long double>(r))));
    }
    const std::int64_t n = static_cast<std::int64_t>(g_()) >> (g_() % 64);
    ASSERT_TRUE(SameBits(Extended(n), Portable(static_cast<long double>(n))));
    const std::int32_t k = static_cast<std::int32_t>(g_());
    ASSERT_TRUE(SameBits(Extended(k), Portable(static_cast<long double>(k))));
  }
}

// Operands built to land on the hand-over between the fast paths and the general
// code: exponent differences around 64, ties and near-ties in sums, products and
// quotients, cancellation, results next to underflow and overflow, doubles at the
// ends of their range, integers next to 2^63, equal magnitudes of both signs.
TEST_F(AgainstNative, AdversarialOperandsAtTheFastPathEdges) {
  const auto significand = [&] {
    switch (g_() % 5) {
      case 0:
        return Extended::kIntegerBit;
      case 1:
        return ~std::uint64_t{0};
      case 2:
        return Extended::kIntegerBit | (std::uint64_t{1} << (g_() % 63));  // short
      case 3:
        return ~std::uint64_t{0} << (g_() % 64);
      default:
        return g_() | Extended::kIntegerBit;
    }
  };
  const auto sign = [&] { return static_cast<std::uint16_t>((g_() & 1) << 15); };
  for (int i = 0; i < 200000; ++i) {
    const int ea = [&] {
      switch (g_() % 4) {
        case 0:
          return 1 + static_cast<int>(g_() % 130);  // near underflow
        case 1:
          return 0x7ffe - static_cast<int>(g_() % 130);  // near overflow
        case 2:
          return 0x3fff + 1022 - static_cast<int>(g_() % 2100);  // the double's range
        default:
          return 0x3fff + static_cast<int>(g_() % 140) - 70;
      }
    }();
    const Extended a = Bits(static_cast<std::uint16_t>(sign() | ea), significand());
    Extended b;
    switch (g_() % 4) {
      case 0: {  // an exponent 60 to 68 below or above, or beyond
        const int d = 60 + static_cast<int>(g_() % 9);
        const int eb = std::clamp(g_() & 1 ? ea - d : ea + d, 1, 0x7ffe);
        b = Bits(static_cast<std::uint16_t>(sign() | eb), significand());
        break;
      }
      case 1:  // the same magnitude, a few units apart
        b = Bits(static_cast<std::uint16_t>(sign() | ea), a.significand() + g_() % 5 - 2);
        break;
      case 2: {  // a partner whose product or quotient lands near the range ends
        const int eb = std::clamp(0x3fff * 2 - ea + static_cast<int>(g_() % 7) - 3, 1, 0x7ffe);
        b = Bits(static_cast<std::uint16_t>(sign() | eb), significand());
        break;
      }
      default:
        b = Bits(static_cast<std::uint16_t>(
                     sign() | std::clamp(ea + static_cast<int>(g_() % 9) - 4, 1, 0x7ffe)),
                 significand());
    }
    if (b.significand() < Extended::kIntegerBit)  // a wrapped "a few units apart"
      b = Bits(b.signExponent(), Extended::kIntegerBit);
    const long double x = Native(a), y = Native(b);
    ASSERT_TRUE(SameBits(a + b, Portable(x + y)));
    ASSERT_TRUE(SameBits(a - b, Portable(x - y)));
    ASSERT_TRUE(SameBits(a * b, Portable(x * y)));
    ASSERT_TRUE(SameBits(a / b, Portable(x / y)));
    ASSERT_TRUE(SameBits(b / a, Portable(y / x)));
    ASSERT_TRUE(SameBits(Extended::Sqrt(a), Portable(std::sqrt(x))));
    ASSERT_EQ(a < b, x < y);
    ASSERT_EQ(a == b, x == y);
    ASSERT_EQ(a == -b, x == -y);
    ASSERT_EQ(extended_detail::BitCast<std::uint64_t>(static_cast<double>(a)),
              extended_detail::BitCast<std::uint64_t>(static_cast<double>(x)));
    // Integers next to 2^63 and ties at halves.
    const Extended n =
        Bits(static_cast<std::uint16_t>(sign() | (0x3fff + 60 + g_() % 4)), significand());
    ASSERT_EQ(n.RoundToInt64(), std::llrintl(Native(n)));
    const Extended half =
        Extended(static_cast<std::int64_t>(g_() >> (2 + g_() % 60))) + Ratio(1, 2);
    ASSERT_EQ(half.RoundToInt64(), std::llrintl(Native(half)));
  }
}

// A smaller sample than the agreement tool's 10^8 arguments (tools/sincos_agreement),
// over every exponent and the structured arguments the pages reach.
TEST_F(AgainstNative, SineAndCosineOnASample) {
  std::vector<Extended> args;
  for (int i = 0; i < 100000; ++i) args.push_back(Operand());
  for (int n = 1; n <= 2000; ++n)
    for (int k : {1, 2, 3, n - 1, n, n + 1, 2 * n - 1, 7 * n}) {
      args.push_back(static_cast<Extended>(2 * k) * kPiPortable / n);
      args.push_back(static_cast<double>(static_cast<Extended>(2 * k) * kPiPortable / n));
    }
  for (int k = -200; k <= 200; ++k) {
    const Extended m = k * (kPiPortable / 2);
    for (int d = -3; d <= 3; ++d)
      args.push_back(m + d * Bits(0x3fff - 63, Extended::kIntegerBit) * 4);
  }
  for (int e = 0; e < 16383; e += 7)
    args.push_back(Bits(static_cast<std::uint16_t>(0x3fff + e), 0xc90fdaa22168c235u));
  for (const Extended& a : args) {
    ASSERT_TRUE(SameBits(Sin(a), Portable(std::sin(Native(a))))) << static_cast<double>(a);
    ASSERT_TRUE(SameBits(Cos(a), Portable(std::cos(Native(a))))) << static_cast<double>(a);
  }
}

std::set<std::pair<std::uint16_t, std::uint64_t>>& SweptArguments() {
  static std::set<std::pair<std::uint16_t, std::uint64_t>> args;
  return args;
}

// Every argument the pages' generators take the sine or cosine of, over a table of
// settings on all fourteen pages (the agreement tool runs a denser table).
TEST_F(AgainstNative, SineAndCosineOnTheGeneratorArguments) {
  SweptArguments().clear();
  const int runs = SweepTrigArguments({1, 4, 20}, [](const Real& x) {
    const Extended e(x);
    SweptArguments().insert({e.signExponent(), e.significand()});
  });
  EXPECT_GT(runs, 500);
  EXPECT_GT(SweptArguments().size(), 100000u);
  for (const auto& [se, m] : SweptArguments()) {
    const Extended a = Bits(se, m);
    ASSERT_TRUE(SameBits(Sin(a), Portable(std::sin(Native(a))))) << static_cast<double>(a);
    ASSERT_TRUE(SameBits(Cos(a), Portable(std::cos(Native(a))))) << static_cast<double>(a);
  }
  std::cout << "[          ] " << SweptArguments().size() << " distinct arguments from " << runs
            << " generator runs agree\n";
}

}  // namespace
}  // namespace kalido
