#include "engine/base/trig_kernel_certain.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <optional>
#include <random>

#include "engine/base/real.h"
#include "engine/base/trig_small_polynomials.h"

namespace kalido {
namespace {

using trig_certain::TableCos;
using trig_certain::TableSin;

Extended Pow2(int e) {
  return Extended::FromBits(static_cast<std::uint16_t>(0x3fff + e), Extended::kIntegerBit);
}

bool SameBits(const std::optional<Extended>& a, const Extended& b) {
  return a && a->signExponent() == b.signExponent() && a->significand() == b.significand();
}

// With l = 0 the sum is the table value plus its low part, rounded once; worked by
// hand around the halfway point of 0.5 (ulp 2^-64 above, 2^-65 below) and 0.75.
TEST(TrigKernelCertain, DecidesOnlyAwayFromTiesAndBinadeEdges) {
  const Extended zero = 0, half = 0.5, threeQuarters = 0.75;
  struct Case {
    Extended low;
    std::optional<Extended> sum;  // nothing: within 2^-70 of a tie or of 0.5
  };
  const Case sinCases[] = {
      {Pow2(-65), std::nullopt},                                                 // a tie
      {Pow2(-65) + Pow2(-72), std::nullopt},                                     // inside the bound
      {Pow2(-65) - Pow2(-72), std::nullopt},                                     // inside the bound
      {Pow2(-65) + Pow2(-68), Extended::FromBits(0x3ffe, 0x8000000000000001u)},  // rounds up
      {Pow2(-65) - Pow2(-68), half},                                             // rounds down
      {-Pow2(-72), std::nullopt},  // the interval holds values below 0.5
      {-Pow2(-67), half},          // a quarter ulp (2^-65) below 0.5: up to 0.5
      {Pow2(-68), half},           // well inside one ulp
      // 0.5 - 0.625 ulp below 0.5 (2^-65): to 0.5 - 2^-65.
      {-(Pow2(-66) + Pow2(-68)), Extended::FromBits(0x3ffd, 0xffffffffffffffffu)},
  };
  for (const Case& c : sinCases) {
    const std::optional<Extended> r = TableSin(threeQuarters, half, c.low, zero);
    if (!c.sum) {
      EXPECT_FALSE(r) << static_cast<double>(c.low);
    } else {
      EXPECT_TRUE(SameBits(r, *c.sum)) << static_cast<double>(c.low);
    }
  }
  // The cosine's value is the table's cosine: 0.75 + 2^-65 is a tie, 0.75 - 2^-65 -
  // 2^-68 rounds to 0.75 - 2^-64.
  EXPECT_FALSE(TableCos(threeQuarters, Pow2(-65), half, zero));
  EXPECT_TRUE(SameBits(TableCos(threeQuarters, -(Pow2(-65) + Pow2(-68)), half, zero),
                       Extended::FromBits(0x3ffe, 0xbfffffffffffffffu)));
  // Beyond |l| <= 2^-8 (1 + 2^-8) the bounds do not hold.
  EXPECT_FALSE(TableSin(threeQuarters, half, zero, Pow2(-7)));
  EXPECT_FALSE(TableCos(threeQuarters, zero, half, -(Pow2(-8) + Pow2(-15))));
}

// The table kernels' steps written with the x87 unit's long double, which rounds
// each of them to the extended format: the fast path must give their result or none.
class AgainstX87Kernel : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!kNativeRealIsExtended) GTEST_SKIP() << "long double is not the x87 format here";
  }

  static long double Horner(const std::array<Extended, 5>& c, long double z) {
    long double p = static_cast<long double>(c[4]);
    for (int k = 3; k >= 0; --k) p = static_cast<long double>(c[k]) + z * p;
    return p;
  }
  struct Parts {
    long double sinL, cosLMinusOne;
  };
  static Parts SmallParts(long double l) {
    const long double z = l * l;
    return {l * (1 + z * Horner(trig_polynomials::kSmallSin, z)),
            z * Horner(trig_polynomials::kSmallCos, z)};
  }
  static long double Sin(long double cosH, long double sinH, long double sinLow, long double l) {
    const Parts p = SmallParts(l);
    return sinH + (sinLow + (sinH * p.cosLMinusOne) + (cosH * p.sinL));
  }
  static long double Cos(long double cosH, long double cosLow, long double sinH, long double l) {
    const Parts p = SmallParts(l);
    return cosH + (cosLow - (sinH * p.sinL - cosH * p.cosLMinusOne));
  }
};

