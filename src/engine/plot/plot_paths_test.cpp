#include "engine/plot/plot_paths.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/plot/plot_geometry.h"

namespace kalido {
namespace {

using Points = std::vector<PlotPoint>;

PlotStyle Style(double mmPerPixel, double penMm) {
  PlotStyle style;
  style.mmPerPixel = mmPerPixel;
  style.penMm = penMm;
  return style;
}

// Every kind of command, and the shapes that paint nothing on the screen.
TEST(PlotPaths, StrokesFollowTheScreenPixelsAndLeaveOutWhatPaintsNothing) {
  RecordingCanvas canvas({});
  canvas.MoveTo(10, 10);  // a one-pixel pen runs through pixel centres
  canvas.LineTo(20, 10);
  canvas.LineTo(20, 30);
  canvas.MoveTo(5, 5);
  canvas.LineTo(5, 5);               // zero length, thin: nothing
  canvas.Ellipse(50, 50, 50, 60);    // no width: nothing
  canvas.Rectangle(60, 60, 70, 60);  // no height: nothing
  const Point one[] = {{7, 7}};
  canvas.Polyline(one);  // one point: nothing
  canvas.Rectangle(100, 100, 110, 120);
  canvas.SetPenColor(kRed);
  canvas.SetPenWidth(2);  // an even pen runs along pixel edges
  const Point line[] = {{200, 200}, {300, 200}};
  canvas.Polyline(line);
  canvas.SetPenWidth(3);
  const Point dot[] = {{30, 40}, {30, 40}};
  canvas.Polyline(dot);  // a wide pen's zero-length stroke: a dot
  canvas.SetPenColor(kBlack);
  canvas.SetPenWidth(-4);  // ignored: the pen stays 3 wide
  canvas.SetPenWidth(0);   // draws one pixel wide
  canvas.MoveTo(400, 10);
  canvas.LineTo(500, 10);      // cut at the square's right edge
  canvas.Ellipse(0, 0, 1, 9);  // one pixel wide: a line of pixels
  const PlotExtraction got = ExtractPlotLayers(canvas.Close(), Style(0.5, 0.3));
  ASSERT_EQ(got.error, "");
  ASSERT_EQ(got.layers.size(), 2u);
  EXPECT_EQ(got.layers[0].colour, kBlack);
  EXPECT_EQ(got.layers[1].colour, kRed);
  const std::vector<PlotPath>& black = got.layers[0].paths;
  ASSERT_EQ(black.size(), 4u);
  EXPECT_EQ(black[0].points, (Points{{10.5, 10.5}, {20.5, 10.5}, {20.5, 30.5}}));
  EXPECT_FALSE(black[0].closed);
  EXPECT_EQ(
      black[1].points,
      (Points{{100.5, 100.5}, {109.5, 100.5}, {109.5, 119.5}, {100.5, 119.5}, {100.5, 100.5}}));
  EXPECT_TRUE(black[1].closed);
  EXPECT_EQ(black[2].points, (Points{{400.5, 10.5}, {440, 10.5}}));
  EXPECT_EQ(black[3].points, (Points{{0.5, 0.5}, {0.5, 8.5}}));
  const std::vector<PlotPath>& red = got.layers[1].paths;
  ASSERT_EQ(red.size(), 2u);
  EXPECT_EQ(red[0].points, (Points{{200, 200}, {300, 200}}));
  EXPECT_EQ(red[1].points, (Points{{30.5, 40.5}, {30.5, 40.5}}));
  for (const PlotLayer& layer : got.layers)
    for (const PlotPath& path : layer.paths) EXPECT_EQ(path.penMm, 0.3);
}

TEST(PlotPaths, PenFromTheDrawingGivesEachStrokeItsWidthOnPaper) {
  RecordingCanvas canvas({});
  const Point line[] = {{10, 10}, {20, 10}};
  canvas.SetPenWidth(0);
  canvas.Polyline(line);
  canvas.SetPenWidth(6);
  canvas.Polyline(line);
  PlotStyle style = Style(0.5, 0.3);
  style.penFromDrawing = true;
  const PlotExtraction got = ExtractPlotLayers(canvas.Close(), style);
  ASSERT_EQ(got.layers.size(), 1u);
  ASSERT_EQ(got.layers[0].paths.size(), 2u);
  EXPECT_EQ(got.layers[0].paths[0].penMm, 0.5);  // width 0 paints one pixel
  EXPECT_EQ(got.layers[0].paths[1].penMm, 3.0);
}

TEST(PlotPaths, HatchFillsTheShapeRowByRowInTheBrushColour) {
  RecordingCanvas canvas({});
  canvas.SetBrushColor(kRed);
  // Outline through pixel centres x 10.5..20.5, y 10.5..14.5; rows every pixel
  // (pen 0.5 mm at 0.5 mm a pixel) at y = k + 1/2: 10.5 to 13.5 lie inside (an edge
  // counts from its upper end up to, not including, its lower one).
  canvas.Rectangle(10, 10, 21, 15);
  PlotStyle style = Style(0.5, 0.5);
  style.fill = PlotFill::Hatch;
  const PlotExtraction got = ExtractPlotLayers(canvas.Close(), style);
  ASSERT_EQ(got.layers.size(), 2u);
  EXPECT_EQ(got.layers[0].colour, kRed);  // the fill comes first, as on the screen
  EXPECT_EQ(got.layers[1].colour, kBlack);
  const std::vector<PlotPath>& rows = got.layers[0].paths;
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[0].points, (Points{{10.5, 10.5}, {20.5, 10.5}}));
  EXPECT_EQ(rows[1].points, (Points{{20.5, 11.5}, {10.5, 11.5}}));  // back the other way
  EXPECT_EQ(rows[2].points, (Points{{10.5, 12.5}, {20.5, 12.5}}));
  EXPECT_EQ(rows[3].points, (Points{{20.5, 13.5}, {10.5, 13.5}}));
}

TEST(PlotPaths, HatchOfAPolygonIsEvenOddAndEndsOnItsEdges) {
  // A square with a square hole drawn as one even-odd polygon.
  const Points outline = {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}, {3, 3},
                          {7, 3}, {7, 7},  {3, 7},   {3, 3},  {0, 0}};
  const std::vector<PlotPath> rows = HatchPolygon(outline, 2);
  // Rows at y = 1, 3, 5, 7, 9; those at 3 and 5 pass the hole (3 <= y < 7).
  ASSERT_EQ(rows.size(), 7u);
  EXPECT_EQ(rows[0].points, (Points{{0, 1}, {10, 1}}));
  EXPECT_EQ(rows[1].points, (Points{{10, 3}, {7, 3}}));
  EXPECT_EQ(rows[2].points, (Points{{3, 3}, {0, 3}}));
  EXPECT_EQ(rows[3].points, (Points{{0, 5}, {3, 5}}));
  EXPECT_EQ(rows[4].points, (Points{{7, 5}, {10, 5}}));
  EXPECT_EQ(rows[5].points, (Points{{10, 7}, {0, 7}}));
  EXPECT_EQ(rows[6].points, (Points{{0, 9}, {10, 9}}));
}

