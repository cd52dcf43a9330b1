#include "engine/generators/obj_fill.h"

#include "engine/base/real.h"

namespace kalido {

ObjFillSettings ReadObjFillSettings(const ControlReader& c) {
  ObjFillSettings s;
  s.count = c.Position("Fill1_1");
  s.maxSize = c.Position("Fill1_2");
  s.spread = c.Position("Fill1_3");
  s.equalSides = c.Checked("Fill1_CB1");
  if (c.Checked("Fill1_RB1")) {
    s.shape = FillShape::Ellipses;
  } else if (c.Checked("Fill1_RB2")) {
    s.shape = FillShape::Rectangles;
  } else if (c.Checked("Fill1_RB3")) {
    s.shape = FillShape::Lines;
  }
  return s;
}

std::int32_t ObjFillPenWidth(std::int32_t w, std::int32_t maxWidth, std::int32_t maxSize) {
  // With S = 0 every object is w = S = 0 wide, the full size, so it gets the full width.
  if (maxSize == 0) return maxWidth;
  return Round(static_cast<Real>(w * maxWidth) / maxSize);
}

Drawing DrawObjFill(const ObjFillSettings& settings, GeneratorContext& ctx) {
  RecordingCanvas canvas = ctx.BeginDrawing();
  const std::int32_t size = settings.maxSize;
  const Real share = static_cast<Real>(settings.spread) / 100;
  for (int i = 0; i < settings.count; ++i) {
    // B := Round(S * (P / 100)); the fixed part (1 - P / 100) * S joins each draw
    // before the sum is rounded.
    const std::int32_t bound = Round(size * share);
    const Real fixed = (1 - share) * size;
    const std::int32_t w = Round(ctx.random.RandomBelow(bound) + fixed);
    std::int32_t h = w;
    if (!settings.equalSides) h = Round(ctx.random.RandomBelow(bound) + fixed);
    if (settings.shape == FillShape::Lines) h = 0;  // the height draw is spent all the same
    const std::int32_t a = ctx.random.RandomBelow(440 - w);
    const std::int32_t b = ctx.random.RandomBelow(440 - h);
    if (ctx.attributes.widthRule)
      canvas.SetPenWidth(ObjFillPenWidth(w, ctx.attributes.maxWidth, size));
    const std::int32_t cx = a + w / 2;
    const std::int32_t cy = b + h / 2;
    canvas.SetPenColor(ctx.PickLineColor(cx, cy));
    canvas.SetBrushColor(ctx.PickFillColor(cx, cy));
    switch (settings.shape) {
      case FillShape::Ellipses:
        canvas.Ellipse(a, b, a + w, b + h);
        break;
      case FillShape::Rectangles:
        canvas.Rectangle(a, b, a + w, b + h);
        break;
      case FillShape::Lines:
        // A vertical segment at x = b, although the colours come from (a + w div 2, b).
        canvas.MoveTo(b, a);
        canvas.LineTo(b, a + w);
        break;
    }
  }
  return canvas.Close();
}

}  // namespace kalido