TEST_F(AgainstX87Kernel, RandomAndEdgeOffsets) {
  std::mt19937_64 g(77);
  std::uniform_real_distribution<double> point(0.1484375, 0.79), offset(-1.0, 1.0);
  long long answered = 0, declined = 0;
  const auto check = [&](long double h, long double l) {
    // Table-like values: the extended sine and cosine of h and small low parts.
    const long double cosH = std::cos(h), sinH = std::sin(h);
    const long double cosLow = std::ldexp(offset(g), -64), sinLow = std::ldexp(offset(g), -65);
    const std::optional<Extended> s = TableSin(cosH, sinH, sinLow, l);
    const std::optional<Extended> c = TableCos(cosH, cosLow, sinH, l);
    for (const std::optional<Extended>* r : {&s, &c}) ++(*r ? answered : declined);
    if (s) {
      ASSERT_TRUE(SameBits(s, Extended(Sin(cosH, sinH, sinLow, l)))) << static_cast<double>(l);
    }
    if (c) {
      ASSERT_TRUE(SameBits(c, Extended(Cos(cosH, cosLow, sinH, l)))) << static_cast<double>(l);
    }
  };
  for (int i = 0; i < 400000; ++i) {
    const long double h = point(g);
    // Offsets over the whole range, with full 64-bit significands.
    check(h, std::ldexp(static_cast<long double>(offset(g)), -8) +
                 std::ldexp(static_cast<long double>(offset(g)), -62));
    // Tiny ones, the ends of the range, and the largest accepted.
    check(h, std::ldexp(static_cast<long double>(offset(g)), -40 - static_cast<int>(g() % 30)));
    check(h, (g() & 1 ? 1 : -1) * std::ldexp(1.0L, -8) * (1 - std::ldexp(1.0L, -63)));
    check(h, (g() & 1 ? 1 : -1) * std::ldexp(1.0L, -8) * (1 + std::ldexp(1.0L, -8)));
    check(h, 0);
  }
  // Both outcomes occur: the declined ones are the ties and near-ties above.
  EXPECT_GT(answered, 0);
  EXPECT_GT(declined, 0);
}

// Below 0.1484375 the kernels are x + x^3 P(x^2) and 1 + x^2 Q(x^2) with the x87
// unit's roundings; the fast path must give their result or none, from 2^-33 (below
// which they are x and 1) up to the table's start, both signs.
TEST_F(AgainstX87Kernel, NearZeroOverEveryExponent) {
  const auto horner = [](const std::array<Extended, 8>& c, long double z) {
    long double p = static_cast<long double>(c[7]);
    for (int k = 6; k >= 0; --k) p = static_cast<long double>(c[k]) + z * p;
    return p;
  };
  std::mt19937_64 g(91);
  long long answered = 0, declined = 0;
  const auto check = [&](long double x) {
    const long double z = x * x;
    const long double sinX = x + (x * (z * horner(trig_polynomials::kSin, z)));
    const long double cosX = 1 + (z * horner(trig_polynomials::kCos, z));
    const std::optional<Extended> s = trig_certain::NearZeroSin(x);
    const std::optional<Extended> c = trig_certain::NearZeroCos(x);
    for (const std::optional<Extended>* r : {&s, &c}) ++(*r ? answered : declined);
    if (s) {
      ASSERT_TRUE(SameBits(s, Extended(sinX))) << static_cast<double>(x);
    }
    if (c) {
      ASSERT_TRUE(SameBits(c, Extended(cosX))) << static_cast<double>(x);
    }
  };
  for (int i = 0; i < 300000; ++i) {
    const long double sign = g() & 1 ? 1 : -1;
    const long double significand = std::ldexp(static_cast<long double>(g() | (1ull << 63)), -63);
    check(sign * std::ldexp(significand, -3 - static_cast<int>(g() % 31)));  // [2^-33, 2^-2)
    check(sign * (0.1484375L - std::ldexp(significand, -10 - static_cast<int>(g() % 50))));
    check(sign * std::ldexp(1.0L, -3 - static_cast<int>(g() % 31)));  // powers of two
  }
  EXPECT_GT(answered, 0);
  EXPECT_GT(declined, 0);
  // Outside that range there is no answer.
  EXPECT_FALSE(trig_certain::NearZeroSin(Extended(0.1484375)));
  EXPECT_FALSE(trig_certain::NearZeroCos(Pow2(-34)));
  EXPECT_FALSE(trig_certain::NearZeroSin(Extended(0)));
}

}  // namespace
}  // namespace kalido
