/*
 * Checks which file name patterns are accepted, what names they give, and that all others are
 * refused with a message.
 */
#include "cli/seed_file_pattern.h"

#include <gtest/gtest.h>

namespace kalido {
namespace {

TEST(SeedFilePattern, OneIntegerConversionWithZeroFlagAndWidth) {
  // 4294967295 is the largest 32-bit seed. In %%d-%d the first pair is a plain percent sign, so
  // the d after it is ordinary text.
  const struct {
    const char* pattern;
    std::uint32_t seed;
    const char* name;
  } cases[] = {
      {"out/%04d.svg", 7, "out/0007.svg"},     {"out/%04d.svg", 123456, "out/123456.svg"},
      {"%d", 4294967295u, "4294967295"},       {"s%i.png", 0, "s0.png"},
      {"100%%-%5u.pdf", 42, "100%-   42.pdf"}, {"%%d-%d", 3, "%d-3"},
  };
  for (const auto& c : cases) {
    const SeedFilePatternRead read = ReadSeedFilePattern(c.pattern);
    ASSERT_TRUE(read.pattern) << c.pattern << ": " << read.error;
    EXPECT_EQ(SeedFileName(*read.pattern, c.seed), c.name) << c.pattern;
  }
}

TEST(SeedFilePattern, RefusesAnythingButExactlyOneIntegerConversion) {
  // %021d is just above the width limit of 20, and %% alone is valid text but holds no number.
  for (const char* bad : {"out.svg", "%s.svg", "%d-%d.svg", "%04d%i", "%", "x%", "%ld", "%x", "%n",
                          "%-4d", "%+d", "% d", "%.3d", "%*d", "%021d", "%%", "%1$d"}) {
    const SeedFilePatternRead read = ReadSeedFilePattern(bad);
    EXPECT_FALSE(read.pattern) << bad;
    EXPECT_NE(read.error, "") << bad;
  }
}

}  // namespace
}  // namespace kalido
