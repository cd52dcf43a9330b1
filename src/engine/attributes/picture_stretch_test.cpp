#include "engine/attributes/picture_stretch.h"

#include <gtest/gtest.h>

#include <vector>

namespace kalido {
namespace {

// A picture whose pixel colours tell their place.
SourcePicture PlaceCoded(int width, int height) {
  return {width, height, [](int x, int y) { return static_cast<Colour>(x | (y << 12)); }};
}

// The first target pixel of source block k when n blocks share 439 pixels:
// ceil(k * 439 / n), the smallest t with t * n >= k * 439.
int BlockStart(int k, int n) { return (k * 439 + n - 1) / n; }

TEST(PictureStretchTest, TenByTenPictureGivesBlocksOfAbout44Pixels) {
  ColorMap map;  // white
  StretchInto(map, PlaceCoded(10, 10));
  std::vector<int> sizes;
  for (int k = 0; k < 10; ++k) {
    sizes.push_back(BlockStart(k + 1, 10) - BlockStart(k, 10));
    for (int t = BlockStart(k, 10); t < BlockStart(k + 1, 10); ++t) {
      // Along a row and down a column through the block.
      ASSERT_EQ(map.Sample(t, 0), static_cast<Colour>(k)) << t;
      ASSERT_EQ(map.Sample(0, t), static_cast<Colour>(k << 12)) << t;
      ASSERT_EQ(map.Sample(t, t), static_cast<Colour>(k | (k << 12))) << t;
    }
  }
  EXPECT_EQ(sizes, (std::vector<int>{44, 44, 44, 44, 44, 44, 44, 44, 44, 43}));
  for (int t = 0; t < 440; ++t) {
    ASSERT_EQ(map.Sample(439, t), kWhite) << t;
    ASSERT_EQ(map.Sample(t, 439), kWhite) << t;
  }
}

TEST(PictureStretchTest, TakesWholeSourcePixels) {
  struct Case {
    int width, tx, expectedX;
  };
  const Case cases[] = {
      {1, 438, 0},                                        // one pixel repeated everywhere
      {878, 0, 0},                                        // twice as wide: every other column
      {878, 1, 2},     {878, 438, 876}, {439, 217, 217},  // same size: one to one
      {440, 438, 438},  // one column more: the last one is dropped
      {2, 219, 0},     {2, 220, 1},
  };
  for (const Case& c : cases) {
    ColorMap map;
    StretchInto(map, PlaceCoded(c.width, 3));
    EXPECT_EQ(map.Sample(c.tx, 0) & 0xFFF, static_cast<Colour>(c.expectedX))
        << c.width << " wide, target " << c.tx;
  }
}

TEST(PictureStretchTest, EnormousSidesDoNotOverflow) {
  int largestX = -1, largestY = -1;
  const SourcePicture picture{2'000'000'000, 1'500'000'000, [&](int x, int y) {
                                largestX = std::max(largestX, x);
                                largestY = std::max(largestY, y);
                                return kBlack;
                              }};
  ColorMap map;
  StretchInto(map, picture);
  // floor(438 * 2e9 / 439) and floor(438 * 1.5e9 / 439)
  EXPECT_EQ(largestX, 1'995'444'191);
  EXPECT_EQ(largestY, 1'496'583'143);
  EXPECT_EQ(map.Sample(438, 438), kBlack);
}

TEST(PictureStretchTest, AnEmptyPictureWritesNothing) {
  for (SourcePicture empty :
       {SourcePicture{0, 10, [](int, int) { return kRed; }},
        SourcePicture{10, 0, [](int, int) { return kRed; }},
        SourcePicture{-3, 10, [](int, int) { return kRed; }}, SourcePicture{10, 10, nullptr}}) {
    ColorMap map = ColorMap::StartUp();
    StretchInto(map, empty);
    EXPECT_EQ(map, ColorMap::StartUp());
    Mask mask = Mask::StartUp();
    StretchInto(mask, empty);
    EXPECT_TRUE(mask.SamePixels(Mask::StartUp()));
  }
}

constexpr Colour Rgb(int r, int g, int b) { return r | (g << 8) | (b << 16); }

TEST(PictureStretchTest, NearerToBlackByLuma) {
  struct Case {
    Colour c;
    bool black;
  };
  const Case cases[] = {
      {Rgb(0, 0, 0), true},       {Rgb(255, 255, 255), false},
      {Rgb(127, 127, 127), true}, {Rgb(128, 128, 128), false},  // luma 127 and 128
      {Rgb(255, 0, 0), true},     {Rgb(0, 255, 0), false},      // red 76.2, green 149.7
      {Rgb(0, 0, 255), true},     {Rgb(255, 255, 0), false},    // blue 29.1, yellow 225.9
      {Rgb(0, 204, 68), false},                                 // exactly 127.5: white
      {Rgb(0, 204, 67), true},                                  // 127.386
  };
  for (const Case& c : cases) EXPECT_EQ(NearerToBlack(c.c), c.black) << std::hex << c.c;
}

TEST(PictureStretchTest, MaskTakesTheNearerOfBlackAndWhite) {
  // Two columns: dark red on the left, light grey on the right.
  const SourcePicture picture{
      2, 1, [](int x, int) { return x == 0 ? Rgb(200, 40, 40) : Rgb(200, 200, 200); }};
  Mask mask = Mask::StartUp();
  StretchInto(mask, picture);
  EXPECT_EQ(mask.PixelAt(0, 0), kBlack);
  EXPECT_EQ(mask.PixelAt(219, 438), kBlack);
  EXPECT_EQ(mask.PixelAt(220, 0), kWhite);
  EXPECT_EQ(mask.PixelAt(438, 300), kWhite);
  for (int t = 0; t < 440; ++t) {
    ASSERT_EQ(mask.PixelAt(439, t), kWhite);
    ASSERT_EQ(mask.PixelAt(t, 439), kWhite);
  }
}

TEST(PictureStretchTest, ColourMapKeepsFullColourAndItsLastColumnAndRow) {
  ColorMap map = ColorMap::StartUp();
  map.Set(439, 439, kRed);  // whatever is there stays
  StretchInto(map, {1, 1, [](int, int) { return Rgb(1, 2, 3); }});
  EXPECT_EQ(map.Sample(0, 0), Rgb(1, 2, 3));
  EXPECT_EQ(map.Sample(438, 438), Rgb(1, 2, 3));
  EXPECT_EQ(map.Sample(439, 0), kWhite);
  EXPECT_EQ(map.Sample(0, 439), kWhite);
  EXPECT_EQ(map.Sample(439, 439), kRed);
}

}  // namespace
}  // namespace kalido

namespace kalido {
namespace {

// Each source pixel is read once, however often the stretch repeats it, and a
// picture larger than the target is read only where a target pixel samples it.
TEST(PictureStretchTest, ReadsEachSampledSourcePixelOnce) {
  struct Case {
    int width, height;
    long expectedReads;
  };
  for (const Case c : {Case{3, 2, 6}, Case{1, 1, 1}, Case{439, 1, 439}, Case{5000, 7, 439 * 7},
                       Case{878, 1000, 439L * 439}}) {
    long reads = 0;
    const SourcePicture picture{c.width, c.height, [&reads](int x, int y) {
                                  ++reads;
                                  return static_cast<Colour>(x | (y << 12));
                                }};
    ColorMap map;
    Mask mask;
    StretchInto(map, picture);
    EXPECT_EQ(reads, c.expectedReads) << c.width << " x " << c.height;
    reads = 0;
    StretchInto(mask, picture);
    EXPECT_EQ(reads, c.expectedReads) << c.width << " x " << c.height;
  }
}

}  // namespace
}  // namespace kalido
