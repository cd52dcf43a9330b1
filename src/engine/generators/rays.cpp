#include "engine/generators/rays.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/base/real.h"

namespace kalido {
namespace {

// Coordinates are 32-bit; sums of far-off points saturate instead of overflowing.
std::int32_t To32(std::int64_t v) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(
      v, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

// sqrt(dx^2 + dy^2) of a ray between integer ends. The sum of squares is exact (as
// the integer sum) for any ray that fits the drawing; the root is extended.
Real RayLength(Point a, Point b) {
  const Real dx = static_cast<Real>(static_cast<std::int64_t>(a.x) - b.x);
  const Real dy = static_cast<Real>(static_cast<std::int64_t>(a.y) - b.y);
  return Sqrt(dx * dx + dy * dy);
}

// One ray, drawn from its outer end to `inner` in the colour picked there. With the
// width rule a ray `fullLength` long gets the maximum width, others in proportion.
void RecordRay(RecordingCanvas& canvas, GeneratorContext& ctx, Point outer, Point inner,
               int fullLength) {
  if (ctx.attributes.widthRule)
    canvas.SetPenWidth(Round(ctx.attributes.maxWidth * RayLength(outer, inner) / fullLength));
  canvas.SetPenColor(ctx.PickLineColor(inner.x, inner.y));
  canvas.MoveTo(outer.x, outer.y);
  canvas.LineTo(inner.x, inner.y);
}

}  // namespace

Rays1Settings ReadRays1Settings(const ControlReader& controls) {
  return {controls.Position("Rays1_1"), controls.Checked("Rays1_CB2")};
}

Rays2Settings ReadRays2Settings(const ControlReader& controls) {
  return {controls.Position("Rays2_1"), controls.Position("Rays2_2")};
}

Drawing DrawRays1(const Rays1Settings& settings, GeneratorContext& ctx) {
  RecordingCanvas canvas = ctx.BeginDrawing();
  const int n = settings.rays;
  const Point p1 = ctx.points.Position(1);
  const Point p2 = ctx.points.Position(2);
  for (int k = 0; k < n; ++k) {
    const std::int32_t r2 = ctx.points.PointRadius(2);
    const std::int32_t r = settings.random ? ctx.random.RandomBelow(r2) : r2;
    const double a = static_cast<double>((static_cast<Real>(2 * k) * kPi) / n);
    // The offsets are held as doubles before the centre is added; the sum is rounded.
    const double dx = static_cast<double>(r * Cos(static_cast<Real>(a)));
    const double dy = static_cast<double>(r * Sin(static_cast<Real>(a)));
    const Point outer{Round(p2.x + static_cast<Real>(dx)), Round(p2.y + static_cast<Real>(dy))};
    RecordRay(canvas, ctx, outer, p1, 280);
  }
  return canvas.Close();
}

Drawing DrawRays2(const Rays2Settings& settings, GeneratorContext& ctx) {
  RecordingCanvas canvas = ctx.BeginDrawing();
  const Point p1 = ctx.points.Position(1);
  const Point p2 = ctx.points.Position(2);
  for (int i = 0; i < settings.rays; ++i) {
    const std::int32_t r1 = ctx.points.PointRadius(1);
    const std::int32_t r2 = ctx.points.PointRadius(2);
    const std::int32_t span = r2 - r1;  // radii are >= 0: no overflow
    const std::int32_t b = ctx.random.RandomBelow(span);
    const std::int64_t spreadProduct = static_cast<std::int64_t>(span) * settings.spread;
    const std::int32_t f = ctx.random.RandomBelow(Round(static_cast<Real>(spreadProduct) / 100));
    const double a = static_cast<double>(static_cast<Real>(ctx.random.RandomBelow(6283)) / 1000);
    const std::int64_t ri = static_cast<std::int64_t>(b) + r1;
    const std::int64_t ro = ri + f;
    const Real c = Cos(static_cast<Real>(a));
    const Real s = Sin(static_cast<Real>(a));
    // Here the product alone is rounded and the centre added afterwards.
    const Point inner{To32(std::int64_t{Round(ri * c)} + p1.x),
                      To32(std::int64_t{Round(ri * s)} + p1.y)};
    const Point outer{To32(std::int64_t{Round(ro * c)} + p2.x),
                      To32(std::int64_t{Round(ro * s)} + p2.y)};
    RecordRay(canvas, ctx, outer, inner, 100);
  }
  return canvas.Close();
}

}  // namespace kalido
