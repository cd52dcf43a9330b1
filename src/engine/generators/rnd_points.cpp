/*
 * Records short strokes at random starts, with the settings read from the page's controls. The
 * mask colour is set before the candidate search is built, and each pass of the loop then draws in
 * a fixed order: start, width, colour. Changing that order would give a different drawing for the
 * same seed.
 */
#include "engine/generators/rnd_points.h"

#include "engine/base/real.h"
#include "engine/generators/mask_search.h"

namespace kalido {

RndPointsSettings ReadRndPointsSettings(const ControlReader& c) {
  RndPointsSettings s;
  s.count = c.Position("Line2_1");
  s.spread = c.Position("Line2_2");
  if (c.Checked("Line2_RB1")) {
    s.direction = StrokeDirection::Horizontal;
  } else if (c.Checked("Line2_RB2")) {
    s.direction = StrokeDirection::Vertical;
  } else if (c.Checked("Line2_RB3")) {
    s.direction = StrokeDirection::Diagonal;
  }
  return s;
}

std::optional<Drawing> DrawRndPoints(const RndPointsSettings& settings, GeneratorContext& ctx) {
  if (!ctx.formVisible || ctx.mask.empty()) return std::nullopt;
  RecordingCanvas canvas = ctx.BeginDrawing();
  const int dx = settings.direction == StrokeDirection::Vertical ? 0 : 2;
  const int dy = settings.direction == StrokeDirection::Horizontal ? 0 : 2;
  ctx.mask.SetMaskColor(ctx.attributes.maskInvert);
  const MaskCandidateSearch search(ctx.mask);

  const std::int32_t maxWidth = ctx.attributes.maxWidth;
  const std::int32_t q = settings.spread;
  // With a largest width of 5 and a spread of 50 both values are 2.5 and round to the even 2, so
  // widths are 2 or 3.
  const std::int32_t widthBound = Round(static_cast<Real>(maxWidth * q) / 100);
  const std::int32_t widthBase = Round((1 - static_cast<Real>(q) / 100) * maxWidth);
  for (int n = 0; n < settings.count; ++n) {
    // Without the mask a start is at most 437, so the stroke's 2 pixels end at 439 or less.
    const std::optional<Point> found =
        NextStrokeStart(search, ctx.attributes.maskOn, ctx.random, 438, 438);
    if (!found) break;  // the search gave up: keep what is placed
    const Point start = *found;
    const std::int32_t r = ctx.random.RandomBelow(widthBound);
    if (ctx.attributes.widthRule) canvas.SetPenWidth(r + widthBase);
    canvas.SetPenColor(ctx.PickLineColor(start.x, start.y));
    canvas.MoveTo(start.x, start.y);
    canvas.LineTo(start.x + dx, start.y + dy);
  }
  return canvas.Close();
}

}  // namespace kalido
