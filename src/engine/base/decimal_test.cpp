#include "engine/base/decimal.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>
#include <optional>
#include <random>
#include <string>

namespace kalido {
namespace {

TEST(Decimal, ReadsAndWritesPlainText) {
  EXPECT_EQ(FormatDecimal(*ParseDecimal("1.25")), "1.25");
  EXPECT_EQ(FormatDecimal(*ParseDecimal("+.5")), "0.5");
  EXPECT_EQ(FormatDecimal(*ParseDecimal("-0")), "0");
  EXPECT_EQ(FormatDecimal(*ParseDecimal("6.28")), "6.28");
  EXPECT_EQ(FormatDecimal(Ratio(1, 3)), "0.33333333333333");
  EXPECT_EQ(FormatDecimal(Ratio(-2, 3)), "-0.66666666666667");
  EXPECT_EQ(FormatDecimal(Ratio(-1, 1000000000000000)), "0");  // no "-0"
  for (const char* bad : {"", "-", ".", "1.2.3", "1e5", " 1", "0x10", "1,5"})
    EXPECT_FALSE(ParseDecimal(bad)) << bad;
  EXPECT_FALSE(ParseDecimal("1" + std::string(5000, '0')));  // beyond the range
  // Text beyond kMaxDecimalChars is refused unread, however small its value: a
  // million digits would otherwise take minutes.
  EXPECT_FALSE(ParseDecimal("0." + std::string(1000000, '0') + "1"));
  EXPECT_TRUE(ParseDecimal(std::string(kMaxDecimalChars, '0')));
}

// The portable conversions, exact in integer arithmetic, against the C++ library's
// on the x87 long double: the same value read, the same text written.
// Below the normal range a value is read with gradual underflow on every platform
// (the x87 build's library reader refuses such text), and far below it is zero.
TEST(Decimal, ReadsTinyValuesWithGradualUnderflow) {
  const auto zeros = [](std::size_t n) { return "0." + std::string(n, '0') + "1"; };
  // 10^-4940 lies between 2^-16411 and 2^-16410: a subnormal with a few bits.
  const std::optional<Real> tiny = ParseDecimal(zeros(4939));
  ASSERT_TRUE(tiny);
  EXPECT_GT(*tiny, Real(0));
  EXPECT_LT(*tiny, std::numeric_limits<Real>::min());
  EXPECT_TRUE(*ParseDecimalExtended(zeros(4939)) == Extended(*tiny));
  // 10^-4960 is far below half the smallest subnormal (2^-16446 / 2).
  const std::optional<Real> zero = ParseDecimal(zeros(4959));
  ASSERT_TRUE(zero);
  EXPECT_EQ(*zero, Real(0));
}

TEST(Decimal, PortableConversionsMatchTheLibrary) {
  if (!kNativeRealIsExtended || kPortableReal)
    GTEST_SKIP() << "Real is not the x87 long double: no library conversion to compare";
  std::mt19937_64 g(5);
  for (int i = 0; i < 20000; ++i) {
    std::string text = g() % 2 ? "-" : "";
    text += std::to_string(g() % 100000);
    if (g() % 4 != 0) {
      text += ".";
      const int decimals = static_cast<int>(g() % 30);
      for (int d = 0; d < decimals; ++d) text += static_cast<char>('0' + g() % 10);
    }
    if (i % 50 == 0) text = "0." + std::string(static_cast<std::size_t>(g() % 4960), '0') + "1";
    // The C library's reader (C locale here) rounds exactly, with gradual underflow
    // below the normal range.
    const long double native = std::strtold(text.c_str(), nullptr);
    const auto portable = ParseDecimalExtended(text);
    ASSERT_TRUE(portable) << text;
    ASSERT_TRUE(*portable == Extended(native)) << text;
    ASSERT_EQ(portable->signExponent(), Extended(native).signExponent()) << text;
    ASSERT_EQ(portable->significand(), Extended(native).significand()) << text;

    const Extended v = Extended::FromBits(
        static_cast<std::uint16_t>((0x3fff + static_cast<int>(g() % 120) - 70) | ((g() & 1) << 15)),
        g() | Extended::kIntegerBit);
    ASSERT_EQ(FormatDecimalExtended(v), FormatDecimal(static_cast<long double>(v)))
        << static_cast<double>(v);
  }
  // Halfway cases at the 14th decimal go to even, as the library's exact rounding does.
  for (const char* tie : {"0.000000000000005", "0.000000000000015", "2.5"})
    EXPECT_EQ(FormatDecimalExtended(*ParseDecimalExtended(tie)),
              FormatDecimal(static_cast<long double>(*ParseDecimalExtended(tie))));
  EXPECT_EQ(FormatDecimalExtended(std::numeric_limits<Extended>::infinity()),
            FormatDecimal(std::numeric_limits<long double>::infinity()));
}

}  // namespace
}  // namespace kalido
