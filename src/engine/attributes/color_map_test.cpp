/*
 * Checks the start-up map at the corners and edges of its boxes, and that Sample answers black for
 * coordinates outside the map.
 */
#include "engine/attributes/color_map.h"

#include <gtest/gtest.h>

namespace kalido {
namespace {

TEST(ColorMapTest, StartUpMapIsBlackWithRedSquareAndWhiteLastColumnAndRow) {
  const ColorMap map = ColorMap::StartUp();
  struct Case {
    int x, y;
    Colour expected;
  };
  // Points straddle the box edges: 388 is the last red column and 389 is black again, 438 is the
  // last black one and 439 is white.
  const Case cases[] = {
      {0, 0, kBlack},     {438, 438, kBlack}, {49, 200, kBlack}, {389, 389, kBlack},
      {439, 439, kWhite}, {439, 0, kWhite},   {0, 439, kWhite},  {50, 50, kRed},
      {388, 388, kRed},   {50, 388, kRed},    {49, 50, kBlack},  {388, 389, kBlack},
  };
  for (const Case& c : cases)
    EXPECT_EQ(map.Sample(c.x, c.y), c.expected) << "(" << c.x << ", " << c.y << ")";
}

TEST(ColorMapTest, SamplesOutsideTheSquareAreBlack) {
  ColorMap map;  // white everywhere
  for (auto [x, y] : {std::pair{-1, 0}, {0, -1}, {440, 5}, {5, 440}, {-100000, 100000}})
    EXPECT_EQ(map.Sample(x, y), kBlack) << "(" << x << ", " << y << ")";
  EXPECT_EQ(map.Sample(439, 439), kWhite);
}

}  // namespace
}  // namespace kalido