TEST(PlotPaths, EllipsesAreClosedPolygonsCloseToTheCurve) {
  for (const double r : {0.5, 3.0, 50.0, 219.5}) {
    const Points points = EllipsePoints(220, 200, r, r / 2);
    ASSERT_GE(points.size(), 9u);
    EXPECT_EQ(points.front(), points.back());
    EXPECT_EQ(points.front(), (PlotPoint{220 + r, 200}));
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
      const double x = (points[i].x - 220) / r, y = (points[i].y - 200) / (r / 2);
      EXPECT_NEAR(x * x + y * y, 1, 1e-12);
      // The chord's midpoint stays within 0.05 pixel of the curve (the larger radius
      // bounds the gap).
      const double mx = (points[i].x + points[i + 1].x) / 2 - 220;
      const double my = (points[i].y + points[i + 1].y) / 2 - 200;
      const double scale = std::sqrt((mx / r) * (mx / r) + (my / (r / 2)) * (my / (r / 2)));
      EXPECT_LE((1 - scale) * r, 0.05 + 1e-12);
    }
  }
}

TEST(PlotPaths, WideLinesFillTheirWidthWithParallelStrokes) {
  RecordingCanvas canvas({});
  canvas.SetPenWidth(10);  // 1 mm at 0.1 mm a pixel, four 0.3 mm strokes across
  const Point line[] = {{100, 100}, {200, 100}};
  canvas.Polyline(line);
  PlotStyle style = Style(0.1, 0.3);
  style.fillWideLines = true;
  const PlotExtraction got = ExtractPlotLayers(canvas.Close(), style);
  ASSERT_EQ(got.layers.size(), 1u);
  const std::vector<PlotPath>& strokes = got.layers[0].paths;
  ASSERT_EQ(strokes.size(), 4u);
  // Centres from -0.35 to +0.35 mm (the outer strokes' edges on the line's edges),
  // 0.7 / 3 mm apart: in pixels 100 - 3.5, 100 - 7/6, 100 + 7/6, 100 + 3.5.
  const double expected[] = {96.5, 100 - 7.0 / 6, 100 + 7.0 / 6, 103.5};
  for (std::size_t i = 0; i < 4; ++i) {
    ASSERT_EQ(strokes[i].points.size(), 2u);
    EXPECT_NEAR(strokes[i].points[0].y, expected[i], 1e-9);
    EXPECT_NEAR(strokes[i].points[1].y, expected[i], 1e-9);
    EXPECT_EQ(strokes[i].points[0].x, 100);
    EXPECT_EQ(strokes[i].points[1].x, 200);
  }
  // Without asking, one stroke along the line.
  style.fillWideLines = false;
  RecordingCanvas again({});
  again.SetPenWidth(10);
  again.Polyline(line);
  EXPECT_EQ(ExtractPlotLayers(again.Close(), style).layers[0].paths.size(), 1u);
}

TEST(PlotPaths, OffsetOfAClosedSquareIsASquare) {
  const Points square = {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}};
  // Along (-dy, dx): for this square, clockwise on the screen (y down), inwards.
  EXPECT_EQ(OffsetPath(square, true, 1), (Points{{1, 1}, {9, 1}, {9, 9}, {1, 9}, {1, 1}}));
  EXPECT_EQ(OffsetPath(square, true, -1),
            (Points{{-1, -1}, {11, -1}, {11, 11}, {-1, 11}, {-1, -1}}));
  // An open path keeps its ends square to the first and last segments.
  EXPECT_EQ(OffsetPath({{0, 0}, {10, 0}, {10, 10}}, false, 1),
            (Points{{0, 1}, {9, 1}, {9, 10}}));
}

TEST(PlotPaths, TooFineAFillIsRefusedWithAMessage) {
  RecordingCanvas canvas({});
  canvas.Rectangle(0, 0, 440, 440);
  PlotStyle style = Style(10, 0.05);  // rows 0.005 pixel apart: 88 000 a rectangle
  style.fill = PlotFill::Hatch;
  style.maxPoints = 100000;  // the rows' ends alone are 176 000
  const PlotExtraction got = ExtractPlotLayers(canvas.Close(), style);
  EXPECT_TRUE(got.layers.empty());
  EXPECT_NE(got.error.find("more than"), std::string::npos);
}

}  // namespace
}  // namespace kalido
