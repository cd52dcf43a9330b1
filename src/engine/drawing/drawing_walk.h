#pragma once
#include <utility>

#include "engine/base/colour.h"
#include "engine/drawing/drawing.h"

namespace kalido {

// What the commands before a shape have set: the pen and brush it is drawn with and,
// for a line, where it starts.
struct DrawState {
  Colour pen = kInitialPenColor;
  std::int32_t width = kInitialPenWidth;  // as recorded: 0 and 1 are the thin pen
  Colour brush = kInitialBrushColor;
  Point at;  // the current position
};

// The one walk over a drawing's commands that every reader of a drawing (the raster,
// the scaled raster, the SVG, PDF, EMF and plot writers) shares, so that the canvas's
// rules of state are written once. Hands each command to `visit(command, state)` in
// recorded order with the state in force for it: a pen, brush or move command has
// already changed it, and a line-to still starts at `state.at` (the position moves to
// its end after the call). A negative pen width changes nothing on the canvas, so it is
// not handed on at all.
template <class Visit>
void WalkDrawing(const Drawing& drawing, Visit&& visit) {
  DrawState state;
  for (const Command& c : drawing.commands()) {
    switch (c.kind) {
      case CommandKind::PenColor:
        state.pen = static_cast<Colour>(c.a);
        break;
      case CommandKind::PenWidth:
        if (c.a < 0) continue;
        state.width = c.a;
        break;
      case CommandKind::BrushColor:
        state.brush = static_cast<Colour>(c.a);
        break;
      case CommandKind::MoveTo:
        state.at = {c.a, c.b};
        break;
      default:
        break;
    }
    visit(c, std::as_const(state));
    if (c.kind == CommandKind::LineTo) state.at = {c.a, c.b};
  }
}

}  // namespace kalido
