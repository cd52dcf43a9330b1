/*
 * Checks, pixel by pixel, how recorded drawing commands become an image. Render plays a test's
 * commands into a fresh canvas, closes it and rasterises the result, so tests share no drawing
 * state. Small shapes are compared with text pictures cut out by Art or with pixel lists from
 * NonWhitePixels. Larger or awkward shapes are compared across the whole square with the
 * independent integer predicates InEllipse, InStroke and InPolygon. The closing tests need no
 * image: they check how many pixel writes a drawing causes, and in what order.
 */
#include "engine/drawing/raster.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace kalido {
namespace {

// Both colours read the same with their red and blue bytes swapped, so they cannot reveal a
// channel mix-up; ColoursReachThePixelsInDisplayLayout uses asymmetric values for that.
constexpr Colour kGreen = 0x00FF00;
constexpr Colour kGrey = 0x808080;

using Record = std::function<void(RecordingCanvas&)>;

// What the commands recorded by `record` paint onto `image` (white by default).
PixelImage Render(const Record& record, PixelImage image = {}) {
  RecordingCanvas canvas(DrawingFrame{});
  record(canvas);
  // The canvas is closed only after `record` has run, since Close yields the drawing that gets
  // rasterised. The image is this function's own copy, so a background passed in by a test stays
  // unchanged in the caller.
  RasterizeDrawing(canvas.Close(), image);
  return image;
}

// Rows [y0, y0 + height) and columns [x0, x0 + width) as text: '.' white,
// '#' black, 'o' green, 'r' red, '?' any other colour.
std::vector<std::string> Art(const PixelImage& image, int x0, int y0, int width, int height) {
  std::vector<std::string> rows;
  for (int y = y0; y < y0 + height; ++y) {
    std::string row;
    for (int x = x0; x < x0 + width; ++x) {
      const Colour c = image.ColourAt(x, y);
      row += c == kWhite ? '.' : c == kBlack ? '#' : c == kGreen ? 'o' : c == kRed ? 'r' : '?';
    }
    rows.push_back(row);
  }
  return rows;
}

// Scans row by row, left to right within a row. Expected lists compared with the result must use
// that order, by y and then by x, or equal sets of pixels would still fail.
std::vector<Point> NonWhitePixels(const PixelImage& image) {
  std::vector<Point> out;
  for (int y = 0; y < PixelImage::kHeight; ++y) {
    for (int x = 0; x < PixelImage::kWidth; ++x) {
      if (image.ColourAt(x, y) != kWhite) out.push_back({x, y});
    }
  }
  return out;
}

bool AllPixels(const PixelImage& image, Colour c) {
  for (int y = 0; y < PixelImage::kHeight; ++y) {
    for (int x = 0; x < PixelImage::kWidth; ++x) {
      if (image.ColourAt(x, y) != c) return false;
    }
  }
  return true;
}

// ---------------------------------------------------------------------------
// Boxes: rectangle and ellipse

TEST(RasterBox, RectangleCoversTheBoxWithoutItsRightAndBottomEdges) {
  // Columns 2 to 6 and rows 1 to 4 are covered, because 7 and 5 are exclusive. The one-pixel
  // outline lies inside that area and leaves 3 x 2 pixels for the brush.
  const PixelImage image = Render([](RecordingCanvas& c) {
    c.SetBrushColor(kGreen);
    c.Rectangle(2, 1, 7, 5);
  });
  EXPECT_EQ(Art(image, 0, 0, 9, 7), (std::vector<std::string>{
                                        ".........",
                                        "..#####..",
                                        "..#ooo#..",
                                        "..#ooo#..",
                                        "..#####..",
                                        ".........",
                                        ".........",
                                    }));
}

TEST(RasterBox, CornersInAnyOrderGiveTheSameShape) {
  for (bool ellipse : {false, true}) {
    const auto draw = [ellipse](int l, int t, int r, int b) {
      return Render([&](RecordingCanvas& c) {
        c.SetBrushColor(kGreen);
        ellipse ? c.Ellipse(l, t, r, b) : c.Rectangle(l, t, r, b);
      });
    };
    // The box is 41 wide and 22 high, so an odd and an even extent are both exercised. Swapping
    // both corners, or only top and bottom, must not shift the exclusive edges by a pixel.
    const PixelImage normal = draw(20, 30, 61, 52);
    EXPECT_EQ(draw(61, 52, 20, 30), normal) << "ellipse " << ellipse;
    EXPECT_EQ(draw(20, 52, 61, 30), normal) << "ellipse " << ellipse;
  }
}

// One row of a table of shapes with few or no painted pixels. `painted` must be in the row-by-row
// order of NonWhitePixels.
struct PaintedCase {
  const char* name;
  Record record;
  std::vector<Point> painted;  // every pixel that is no longer white
};

TEST(RasterBox, EmptyTinyAndEdgeBoxes) {
  // The boxes sit on either side of a limit. A box ending at 0 has -1 as its last column and row
  // and paints nothing, while one ending at 1 reaches exactly pixel (0, 0). An extent of zero
  // gives no outline either, and an extent of one is all outline.
  const std::vector<PaintedCase> cases = {
      {"empty rectangle", [](RecordingCanvas& c) { c.Rectangle(3, 3, 3, 8); }, {}},
      {"empty ellipse", [](RecordingCanvas& c) { c.Ellipse(3, 3, 8, 3); }, {}},
      {"one-pixel rectangle", [](RecordingCanvas& c) { c.Rectangle(3, 3, 4, 4); }, {{3, 3}}},
      {"one-pixel ellipse", [](RecordingCanvas& c) { c.Ellipse(3, 3, 4, 4); }, {{3, 3}}},
      {"two-pixel rectangle",
       [](RecordingCanvas& c) { c.Rectangle(3, 3, 5, 4); },
       {{3, 3}, {4, 3}}},
      {"rectangle ending at the origin",
       [](RecordingCanvas& c) { c.Rectangle(-10, -10, 0, 0); },
       {}},
      {"ellipse ending at the origin", [](RecordingCanvas& c) { c.Ellipse(-10, -10, 0, 0); }, {}},
      {"rectangle reaching one pixel in",
       [](RecordingCanvas& c) { c.Rectangle(-10, -10, 1, 1); },
       {{0, 0}}},
      {"rectangle starting right of the square",
       [](RecordingCanvas& c) { c.Rectangle(440, 0, 500, 50); },
       {}},
  };
  for (const auto& tc : cases) {
    EXPECT_EQ(NonWhitePixels(Render(tc.record)), tc.painted) << tc.name;
  }
}

TEST(RasterBox, SmallEllipsesWorkedByHand) {
  // 6 x 4 box: pixel centres at x offsets +-0.5, 1.5, 2.5 and y offsets +-0.5,
  // 1.5 from the centre; inside when (dx/3)^2 + (dy/2)^2 <= 1. The top and
  // bottom rows reach |dx| <= 1.98, the middle rows every column. The outline is
  // each pixel with a 4-neighbour outside.
  const PixelImage wide = Render([](RecordingCanvas& c) {
    c.SetBrushColor(kGreen);
    c.Ellipse(10, 10, 16, 14);
  });
  EXPECT_EQ(Art(wide, 9, 9, 8, 6), (std::vector<std::string>{
                                       "........",
                                       "..####..",
                                       ".#oooo#.",
                                       ".#oooo#.",
                                       "..####..",
                                       "........",
                                   }));
  // 4 x 4 circle: the corner pixels, at (1.5, 1.5) from the centre, are outside.
  const PixelImage circle = Render([](RecordingCanvas& c) {
    c.SetBrushColor(kGreen);
    c.Ellipse(20, 20, 24, 24);
  });
  EXPECT_EQ(Art(circle, 19, 19, 6, 6), (std::vector<std::string>{
                                           "......",
                                           "..##..",
                                           ".#oo#.",
                                           ".#oo#.",
                                           "..##..",
                                           "......",
                                       }));
}

// Whether the centre of pixel (x, y) lies inside or on the ellipse inscribed in
// a box given in half pixels (pixel x spans 2x .. 2x + 2), in exact integers.
bool InEllipse(std::int64_t l2, std::int64_t t2, std::int64_t r2, std::int64_t b2, int x, int y) {
  // Both u and w carry a factor of 4 over the pixel offset and the half axis, so u / w equals dx /
  // a without fractions. For the box 10..16 (l2 = 20, r2 = 32) and x = 10, u = 42 - 52 = -10 and w
  // = 12, which is 2.5 / 3.
  const std::int64_t u = 2 * (2 * x + 1) - (l2 + r2), v = 2 * (2 * y + 1) - (t2 + b2);
  const std::int64_t w = r2 - l2, h = b2 - t2;
  // Needed because the test below squares w and h, which would hide a negative size. Shrinking the
  // box 30..34 for a pen of width 7 gives l2 = 68 and r2 = 60: no inner ellipse is left, so no
  // pixel may count as inside.
  if (w <= 0 || h <= 0) return false;
  // The ellipse equation multiplied through by w * w * h * h, so nothing is divided or rounded. In
  // the 6 x 4 box at (10, 10), the corner pixel gives 6400 + 5184 = 11584 > 9216 and is outside;
  // its right neighbour gives 2304 + 5184 = 7488 and is inside.
  return u * u * h * h + v * v * w * w <= w * w * h * h;
}

// Corners as passed to the canvas calls, with r and b exclusive.
struct Box {
  int l, t, r, b;
};

TEST(RasterBox, ThinEllipseIsThePixelCentresInsideWithA4ConnectedOutline) {
  // The list mixes odd and even sizes, boxes only one to three pixels across, and one that leaves
  // the square at the left and at the bottom.
  const std::vector<Box> boxes = {{100, 50, 161, 90},   {10, 300, 400, 303},  {5, 5, 6, 100},
                                  {200, 100, 202, 140}, {-50, 400, 100, 500}, {300, 10, 317, 27}};
  for (const Box& box : boxes) {
    const PixelImage image = Render([&](RecordingCanvas& c) {
      c.SetBrushColor(kGreen);
      c.Ellipse(box.l, box.t, box.r, box.b);
    });
    const auto in = [&](int x, int y) {
      return InEllipse(2 * box.l, 2 * box.t, 2 * box.r, 2 * box.b, x, y);
    };
    int mismatches = 0;
    for (int y = 0; y < kSquareSize; ++y) {
      for (int x = 0; x < kSquareSize; ++x) {
        Colour expected = kWhite;
        if (in(x, y)) {
          // Neighbours are judged by the formula and not by reading the image, so an ellipse cut
          // off by the square gets no outline along the cut. For the box starting at -50, pixel
          // (0, 439) has neighbours inside the ellipse at x = -1 and y = 440 and is therefore
          // brush, not pen.
          const bool inner = in(x - 1, y) && in(x + 1, y) && in(x, y - 1) && in(x, y + 1);
          expected = inner ? kGreen : kBlack;
        }
        // The counter rises only on a mismatch and stops the messages after three, so a broken
        // shape does not flood the log with thousands of lines.
        if (image.ColourAt(x, y) != expected && ++mismatches <= 3) {
          ADD_FAILURE() << "box " << box.l << ',' << box.t << ',' << box.r << ',' << box.b
                        << " pixel " << x << ',' << y;
        }
      }
    }
  }
}

TEST(RasterBox, WideEllipseOutlineIsARingCentredOnTheThinOutline) {
  // Width 3 on a 10 x 10 circle: the ring runs from 1 pixel outside the box edge
  // to 2 inside, i.e. the three columns centred on the thin outline's column.
  const PixelImage image = Render([](RecordingCanvas& c) {
    c.SetBrushColor(kGreen);
    c.SetPenWidth(3);
    c.Ellipse(10, 10, 20, 20);
  });
  // The picture starts at column 7: pen on columns 9 to 11, brush on 12 to 17, pen on 18 to 20.
  // The thin outline would be on columns 10 and 19, the middle of each pen run.
  EXPECT_EQ(Art(image, 7, 14, 16, 1), std::vector<std::string>{"..###oooooo###.."});
  EXPECT_EQ(Art(image, 14, 7, 1, 7), (std::vector<std::string>{".", ".", "#", "#", "#", "o", "o"}));

  // Any width: pen between the ellipses of the box grown by (w - 1) / 2 and
  // shrunk by (w + 1) / 2, brush inside the inner one.
  for (int width : {2, 3, 4, 7}) {
    // The box four pixels wide is narrower than the ring needs at widths 4 and 7, so the inner
    // ellipse vanishes and the pen fills the shape. The last box has its centre near the origin
    // and is cut by two sides of the square.
    for (const Box& box :
         std::vector<Box>{{100, 50, 161, 90}, {30, 200, 34, 260}, {-5, -5, 9, 9}}) {
      const PixelImage ring = Render([&](RecordingCanvas& c) {
        c.SetBrushColor(kGreen);
        c.SetPenWidth(width);
        c.Ellipse(box.l, box.t, box.r, box.b);
      });
      int mismatches = 0;
      for (int y = 0; y < kSquareSize; ++y) {
        for (int x = 0; x < kSquareSize; ++x) {
          // InEllipse takes half pixels, so adding g grows the box by (width - 1) / 2 pixels and
          // adding s shrinks it by (width + 1) / 2. The two sum to the pen width; for width 2 they
          // are 0.5 and 1.5.
          const int g = width - 1, s = width + 1;
          Colour expected = kWhite;
          // The inner ellipse must be tested first: it lies within the outer one, so the other
          // order would call the brush area pen as well.
          if (InEllipse(2 * box.l + s, 2 * box.t + s, 2 * box.r - s, 2 * box.b - s, x, y)) {
            expected = kGreen;
          } else if (InEllipse(2 * box.l - g, 2 * box.t - g, 2 * box.r + g, 2 * box.b + g, x, y)) {
            expected = kBlack;
          }
          if (ring.ColourAt(x, y) != expected && ++mismatches <= 3) {
            ADD_FAILURE() << "width " << width << " box " << box.l << ',' << box.t << " pixel " << x
                          << ',' << y;
          }
        }
      }
    }
  }
}

TEST(RasterBox, WideRectangleOutlineIsCentredOnTheBorderPixels) {
  const PixelImage image = Render([](RecordingCanvas& c) {
    c.SetBrushColor(kGreen);
    c.SetPenWidth(3);
    c.Rectangle(10, 10, 20, 20);
  });
  // Border columns 10 and 19, each widened by one pixel to both sides.
  EXPECT_EQ(Art(image, 7, 15, 16, 1), std::vector<std::string>{"..###oooooo###.."});
  // Read downwards from row 7: pen on rows 9 to 11 and 18 to 20, the same spread as across the
  // columns.
  EXPECT_EQ(Art(image, 15, 7, 1, 16),
            (std::vector<std::string>{".", ".", "#", "#", "#", "o", "o", "o", "o", "o", "o", "#",
                                      "#", "#", ".", "."}));
}

// ---------------------------------------------------------------------------
// Lines

TEST(RasterLine, LineToLeavesItsEndPixelAndMovesThePosition) {
  // The corner (10, 5) is left out by the first line and painted as the start of the second. The
  // last point, (10, 8), stays white because no line continues from it.
  const PixelImage image = Render([](RecordingCanvas& c) {
    c.MoveTo(5, 5);
    c.LineTo(10, 5);
    c.LineTo(10, 8);
  });
  EXPECT_EQ(Art(image, 4, 4, 8, 6), (std::vector<std::string>{
                                        "........",
                                        ".######.",
                                        "......#.",
                                        "......#.",
                                        "........",
                                        "........",
                                    }));
}

TEST(RasterLine, MinorCoordinateRoundsHalvesTheSameWayInBothDirections) {
  // (20,20) -> (24,22): exact y = 20 + x/2 at x = 20..23 is 20, 20.5, 21, 21.5;
  // halves round towards +infinity, giving 20, 21, 21, 22.
  const PixelImage forward = Render([](RecordingCanvas& c) {
    c.MoveTo(20, 20);
    c.LineTo(24, 22);
  });
  EXPECT_EQ(Art(forward, 19, 19, 7, 5), (std::vector<std::string>{
                                            ".......",
                                            ".#.....",
                                            "..##...",
                                            "....#..",
                                            ".......",
                                        }));
  // Seen from the other end, x = 23 and x = 21 are again halves and round to 22 and 21 as before.
  // The pictures differ only in the end pixel that is left out: (24, 22) going forward, (20, 20)
  // going back.
  const PixelImage backward = Render([](RecordingCanvas& c) {
    c.MoveTo(24, 22);
    c.LineTo(20, 20);
  });
  EXPECT_EQ(Art(backward, 19, 19, 7, 5), (std::vector<std::string>{
                                             ".......",
                                             ".......",
                                             "..##...",
                                             "....##.",
                                             ".......",
                                         }));
  // Steep: x = 30 + (y - 30)/4 at y = 30..33 is 30, 30.25, 30.5, 30.75.
  const PixelImage steep = Render([](RecordingCanvas& c) {
    c.MoveTo(30, 30);
    c.LineTo(31, 34);
  });
  // The tie at y = 32 goes to column 31. Row 34 is blank because it holds only the end pixel.
  EXPECT_EQ(Art(steep, 30, 30, 2, 5), (std::vector<std::string>{"#.", "#.", ".#", ".#", ".."}));
}

TEST(RasterLine, PenWidthsZeroAndOneDrawOnePixelWide) {
  for (int width : {0, 1}) {
    const PixelImage image = Render([&](RecordingCanvas& c) {
      c.SetPenWidth(width);
      c.MoveTo(10, 10);
      // The line is longer in x than in y, so it advances one column per step and must leave
      // exactly one pixel in each of its 20 columns. A width of 0 has to behave as 1, not as an
      // invisible pen.
      c.LineTo(30, 17);
    });
    const std::vector<Point> painted = NonWhitePixels(image);
    // Stops this test on a wrong total, as the column counts would then only repeat the same
    // failure.
    ASSERT_EQ(painted.size(), 20u) << "width " << width;  // x = 10..29, one pixel each
    for (int x = 10; x < 30; ++x) {
      int inColumn = 0;
      for (const Point& p : painted) inColumn += p.x == x;
      EXPECT_EQ(inColumn, 1) << "width " << width << " column " << x;
    }
  }
}

TEST(RasterLine, OddWidePenIsCentredWithRoundCapsAndPaintsItsEnd) {
  // Width 5 along y = 10 from x = 10 to 20: rows 8..12; the caps are discs of
  // radius 2.5 around both ends, so rows 9..11 reach 2 pixels beyond the ends
  // and rows 8 and 12 (1.5 wide there) only one.
  const PixelImage image = Render([](RecordingCanvas& c) {
    // The end point (20, 10) and two pixels beyond it are painted, unlike with a pen one pixel
    // wide, which leaves its end out.
    c.SetPenWidth(5);
    c.MoveTo(10, 10);
    c.LineTo(20, 10);
  });
  EXPECT_EQ(Art(image, 6, 6, 19, 9), (std::vector<std::string>{
                                         "...................",
                                         "...................",
                                         "...#############...",
                                         "..###############..",
                                         "..###############..",
                                         "..###############..",
                                         "...#############...",
                                         "...................",
                                         "...................",
                                     }));
}

TEST(RasterLine, EvenWidePenIsExactlyThatThickHalfAPixelUpAndLeft) {
  // The stroke covers rows 9 and 10 and columns 9 to 20. Its axis runs along the edge between rows
  // 9 and 10, so the thickness is two rows and not three.
  const PixelImage line = Render([](RecordingCanvas& c) {
    c.SetPenWidth(2);
    c.MoveTo(10, 10);
    c.LineTo(20, 10);
  });
  EXPECT_EQ(Art(line, 7, 7, 16, 6), (std::vector<std::string>{
                                        "................",
                                        "................",
                                        "..############..",
                                        "..############..",
                                        "................",
                                        "................",
                                    }));
  // A zero-length stroke is the pen's disc: radius 2 around the corner (10, 10).
  const PixelImage dot = Render([](RecordingCanvas& c) {
    c.SetPenWidth(4);
    c.MoveTo(10, 10);
    c.LineTo(10, 10);
  });
  EXPECT_EQ(Art(dot, 7, 7, 6, 6), (std::vector<std::string>{
                                      "......",
                                      "..##..",
                                      ".####.",
                                      ".####.",
                                      "..##..",
                                      "......",
                                  }));
}

TEST(RasterLine, WidePolylineHasRoundJoinsAndCaps) {
  const PixelImage image = Render([](RecordingCanvas& c) {
    c.SetPenWidth(5);
    const std::vector<Point> pts = {{10, 30}, {20, 30}, {20, 40}};
    c.Polyline(pts);
  });
  struct Probe {
    int x, y;
    bool painted;  // distance to the path <= 2.5
  };
  // The corner probes tell the join styles apart. A bevelled join would cut off (21, 28) and (22,
  // 29), while a mitred one would paint (22, 28); only a round join gives the expected three
  // answers. The pairs at the caps straddle the radius of 2.5 in the same way.
  const Probe probes[] = {
      {21, 28, true}, {22, 29, true},  {22, 28, false},  // corner: sqrt 5 in, sqrt 8 out
      {20, 42, true}, {20, 43, false}, {19, 42, true},  {18, 42, false},  // end cap
      {8, 30, true},  {7, 30, false},                                     // start cap
  };
  for (const Probe& p : probes) {
    EXPECT_EQ(image.ColourAt(p.x, p.y) == kBlack, p.painted) << p.x << ',' << p.y;
  }
}

// Whether pixel (x, y) belongs to a stroke of `width` along a-b: its sample
// point (the centre, or the top-left corner for even widths) lies within
// width / 2 of the segment. Exact, in doubled integer coordinates.
bool InStroke(Point a, Point b, int width, int x, int y) {
  // In doubled units a pixel sits at 2x for odd widths and at 2x + 1 for even ones, while the path
  // stays at 2 * a.x. With width 2 along y = 10 (ay = 20), rows 9 and 10 give sy = 19 and 21, both
  // 1 away, whereas rows 8 and 11 are 3 away and miss the limit of 2.
  const std::int64_t o = width % 2 == 0 ? 0 : 1;
  const std::int64_t sx = 2 * x + 1 - o, sy = 2 * y + 1 - o;
  const std::int64_t ax = 2 * a.x, ay = 2 * a.y, bx = 2 * b.x, by = 2 * b.y;
  const std::int64_t dx = bx - ax, dy = by - ay, vx = sx - ax, vy = sy - ay;
  // Half the width, in doubled coordinates, is the width itself, so squared distances are compared
  // with its square.
  const std::int64_t w2 = std::int64_t{width} * width;
  // `along` is the projection of the pixel onto the segment, scaled by its length: up to 0 the
  // nearest point is a, from len2 on it is b, and in between it is on the segment itself.
  const std::int64_t along = vx * dx + vy * dy, len2 = dx * dx + dy * dy;
  // This branch also takes a segment of zero length, where dx and dy make `along` 0, and so turns
  // it into a disc around a.
  if (along <= 0) return vx * vx + vy * vy <= w2;
  if (along >= len2) return (sx - bx) * (sx - bx) + (sy - by) * (sy - by) <= w2;
  // The distance to the line is |cross| / length; squaring and multiplying by len2 avoids a root
  // and a division. For (50, 400) to (90, 400) with width 3, pixel (60, 401) gives 160 squared =
  // 25600 <= 9 * 6400 = 57600 and is in; row 402 gives 102400 and is out.
  const std::int64_t cross = vx * dy - vy * dx;
  return cross * cross <= w2 * len2;
}

TEST(RasterLine, WideStrokeIsEveryPixelWithinHalfTheWidthOfTheSegment) {
  struct Segment {
    Point a, b;
  };
  // Lengths with irrational roots (no exact ties off the axes), axis-parallel
  // ones, and segments leaving the square.
  const Segment segments[] = {{{5, 9}, {40, 23}},      {{100, 100}, {103, 160}},
                              {{200, 50}, {150, 51}},  {{300, 300}, {300, 340}},
                              {{50, 400}, {90, 400}},  {{-20, 10}, {15, -7}},
                              {{430, 200}, {470, 233}}};
  // Both parities are needed, because odd and even widths place the path differently relative to
  // the pixel centres.
  for (int width : {2, 3, 4, 5, 6, 9}) {
    for (const Segment& s : segments) {
      const PixelImage image = Render([&](RecordingCanvas& c) {
        c.SetPenWidth(width);
        c.MoveTo(s.a.x, s.a.y);
        c.LineTo(s.b.x, s.b.y);
      });
      int mismatches = 0;
      for (int y = 0; y < kSquareSize; ++y) {
        for (int x = 0; x < kSquareSize; ++x) {
          const bool expected = InStroke(s.a, s.b, width, x, y);
          if ((image.ColourAt(x, y) == kBlack) != expected && ++mismatches <= 3) {
            ADD_FAILURE() << "width " << width << " segment " << s.a.x << ',' << s.a.y << " - "
                          << s.b.x << ',' << s.b.y << " pixel " << x << ',' << y;
          }
        }
      }
    }
  }
}

TEST(RasterLine, NegativePenWidthIsIgnored) {
  // The width of 5 set before stays in force, so the column through the stroke shows five black
  // rows, 8 to 12.
  const PixelImage image = Render([](RecordingCanvas& c) {
    c.SetPenWidth(5);
    c.SetPenWidth(-3);
    c.MoveTo(10, 10);
    c.LineTo(20, 10);
  });
  EXPECT_EQ(Art(image, 15, 7, 1, 7), (std::vector<std::string>{".", "#", "#", "#", "#", "#", "."}));
}

TEST(RasterLine, PolylineNeitherUsesNorMovesTheCurrentPosition) {
  const PixelImage image = Render([](RecordingCanvas& c) {
    c.MoveTo(100, 100);
    const std::vector<Point> pts = {{10, 20}, {14, 20}, {14, 24}};
    c.Polyline(pts);
    // Starts at (100, 100), where MoveTo left the position. Had Polyline moved it, this line would
    // run from (14, 24) instead.
    c.LineTo(100, 104);
  });
  std::vector<Point> expected;
  for (int x = 10; x <= 14; ++x) expected.push_back({x, 20});  // (14, 20) starts segment 2
  for (int y = 21; y <= 23; ++y) expected.push_back({14, y});  // (14, 24) is its end
  for (int y = 100; y <= 103; ++y) expected.push_back({100, y});
  // Brings the list into the row-by-row order of NonWhitePixels; it was built segment by segment.
  std::sort(expected.begin(), expected.end(),
            [](Point p, Point q) { return p.y != q.y ? p.y < q.y : p.x < q.x; });
  EXPECT_EQ(NonWhitePixels(image), expected);
}

TEST(RasterLine, PolylinesAndPolygonsOfFewerThanTwoPointsDrawNothing) {
  // The wide pen matters here: a zero-length LineTo with such a pen paints a disc, but a single
  // point given to Polyline or Polygon must not.
  for (int width : {1, 6}) {
    const PixelImage image = Render([&](RecordingCanvas& c) {
      c.SetPenWidth(width);
      const std::vector<Point> one = {{50, 50}};
      c.Polyline(one);
      c.Polygon(one);
      c.Polyline({});
      c.Polygon({});
    });
    EXPECT_TRUE(NonWhitePixels(image).empty()) << "width " << width;
  }
}

TEST(RasterLine, DrawThinLineLeavesItsEndPixel) {
  PixelImage image;
  // Draws straight onto an image without a recording, under the same rules as LineTo: y is 0, 0.5,
  // 1 and 1.5 at x = 0 to 3, halves go up to give 0, 1, 1, 2, and (4, 2) is left out.
  DrawThinLine(image, 0, 0, 4, 2, kRed);
  EXPECT_EQ(Art(image, 0, 0, 5, 3), (std::vector<std::string>{"r....", ".rr..", "...r."}));
  // The horizontal extent is 4000000000, more than a 32-bit int holds, so differences between the
  // end points must be formed in a wider type.
  DrawThinLine(image, -2000000000, 7, 2000000000, 7, kRed);
  EXPECT_EQ(Art(image, 0, 7, kSquareSize, 1), std::vector<std::string>{std::string(440, 'r')});
}

// ---------------------------------------------------------------------------
// Polygons

TEST(RasterPolygon, OutlineRunsThroughEveryVertexPixel) {
  // Each edge leaves its end pixel to the next edge, and the closing edge ends on the first point,
  // which is already painted, so the outline has no gaps.
  const PixelImage image = Render([](RecordingCanvas& c) {
    c.SetBrushColor(kGreen);
    const std::vector<Point> pts = {{2, 2}, {6, 2}, {6, 5}, {2, 5}};
    c.Polygon(pts);
  });
  // Unlike a rectangle box, the points themselves are the outline's corners.
  EXPECT_EQ(Art(image, 0, 0, 8, 7), (std::vector<std::string>{
                                        "........",
                                        "........",
                                        "..#####.",
                                        "..#ooo#.",
                                        "..#ooo#.",
                                        "..#####.",
                                        "........",
                                    }));
  // Two points: the edge there and back, so both ends are painted.
  const PixelImage two = Render([](RecordingCanvas& c) {
    // Going there paints (2, 2), (3, 3), (4, 3) and (5, 4); coming back paints (6, 4), (5, 4), (4,
    // 3) and (3, 3). Halves round the same way in both directions, so the return trip adds only
    // the far end.
    const std::vector<Point> pts = {{2, 2}, {6, 4}};
    c.Polygon(pts);
  });
  EXPECT_EQ(Art(two, 2, 2, 5, 3), (std::vector<std::string>{"#....", ".##..", "...##"}));
}

TEST(RasterPolygon, PentagramCentreStaysUnfilled) {
  const PixelImage image = Render([](RecordingCanvas& c) {
    c.SetBrushColor(kGreen);
    // The points are joined in this order, which makes the edges cross. The path winds twice
    // around the centre, so a fill by nonzero winding would paint the central pentagon and only
    // the even-odd rule leaves it white.
    const std::vector<Point> star = {{20, 2}, {32, 36}, {2, 14}, {38, 14}, {8, 36}};
    c.Polygon(star);
  });
  EXPECT_EQ(image.ColourAt(20, 2), kBlack);   // the top point
  EXPECT_EQ(image.ColourAt(20, 8), kGreen);   // in the top arm, crossings 17.9 and 22.1
  EXPECT_EQ(image.ColourAt(8, 16), kGreen);   // in the left arm, crossings 4.7 and 15.1
  EXPECT_EQ(image.ColourAt(20, 16), kWhite);  // the central pentagon: crossed twice
  // At row 22 the crossings lie at about 12.9 twice and 27.1 twice, so x = 20 has two of them to
  // its left and is outside.
  EXPECT_EQ(image.ColourAt(20, 22), kWhite);
}

// Even-odd test of the pixel centre (x, y): edges count for the rows
// [top, bottom) and when they cross the row at or left of x. Exact.
bool InPolygon(const std::vector<Point>& pts, int x, int y) {
  bool inside = false;
  for (std::size_t i = 0; i < pts.size(); ++i) {
    Point a = pts[i], b = pts[(i + 1) % pts.size()];
    // A horizontal edge lies within no half-open range of rows, and the neighbouring edges already
    // account for its ends.
    if (a.y == b.y) continue;
    // Ordering the ends by y makes b.y - a.y positive, so the comparison below can multiply by it
    // without reversing.
    if (a.y > b.y) std::swap(a, b);
    // Leaving out the bottom row means a vertex where the outline passes from one edge down into
    // the next counts once, not twice, so the parity stays right there.
    if (y < a.y || y >= b.y) continue;
    // Differences of two ints come close to 2^32, so their product can exceed 64 bits. For the
    // edge (10, 10) to (30, 12) at row 11 the crossing is x = 20: at x = 20 both sides are 20 and
    // it counts, at x = 19 the right side is 18 and it does not.
    const __int128 lhs = static_cast<__int128>(y - std::int64_t{a.y}) * (std::int64_t{b.x} - a.x);
    const __int128 rhs = static_cast<__int128>(x - std::int64_t{a.x}) * (std::int64_t{b.y} - a.y);
    if (lhs <= rhs) inside = !inside;
  }
  return inside;
}

TEST(RasterPolygon, FillIsEvenOddOfPixelCentresUnderTheOutline) {
  std::vector<std::vector<Point>> polygons = {
      {{10, 10}, {30, 12}, {12, 25}, {33, 27}, {20, 5}, {8, 30}, {25, 18}},      // small, crossing
      {{100, 100}, {140, 100}, {140, 100}, {120, 130}, {100, 130}, {110, 115}},  // repeats
      {{-2000000000 + 7, -2000000000},
       {2000000000, 1999999997},
       {-2000000000, 2000000000},
       {300, -5},
       {2147483647, -2147483648}},  // far outside, crossing the square
  };
  std::vector<Point> star;  // 41 points, self-crossing, tall: the many-edge fill
  for (int i = 0; i < 41; ++i) {
    // 17 and 41 have no common factor, so k takes each value from 0 to 40 once, in a jumping order
    // that makes long edges cross. The formulas keep x within 125 to 394 and y within 20 to 419,
    // inside the square.
    const int k = (i * 17) % 41;
    star.push_back({220 + (k * 37) % 190 - 95 + (k % 3) * 40, 20 + (k * 23) % 400});
  }
  polygons.push_back(star);

  for (std::size_t n = 0; n < polygons.size(); ++n) {
    const std::vector<Point>& pts = polygons[n];
    const PixelImage filled = Render([&](RecordingCanvas& c) {
      c.SetPenColor(kRed);
      c.SetBrushColor(kGreen);
      c.Polygon(pts);
    });
    // Polyline does not close itself, so the first point is repeated at the end to trace the same
    // edges as Polygon.
    std::vector<Point> closed = pts;
    closed.push_back(pts.front());
    const PixelImage outline = Render([&](RecordingCanvas& c) {
      c.SetPenColor(kRed);
      c.Polyline(closed);
    });
    int mismatches = 0;
    for (int y = 0; y < kSquareSize; ++y) {
      for (int x = 0; x < kSquareSize; ++x) {
        // The outline wins over the fill. It comes from the rasteriser's own lines, which the line
        // tests check separately, so a mismatch here points to the fill or to how the outline is
        // combined with it.
        const Colour expected = outline.ColourAt(x, y) == kRed ? kRed
                                : InPolygon(pts, x, y)         ? kGreen
                                                               : kWhite;
        if (filled.ColourAt(x, y) != expected && ++mismatches <= 3) {
          ADD_FAILURE() << "polygon " << n << " pixel " << x << ',' << y;
        }
      }
    }
  }
}

// ---------------------------------------------------------------------------
// Far-away and huge coordinates

TEST(RasterClip, HugeLinesKeepTheirExactPixelsInsideTheSquare) {
  const PixelImage across = Render([](RecordingCanvas& c) {
    c.MoveTo(-2000000000, 5);
    c.LineTo(2000000000, 5);
  });
  EXPECT_EQ(NonWhitePixels(across).size(), 440u);
  EXPECT_EQ(Art(across, 0, 5, kSquareSize, 1), std::vector<std::string>{std::string(440, '#')});

  // x = 0.5 + y / 4e9 exactly: y = 0 is a half (rounds up to 1), beyond it x > 0.5.
  for (bool upwards : {false, true}) {
    // Row 1 is past the half by only 2.5e-10, so a coarse approximation of the slope could pick
    // column 0. Both directions must settle the exact tie at row 0 upwards and give the same
    // column.
    const PixelImage steep = Render([&](RecordingCanvas& c) {
      if (upwards) {
        c.MoveTo(1, 2000000000);
        c.LineTo(0, -2000000000);
      } else {
        c.MoveTo(0, -2000000000);
        c.LineTo(1, 2000000000);
      }
    });
    std::vector<Point> column;
    for (int y = 0; y < kSquareSize; ++y) column.push_back({1, y});
    EXPECT_EQ(NonWhitePixels(steep), column) << "upwards " << upwards;
  }

  // The diagonal through the square from far away: pixels (k, k).
  const PixelImage diagonal = Render([](RecordingCanvas& c) {
    c.MoveTo(-1000000000, -1000000000);
    c.LineTo(1000000000, 1000000000);
  });
  std::vector<Point> expected;
  for (int k = 0; k < kSquareSize; ++k) expected.push_back({k, k});
  EXPECT_EQ(NonWhitePixels(diagonal), expected);
}

TEST(RasterClip, HugeShapesFillTheSquare) {
  struct Fill {
    const char* name;
    Record record;
  };
  const std::vector<Fill> fills = {
      {"rectangle of the whole range",
       [](RecordingCanvas& c) {
         // The lowest int is written as a difference because 2147483648 by itself is too large for
         // an int.
         c.Rectangle(-2147483647 - 1, -2147483647 - 1, 2147483647, 2147483647);
       }},
      {"ellipse of 4e9",
       [](RecordingCanvas& c) { c.Ellipse(-2000000000, -2000000000, 2000000000, 2000000000); }},
      {"triangle",
       [](RecordingCanvas& c) {
         const std::vector<Point> pts = {
             {-2000000000, -2000000000}, {2000000000, 0}, {-2000000000, 2000000000}};
         c.Polygon(pts);
       }},
  };
  for (int width : {1, 9}) {  // the outlines, thin or wide, lie far outside
    for (const auto& tc : fills) {
      // Brush and width are set before the shape is recorded, since they apply to the commands
      // that follow.
      const PixelImage image = Render([&](RecordingCanvas& c) {
        c.SetBrushColor(kGreen);
        c.SetPenWidth(width);
        tc.record(c);
      });
      EXPECT_TRUE(AllPixels(image, kGreen)) << tc.name << " width " << width;
    }
  }
  // A zero-length stroke is the pen's disc, here with a radius of about 1.07e9. It blackens the
  // square only if squaring such a width does not overflow.
  const PixelImage pen = Render([](RecordingCanvas& c) {
    c.SetPenWidth(2147483647);
    c.MoveTo(220, 220);
    c.LineTo(220, 220);
  });
  EXPECT_TRUE(AllPixels(pen, kBlack));
}

TEST(RasterClip, HugeEllipseWithItsTopRowInTheSquare) {
  // Boxes of 2e6 and 4e9 pixels whose top edge is y = 0: row 0 is the ellipse's
  // top row (outline), wider than the square; every row below lies inside.
  const Box boxes[] = {{220 - 1000000, 0, 220 + 1000000, 2000000},
                       {-2000000000, 0, 2000000000, 2000}};
  for (const Box& box : boxes) {
    const PixelImage image = Render([&](RecordingCanvas& c) {
      c.SetBrushColor(kGreen);
      c.Ellipse(box.l, box.t, box.r, box.b);
    });
    EXPECT_EQ(Art(image, 0, 0, kSquareSize, 1), std::vector<std::string>{std::string(440, '#')})
        << box.l;
    const std::vector<std::string> below = Art(image, 0, 1, kSquareSize, kSquareSize - 1);
    EXPECT_EQ(below, std::vector<std::string>(kSquareSize - 1, std::string(440, 'o'))) << box.l;
  }
}

TEST(RasterClip, ShapesAwayFromTheSquarePaintNothing) {
  // Several shapes miss by a single pixel: the line leaves out its end at (0, 0), the ellipse
  // starts at row 440, the first one below the square, and the polygon's rightmost point is at x =
  // -1. The line of width 1000 reaches 500 pixels around its path, but its nearer end is about
  // 2828 away from the origin.
  const std::vector<PaintedCase> cases = {
      {"line ending at the origin",
       [](RecordingCanvas& c) {
         c.MoveTo(-5, 0);
         c.LineTo(0, 0);
       },
       {}},
      {"wide line far up-left",
       [](RecordingCanvas& c) {
         c.SetPenWidth(1000);
         c.MoveTo(-3000, -3000);
         c.LineTo(-2000, -2000);
       },
       {}},
      {"ellipse below", [](RecordingCanvas& c) { c.Ellipse(100, 440, 200, 2000000000); }, {}},
      {"wide ellipse far right",
       [](RecordingCanvas& c) {
         c.SetPenWidth(7);
         c.Ellipse(2000000000, 0, 2147483647, 100);
       },
       {}},
      {"polygon left",
       [](RecordingCanvas& c) {
         const std::vector<Point> pts = {{-2147483647 - 1, 0}, {-1, 200}, {-2147483647 - 1, 439}};
         c.Polygon(pts);
       },
       {}},
  };
  for (const auto& tc : cases) {
    EXPECT_EQ(NonWhitePixels(Render(tc.record)), tc.painted) << tc.name;
  }
}

// ---------------------------------------------------------------------------
// State

TEST(RasterState, RecordingStartsWithBlackPenWidthOneWhiteBrushAtTheOrigin) {
  // On a white image the default white brush could not be seen; on grey, the white pixel at (11,
  // 11) proves that the rectangle was filled.
  PixelImage grey;
  grey.Fill(kGrey);
  const PixelImage image = Render(
      [](RecordingCanvas& c) {
        c.Rectangle(10, 10, 14, 14);
        c.LineTo(3, 0);
      },
      grey);
  EXPECT_EQ(image.ColourAt(10, 10), kBlack);
  EXPECT_EQ(image.ColourAt(11, 11), kWhite);
  // The '?' pixels are the untouched grey. The line from the starting position covers x = 0 to 2
  // and leaves (3, 0) as it was.
  EXPECT_EQ(Art(image, 0, 0, 4, 2), (std::vector<std::string>{"###?", "????"}));
}

TEST(RasterState, ColoursReachThePixelsInDisplayLayout) {
  PixelImage image = Render([](RecordingCanvas& c) {
    c.SetPenColor(0x123456);
    c.SetBrushColor(0xABCDEF);
    c.Rectangle(0, 0, 3, 3);
  });
  EXPECT_EQ(image.ColourAt(0, 0), 0x123456u);
  EXPECT_EQ(image.ColourAt(1, 1), 0xABCDEFu);
  // Colours passed to the canvas hold red in the low byte, while stored pixels hold it above green
  // and blue, with alpha FF on top. So 0x123456 is stored as red 56, green 34, blue 12, and
  // ColourAt turns it back.
  EXPECT_EQ(image.data()[0], 0xFF563412u);  // 0xAARRGGBB
}

// The benchmark's counts: a span is one run of its pixels, a line walked pixel
// by pixel is one run per pixel, and a pixel painted twice counts twice.
TEST(RasterCount, PixelStoresAndRunsOfWorkedLines) {
  struct Case {
    const char* what;
    Point from, to;
    int times;
    PixelStores expected;
  };
  // `expected` lists pixels first, then runs. In the shallow case the three rows receive 10, 20
  // and 10 pixels, which makes 40 pixels in 3 runs.
  const Case cases[] = {
      {"horizontal: one span", {10, 5}, {20, 5}, 1, {10, 1}},
      {"vertical: pixel by pixel", {5, 10}, {5, 20}, 1, {10, 10}},
      {"diagonal", {0, 0}, {8, 8}, 1, {8, 8}},
      // q(i) = floor((4 i + 40) / 80): rows 0, 1, 2 for i in [0, 10), [10, 30), [30, 40).
      {"long shallow: one span per row", {0, 0}, {40, 2}, 1, {40, 3}},
      {"the same span twice", {10, 5}, {20, 5}, 2, {20, 2}},
  };
  for (const Case& c : cases) {
    // A new canvas for each case starts the counts from nothing; within a case, `times` repeats
    // the same line on one canvas, and its repeated pixels are counted again.
    RecordingCanvas canvas(DrawingFrame{});
    for (int i = 0; i < c.times; ++i) {
      canvas.MoveTo(c.from.x, c.from.y);
      canvas.LineTo(c.to.x, c.to.y);
    }
    const PixelStores counted = CountPixelStores(canvas.Close());
    EXPECT_EQ(counted.pixels, c.expected.pixels) << c.what;
    EXPECT_EQ(counted.runs, c.expected.runs) << c.what;
  }
}

// The log keeps each write where and as the raster makes it: a span as one run, a
// walked line pixel by pixel in the order of its steps.
TEST(RasterCount, LoggedStoresOfWorkedLines) {
  RecordingCanvas canvas(DrawingFrame{});
  canvas.SetPenColor(0x0000FF);  // red: display pixel 0xFFFF0000
  canvas.MoveTo(10, 5);
  canvas.LineTo(20, 5);  // one span of 10 pixels
  // Starts at (20, 5), the pixel the first line left out, so no pixel is logged twice. The end
  // (20, 2) is left out in turn.
  canvas.LineTo(20, 2);  // up: (20, 5), (20, 4), (20, 3)
  const std::vector<PixelRun> log = LogPixelStores(canvas.Close());
  // A run is located by its index in the image, counted row after row, so one step up lowers the
  // offset by the image width.
  const auto at = [](int x, int y) { return y * PixelImage::kWidth + x; };
  const std::uint32_t red = 0xFFFF0000;
  // Stops the test on a wrong length, because the checks below index entries 0 to 3 directly.
  ASSERT_EQ(log.size(), 4u);
  EXPECT_EQ(log[0].offset, at(10, 5));
  EXPECT_EQ(log[0].count, 10);
  EXPECT_EQ(log[0].pixel, red);
  for (int i = 0; i < 3; ++i) {
    // The offsets fall from entry to entry: the log keeps the direction in which the line was
    // walked and is not sorted by position.
    EXPECT_EQ(log[1 + i].offset, at(20, 5 - i)) << i;
    EXPECT_EQ(log[1 + i].count, 1) << i;
    EXPECT_EQ(log[1 + i].pixel, red) << i;
  }
}

}  // namespace
}  // namespace kalido
