/*
 * Scatters up to count straight lines, with starts supplied by NextStrokeStart and random angle
 * and length. Nothing is drawn without a visible form or with an empty mask. Each line draws its
 * start, angle and length and then picks its colour, so reordering these steps changes the picture
 * a seed gives.
 */
#include "engine/generators/rnd_lines.h"

#include <cmath>

#include "engine/base/real.h"
#include "engine/generators/mask_search.h"

namespace kalido {

RndLinesSettings ReadRndLinesSettings(const ControlReader& c) {
  RndLinesSettings s;
  s.count = c.Position("Line4_1");
  s.maxLength = c.Position("Line4_2");
  s.spread = c.Position("Line4_3");
  s.maxAngle = c.Position("Line4_4");
  return s;
}

std::optional<Drawing> DrawRndLines(const RndLinesSettings& settings, GeneratorContext& ctx) {
  if (!ctx.formVisible || ctx.mask.empty()) return std::nullopt;
  RecordingCanvas canvas = ctx.BeginDrawing();
  ctx.mask.SetMaskColor(ctx.attributes.maskInvert);
  const MaskCandidateSearch search(ctx.mask);

  const std::int32_t m = settings.maxLength;
  const std::int32_t q = settings.spread;
  // With m = 100 and q = 30 the bound is 30 and the base 70, so lengths run from 70 to 99.
  const std::int32_t lengthBound = Round(static_cast<Real>(m * q) / 100);
  const std::int32_t lengthBase = Round((1 - static_cast<Real>(q) / 100) * m);
  // Zero gives the first line the full range of 440; a line with dx = -50 widens the next range to
  // 490.
  std::int32_t pdx = 0, pdy = 0;
  for (int n = 0; n < settings.count; ++n) {
    // Without the mask the range follows the previous line's offsets, not this line's.
    const std::optional<Point> found =
        NextStrokeStart(search, ctx.attributes.maskOn, ctx.random, 440 - pdx, 440 - pdy);
    if (!found) break;  // the search gave up: keep what is placed
    const Point start = *found;
    const std::int32_t a = ctx.random.RandomBelow(settings.maxAngle);
    const double theta = static_cast<double>((a * kTwoPi) / 360);
    const std::int32_t r = ctx.random.RandomBelow(lengthBound);
    const std::int32_t len = r + lengthBase;
    const std::int32_t dx = Round(Cos(static_cast<Real>(theta)) * len);
    const std::int32_t dy = Round(Sin(static_cast<Real>(theta)) * len);
    pdx = dx;
    pdy = dy;
    if (ctx.attributes.widthRule)
      canvas.SetPenWidth(Round(static_cast<Real>(len * ctx.attributes.maxWidth) / m));
    canvas.SetPenColor(ctx.PickLineColor(start.x, start.y));
    canvas.MoveTo(start.x, start.y);
    canvas.LineTo(start.x + dx, start.y + dy);
  }
  return canvas.Close();
}

}  // namespace kalido
