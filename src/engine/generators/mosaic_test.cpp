#include "engine/generators/mosaic.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/base/real.h"
#include "engine/controls/control_values.h"
#include "engine/generators/tiling_test_support.h"
#include "engine/session/pattern_session.h"

namespace kalido {
namespace {

MosaicSettings Settings(CellShape shape, int cells, int deform, int spacing) {
  MosaicSettings s;
  s.shape = shape;
  s.cells = cells;
  s.deform = deform;
  s.spacing = spacing;
  return s;
}

// Grid size, pitch and jitter bound per shape, worked from the grid rules: quads
// have m + 2 vertices per axis and p = 440 / (m + 2), hexagons 2m + 2 and
// p = 440 / (2m + 1.7); J = Round(deform * p / 100).
struct GridCase {
  CellShape shape;
  int cells;
  int size;
  long double pitch;
  int jitterBound;  // at "Deform, %" = 80
  int cellCount;
};

const GridCase kGridCases[] = {
    {CellShape::Quad, 20, 22, 440.0L / 22, 16, 441},            // p = 20, J = Round(16.0)
    {CellShape::Hexagon, 20, 42, 440.0L / 41.7L, 8, 400},       // p = 10.55, J = Round(8.44)
    {CellShape::Quad, 1, 3, 440.0L / 3, 117, 4},                // p = 146.67, J = Round(117.3)
    {CellShape::Hexagon, 1, 4, 440.0L / 3.7L, 95, 1},           // p = 118.92, J = Round(95.1)
    {CellShape::Quad, 100, 102, 440.0L / 102, 3, 10201},        // p = 4.31, J = Round(3.45)
    {CellShape::Hexagon, 100, 202, 440.0L / 201.7L, 2, 10000},  // p = 2.18, J = Round(1.75)
};

// Every polygon of a run, rebuilt from the rules: the jitters are the clock-seeded
// stream of RandomBelow(J), x before y, quads row by row, hexagons column by column.
std::vector<Poly> ExpectedPolygons(const GridCase& g, std::uint32_t clock, int s) {
  const double p = static_cast<double>(g.pitch);
  std::vector<int> jitter(2 * g.size * g.size);
  Random stream(clock);
  for (int& j : jitter) j = stream.RandomBelow(g.jitterBound);
  const bool quad = g.shape == CellShape::Quad;
  auto v = [&](int c, int r) {
    const int i = quad ? r * g.size + c : c * g.size + r;
    return Point{Round(jitter[2 * i] + c * static_cast<Real>(p)),
                 Round(jitter[2 * i + 1] + r * static_cast<Real>(p))};
  };
  auto moved = [](Point q, int dx, int dy) { return Point{q.x + dx, q.y + dy}; };
  std::vector<Poly> out;
  if (quad) {
    for (int r = 0; r < g.cells + 1; ++r)
      for (int c = 0; c < g.cells + 1; ++c)
        out.push_back({moved(v(c, r), s, s), moved(v(c + 1, r), -s, s),
                       moved(v(c + 1, r + 1), -s, -s), moved(v(c, r + 1), s, -s)});
  } else {
    for (int i = 0; i < g.cells; ++i)
      for (int e = 0; e < g.cells; ++e) {
        const int k = i % 2 == 0 ? 2 * e + 2 : 2 * e + 1, y = 2 * i;
        out.push_back({moved(v(k, y), 0, s), moved(v(k + 1, y + 1), -s, s),
                       moved(v(k + 1, y + 2), -s, -s), moved(v(k, y + 3), 0, -s),
                       moved(v(k - 1, y + 2), s, -s), moved(v(k - 1, y + 1), s, s)});
      }
  }
  return out;
}

TEST(MosaicGrid, SizesPitchesJitterBoundsAndDrawOrder) {
  for (const GridCase& g : kGridCases) {
    SCOPED_TRACE(testing::Message()
                 << (g.shape == CellShape::Quad ? "quad" : "hexagon") << " m=" << g.cells);
    const double pitch = g.shape == CellShape::Quad ? QuadPitch(g.cells) : HexPitch(g.cells);
    EXPECT_NEAR(pitch, static_cast<double>(g.pitch), 1e-13);
    EXPECT_EQ(JitterBound(80, pitch), g.jitterBound);

    const std::uint32_t clock = 0xC0FFEEu + g.cells;
    TilingTestContext t(/*seed=*/5, clock);
    GeneratorContext ctx = t.ctx();
    const Drawing d = DrawMosaic(Settings(g.shape, g.cells, 80, 3), ctx);
    const std::vector<Poly> polygons = Polygons(d);
    ASSERT_EQ(polygons.size(), static_cast<std::size_t>(g.cellCount));
    EXPECT_EQ(polygons, ExpectedPolygons(g, clock, 3));
    // Reseeded from the clock, then two jitters per vertex ("Default" colours draw
    // nothing).
    EXPECT_EQ(t.random.seed(), SeedAfterDraws(clock, 2L * g.size * g.size));
  }
}

TEST(MosaicGrid, ZeroDeformGivesARegularGridButStillDraws) {
  const std::uint32_t clock = 77;
  {
    TilingTestContext t(0, clock);
    GeneratorContext ctx = t.ctx();
    const auto cells = Cells(DrawMosaicQuad(Settings(CellShape::Quad, 20, 0, 2), ctx));
    ASSERT_EQ(cells.size(), 441u);
    for (int r = 0; r < 21; ++r)
      for (int c = 0; c < 21; ++c) {
        const RecordedCell& cell = cells[r * 21 + c];
        EXPECT_EQ(cell.pen, kBlack);
        EXPECT_EQ(cell.brush, kWhite);
        const int x = 20 * c, y = 20 * r;  // p = 20 exactly
        EXPECT_EQ(cell.polygon,
                  (Poly{{x + 2, y + 2}, {x + 18, y + 2}, {x + 18, y + 18}, {x + 2, y + 18}}));
      }
    EXPECT_EQ(t.random.seed(), SeedAfterDraws(clock, 2 * 22 * 22));
  }
  {
    TilingTestContext t(0, clock);
    GeneratorContext ctx = t.ctx();
    const auto polygons = Polygons(DrawMosaicHex(Settings(CellShape::Hexagon, 20, 0, 2), ctx));
    ASSERT_EQ(polygons.size(), 400u);
    // p = 10.5516: columns 1, 2, 3 at 11, 21, 32; rows likewise.
    EXPECT_EQ(polygons[0], (Poly{{21, 2}, {30, 13}, {30, 19}, {21, 30}, {13, 19}, {13, 13}}));
    for (const Poly& h : polygons) EXPECT_EQ(h[0].x, h[3].x);  // top above bottom
    EXPECT_EQ(t.random.seed(), SeedAfterDraws(clock, 2 * 42 * 42));
  }
}

TEST(MosaicGrid, OneCellPerAxisWorkedByHand) {
  // Quad: p = 440/3, vertices at 0, 147, 293 on both axes, s = 2.
  // Hexagon: p = 440/3.7, k = 2, columns 1..3 at 119, 238, 357, rows 0..3 at
  // 0, 119, 238, 357.
  struct Case {
    CellShape shape;
    std::vector<Poly> polygons;
    std::vector<Point> samples;
  };
  const Case cases[] = {
      {CellShape::Quad,
       {{{2, 2}, {145, 2}, {145, 145}, {2, 145}},
        {{149, 2}, {291, 2}, {291, 145}, {149, 145}},
        {{2, 149}, {145, 149}, {145, 291}, {2, 291}},
        {{149, 149}, {291, 149}, {291, 291}, {149, 291}}},
       // middle of the left side: (x + s + x + s) div 2, (0 + 147) div 2 = 73
       {{2, 73}, {149, 73}, {2, 220}, {149, 220}}},
      {CellShape::Hexagon,
       {{{238, 2}, {355, 121}, {355, 236}, {238, 355}, {121, 236}, {121, 121}}},
       // centre of top and bottom before spacing: (238 + 238) div 2, (0 + 357) div 2
       {{238, 178}}},
  };
  for (const Case& k : cases) {
    const MosaicSettings settings = Settings(k.shape, 1, 0, 2);
    TilingTestContext t;
    GeneratorContext ctx = t.ctx();
    EXPECT_EQ(Polygons(DrawMosaic(settings, ctx)), k.polygons);

    // Only the cell whose sample point is the one allowed pixel is recorded; a
    // pixel beside every sample point lets none through.
    for (std::size_t i = 0; i < k.samples.size(); ++i) {
      for (int dx : {0, 1}) {
        TilingTestContext m;
        m.attributes.maskOn = true;
        m.attributes.maskInvert = true;
        m.mask = MaskWithBlackPixel(k.samples[i].x + dx, k.samples[i].y);
        GeneratorContext mctx = m.ctx();
        const auto cells = Cells(DrawMosaic(settings, mctx));
        ASSERT_EQ(cells.size(), k.polygons.size());
        for (std::size_t j = 0; j < cells.size(); ++j)
          EXPECT_EQ(cells[j].polygon.has_value(), dx == 0 && j == i) << "cell " << j;
      }
    }
  }
}

TEST(MosaicHex, NeighboursShareVerticesWithoutSpacing) {
  TilingTestContext t(0, 4242);
  GeneratorContext ctx = t.ctx();
  const int m = 20;
  const auto h = Polygons(DrawMosaicHex(Settings(CellShape::Hexagon, m, 80, 0), ctx));
  ASSERT_EQ(h.size(), 400u);
  auto at = [&](int i, int e) -> const Poly& { return h[i * m + e]; };
  // Points: 0 top, 1 upper right, 2 lower right, 3 bottom, 4 lower left, 5 upper left.
  for (int i = 0; i < m; ++i)
    for (int e = 0; e < m; ++e) {
      if (e + 1 < m) {  // the right side of one is the left side of the next
        EXPECT_EQ(at(i, e)[1], at(i, e + 1)[5]);
        EXPECT_EQ(at(i, e)[2], at(i, e + 1)[4]);
      }
      if (i + 1 >= m) continue;
      if (i % 2 == 0) {  // the next row sits half a cell to the left
        EXPECT_EQ(at(i, e)[3], at(i + 1, e)[1]);
        if (e + 1 < m) {
          EXPECT_EQ(at(i, e)[2], at(i + 1, e + 1)[0]);
        }
      } else {  // and the one after it back to the right
        EXPECT_EQ(at(i, e)[3], at(i + 1, e)[5]);
        if (e > 0) {
          EXPECT_EQ(at(i, e)[4], at(i + 1, e - 1)[0]);
        }
      }
    }
}

TEST(MosaicClock, SameClockSameDrawingOtherClockOtherDrawing) {
  for (const char* shape : {"0", "1"}) {
    SCOPED_TRACE(shape);
    ControlValues values;
    ASSERT_EQ(values.Set("RadioGroup1", shape), ControlValues::SetResult::Ok);
    PatternSession session;
    session.SetClock(std::make_unique<FixedSeedClock>(31337));
    ASSERT_TRUE(session.RunGenerator(PageIndex(PageId::Mosaic), values, true));
    const Drawing first = *session.currentDrawing();
    ASSERT_FALSE(Polygons(first).empty());
    EXPECT_EQ(Polygons(first)[0].size(), shape[0] == '0' ? 4u : 6u);

    session.random().set_seed(123456);  // what ran before does not matter
    ASSERT_TRUE(session.RunGenerator(PageIndex(PageId::Mosaic), values, true));
    EXPECT_EQ(*session.currentDrawing(), first);

    session.SetClock(std::make_unique<FixedSeedClock>(31338));
    ASSERT_TRUE(session.RunGenerator(PageIndex(PageId::Mosaic), values, true));
    EXPECT_NE(*session.currentDrawing(), first);
  }
}

TEST(MosaicMask, CellsWithTheirSampleOutsideTheSquareAreLeftOut) {
  // m = 1, flat grid at 0, 147, 293; s = -10 moves the left column's sample point
  // to x = (0 - 10 + 0 - 10) div 2 = -10, outside the mask.
  const std::uint32_t clock = 9;
  TilingTestContext t(0, clock);
  t.attributes.maskOn = true;
  t.attributes.line = ColourChoice::Random;
  GeneratorContext ctx = t.ctx();
  const auto cells = Cells(DrawMosaicQuad(Settings(CellShape::Quad, 1, 0, -10), ctx));
  ASSERT_EQ(cells.size(), 4u);
  EXPECT_FALSE(cells[0].polygon);
  EXPECT_EQ(cells[1].polygon, (Poly{{137, -10}, {303, -10}, {303, 157}, {137, 157}}));
  EXPECT_FALSE(cells[2].polygon);
  EXPECT_EQ(cells[3].polygon, (Poly{{137, 137}, {303, 137}, {303, 303}, {137, 303}}));
  // Colours are picked for the refused cells too: one draw each after the 18 jitters.
  Random stream(SeedAfterDraws(clock, 18));
  for (const RecordedCell& cell : cells)
    EXPECT_EQ(cell.pen, static_cast<Colour>(stream.RandomBelow(0xFFFFFF)));
  EXPECT_EQ(t.random.seed(), stream.seed());
}

TEST(MosaicMask, RecordsExactlyTheCellsTheMaskAllowsAtTheirSample) {
  for (CellShape shape : {CellShape::Quad, CellShape::Hexagon})
    for (bool invert : {false, true}) {
      SCOPED_TRACE(testing::Message() << static_cast<int>(shape) << " invert=" << invert);
      const MosaicSettings settings = Settings(shape, 12, 120, 3);
      TilingTestContext off(0, 2024);
      off.attributes.maskInvert = invert;
      GeneratorContext offCtx = off.ctx();
      const auto all = Cells(DrawMosaic(settings, offCtx));

      TilingTestContext on(0, 2024);
      on.mask = Mask::StartUp();  // black on 50..388
      on.attributes.maskOn = true;
      on.attributes.maskInvert = invert;
      GeneratorContext onCtx = on.ctx();
      const auto masked = Cells(DrawMosaic(settings, onCtx));
      EXPECT_EQ(on.mask.maskColor(), invert ? kBlack : kWhite);

      ASSERT_EQ(masked.size(), all.size());
      int recorded = 0;
      for (std::size_t i = 0; i < all.size(); ++i) {
        const Poly& p = *all[i].polygon;
        // The sample point from the unmasked polygon, the spacing s = 3 undone: both
        // shapes take it between points 1 and 4 (quads after the x spacing).
        const Point sample{(p[0].x + p[3].x) / 2, (p[0].y - 3 + p[3].y + 3) / 2};
        const bool inside = sample.x >= 50 && sample.x <= 388 && sample.y >= 50 && sample.y <= 388;
        EXPECT_EQ(masked[i].polygon.has_value(), inside == invert) << "cell " << i;
        if (masked[i].polygon) {
          EXPECT_EQ(*masked[i].polygon, p);
          ++recorded;
        }
      }
      EXPECT_GT(recorded, 0);
      EXPECT_LT(recorded, static_cast<int>(all.size()));
    }
}

}  // namespace
}  // namespace kalido
