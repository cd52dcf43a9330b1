/*
 * Checks the colour choices and the reading of the attribute controls. The colour tests compare
 * the seed after the call as well as the colour, because an extra or missing draw would shift
 * everything drawn later from the same Random. Expected random values come from HandRandom,
 * started from the same seed.
 */
#include "engine/attributes/attributes.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/base/random_test_support.h"
#include "tests/support/named_controls.h"

namespace kalido {
namespace {

// A map in which every pixel's colour tells its place.
ColorMap PlaceCodedMap() {
  // x fills the low 12 bits and y the bits above, so a sampled colour shows both coordinates and a
  // swap of the two is noticed.
  ColorMap map;
  for (int y = 0; y < ColorMap::kSize; ++y)
    for (int x = 0; x < ColorMap::kSize; ++x) map.Set(x, y, static_cast<Colour>(x | (y << 12)));
  return map;
}

TEST(PickColourTest, DefaultAndColorMapDrawNothing) {
  const ColorMap map = PlaceCodedMap();
  for (std::uint32_t seed : {0u, 12345u, 0xFFFFFFFFu}) {
    Random random(seed);
    EXPECT_EQ(PickColour(ColourChoice::Default, kBlack, map, random, 7, 9), kBlack);
    EXPECT_EQ(PickColour(ColourChoice::Default, kWhite, map, random, 7, 9), kWhite);
    // The shift binds tighter than the or, so this is 7 + 9 * 4096 = 36871.
    EXPECT_EQ(PickColour(ColourChoice::ColorMap, kBlack, map, random, 7, 9), Colour(7 | 9 << 12));
    // 439 is the last column on the map; 440, tried below, is the first index off it.
    EXPECT_EQ(PickColour(ColourChoice::ColorMap, kWhite, map, random, 439, 0), Colour(439));
    // Off the map the sample is black, whatever the default.
    EXPECT_EQ(PickColour(ColourChoice::ColorMap, kWhite, map, random, -1, 3), kBlack);
    EXPECT_EQ(PickColour(ColourChoice::ColorMap, kWhite, map, random, 3, 440), kBlack);
    // The seed is unchanged after all these calls, so none of them drew a number.
    EXPECT_EQ(random.seed(), seed);
  }
}

TEST(PickColourTest, RandomDrawsOneNumberBelowWhite) {
  const ColorMap map;
  for (std::uint32_t seed : {0u, 1u, 99u, 0xDEADBEEFu}) {
    // Both generators start from the same seed and must stay in step over two draws.
    Random random(seed);
    HandRandom hand{seed};
    const Colour first = PickColour(ColourChoice::Random, kBlack, map, random, 0, 0);
    EXPECT_EQ(first, static_cast<Colour>(hand.Below(0xFFFFFF)));
    const Colour second = PickColour(ColourChoice::Random, kWhite, map, random, 0, 0);
    EXPECT_EQ(second, static_cast<Colour>(hand.Below(0xFFFFFF)));
    // Equal seeds at the end mean one draw per call, neither more nor fewer.
    EXPECT_EQ(random.seed(), hand.seed);
  }
}

// The largest value RandomBelow(n) can give comes from the largest seed, 2^32 - 1:
// floor((2^32 - 1) * n / 2^32) = n - 1, since (2^32 - 1) * n < 2^32 * n. For
// n = 0xFFFFFF that is 0xFFFFFE, so white never comes out. The seeds below are the
// ones whose successor is 2^32 - 1, found by inverting the step.
TEST(PickColourTest, RandomNeverGivesWhiteEvenAtTheLargestSeed) {
  const std::uint32_t beforeMax = SeedBefore(0xFFFFFFFFu);
  // Checks the inverted step by going forward again: times 134775813 plus 1, modulo 2^32 through
  // unsigned overflow.
  ASSERT_EQ(beforeMax * 134775813u + 1u, 0xFFFFFFFFu);
  Random random(beforeMax);
  EXPECT_EQ(PickColour(ColourChoice::Random, kBlack, ColorMap(), random, 0, 0), 0xFFFFFEu);
  // Confirms that the draw really used the largest seed, without which the colour above would
  // prove nothing about the upper limit.
  EXPECT_EQ(random.seed(), 0xFFFFFFFFu);
}

TEST(PickColourTest, RndColorMapDrawsRowFirstThenColumn) {
  const ColorMap map = PlaceCodedMap();
  for (std::uint32_t seed : {3u, 777u, 0xCAFEF00Du}) {
    Random random(seed);
    HandRandom hand{seed};
    // The row is drawn first here too; the order must match PickColour.
    const int ry = hand.Below(439);
    const int rx = hand.Below(439);
    // With equal draws a swapped row and column would give the same colour, and the test could not
    // tell.
    ASSERT_NE(rx, ry) << "pick a seed whose two draws differ";
    // The sample point (x, y) given is not used.
    const Colour c = PickColour(ColourChoice::RndColorMap, kBlack, map, random, 5, 6);
    EXPECT_EQ(c, static_cast<Colour>(rx | (ry << 12)));
    EXPECT_EQ(random.seed(), hand.seed);
  }
}

TEST(PickColourTest, RndColorMapOnTheStartUpMapGivesOnlyRedAndBlack) {
  const ColorMap map = ColorMap::StartUp();
  Random random(0);
  // Comparing whole sets asks for two things: no other colour turns up in the 5000 draws, and both
  // of these do. White as the default would show if it were ever returned.
  std::set<Colour> seen;
  for (int i = 0; i < 5000; ++i)
    seen.insert(PickColour(ColourChoice::RndColorMap, kWhite, map, random, 439, 439));
  EXPECT_EQ(seen, (std::set<Colour>{kBlack, kRed}));
}

TEST(ReadAttributesTest, FirstCheckedButtonOfEachGroupWins) {
  // All names are present but unchecked, so the search runs through a whole group and falls back
  // to Default.
  const NamedControls none{{"LW_CB1", 0},    {"LW_1", 9},      {"Color_LC1", 0}, {"Color_LC2", 0},
                           {"Color_LC3", 0}, {"Color_LC4", 0}, {"Color_FC1", 0}, {"Color_FC2", 0},
                           {"Color_FC3", 0}, {"Color_FC4", 0}, {"Mask_CB1", 0},  {"Mask_CB2", 0}};
  EXPECT_EQ(ReadAttributes(none).line, ColourChoice::Default);  // none checked
  // Color_LC3 and Color_LC4 are both checked, and the earlier one must win: index 2, ColorMap.
  // Color_FC3 and Color_FC4 can be left out because the search stops at Color_FC2.
  const NamedControls controls{
      {"LW_CB1", 1},    {"LW_1", 9},      {"Color_LC1", 0}, {"Color_LC2", 0}, {"Color_LC3", 1},
      {"Color_LC4", 1}, {"Color_FC1", 0}, {"Color_FC2", 1}, {"Mask_CB1", 0},  {"Mask_CB2", 1}};
  const Attributes a = ReadAttributes(controls);
  EXPECT_EQ(a.line, ColourChoice::ColorMap);
  EXPECT_EQ(a.fill, ColourChoice::Random);
  EXPECT_TRUE(a.widthRule);
  // 9 differs from the initial value 4, so it must have come from the control.
  EXPECT_EQ(a.maxWidth, 9);
  EXPECT_FALSE(a.maskOn);
  EXPECT_TRUE(a.maskInvert);
}

}  // namespace
}  // namespace kalido
