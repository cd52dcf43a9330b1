/*
 * Checks paper parsing with tables of accepted and refused texts, and placement with sheets whose
 * room, scale and offsets are worked out by hand.
 */
#include "engine/plot/paper.h"

#include <gtest/gtest.h>

namespace kalido {
namespace {

TEST(Paper, NamedAndCustomSizesInMillimetres) {
  const struct {
    const char* text;
    double width, height;
  } cases[] = {
      {"A4", 210, 297},          {"a4", 210, 297},          {"A0", 841, 1189},
      {"A3", 297, 420},          {"A6", 105, 148},          {"Letter", 215.9, 279.4},
      {"LEGAL", 215.9, 355.6},   {"Tabloid", 279.4, 431.8}, {"300x400mm", 300, 400},
      {"100.5x50mm", 100.5, 50}, {"10x5000mm", 10, 5000},
  };
  for (const auto& c : cases) {
    const std::optional<PaperSize> paper = ParsePaperSize(c.text);
    ASSERT_TRUE(paper) << c.text;
    EXPECT_DOUBLE_EQ(paper->widthMm, c.width) << c.text;
    EXPECT_DOUBLE_EQ(paper->heightMm, c.height) << c.text;
  }
  // 9 and 5001 lie just outside the limits of 10 and 5000, while 10x5000mm above takes both
  // limits. 1e2 would be 100 but exponents are refused, and a second x spoils the second number.
  for (const char* bad :
       {"A7", "B4", "", "300x400", "x400mm", "300xmm", "-300x400mm", "300x400x5mm", "9x100mm",
        "100x5001mm", "1e2x100mm", "nanx100mm", "300 x 400mm"})
    EXPECT_FALSE(ParsePaperSize(bad)) << bad;
}

TEST(Paper, SquareFitsInsideTheMarginsCentred) {
  const struct {
    PaperSize paper;
    bool landscape;
    double margin;
    std::optional<double> scale;
    double width, height, left, top, mmPerPixel;
  } cases[] = {
      // A4 portrait: 180 mm of room across, the square centred down the page.
      {{210, 297}, false, 15, {}, 210, 297, 15, 58.5, 180.0 / 440},
      {{210, 297}, true, 15, {}, 297, 210, 58.5, 15, 180.0 / 440},
      {{215.9, 279.4}, false, 10, {}, 215.9, 279.4, 10, (279.4 - 195.9) / 2, 195.9 / 440},
      {{215.9, 279.4}, true, 0, {}, 279.4, 215.9, (279.4 - 215.9) / 2, 0, 215.9 / 440},
      {{300, 400}, false, 15, 0.25, 300, 400, 95, 145, 0.25},
  };
  for (const auto& c : cases) {
    // In the last row the scale of 0.25 makes the square 110 mm wide, so left is (300 - 110) / 2 =
    // 95 and top is (400 - 110) / 2 = 145.
    const PlacementResult placed = PlaceSquareOnPaper(c.paper, c.landscape, c.margin, c.scale);
    ASSERT_TRUE(placed.placement) << placed.error;
    const PlotPlacement& p = *placed.placement;
    EXPECT_DOUBLE_EQ(p.paperWidthMm, c.width);
    EXPECT_DOUBLE_EQ(p.paperHeightMm, c.height);
    EXPECT_NEAR(p.leftMm, c.left, 1e-9);
    EXPECT_NEAR(p.topMm, c.top, 1e-9);
    EXPECT_NEAR(p.mmPerPixel, c.mmPerPixel, 1e-12);
  }
  // No room, or a scale too large for the room.
  EXPECT_FALSE(PlaceSquareOnPaper({210, 297}, false, 105, {}).placement);
  // At 0.5 mm per pixel the square is 220 mm against 180 mm of room.
  EXPECT_FALSE(PlaceSquareOnPaper({210, 297}, false, 15, 0.5).placement);
  // Giving the fitted scale explicitly must pass, although the square then fills the whole room.
  EXPECT_TRUE(PlaceSquareOnPaper({210, 297}, false, 15, 180.0 / 440).placement);
}

}  // namespace
}  // namespace kalido
