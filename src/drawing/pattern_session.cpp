/*
 * Keeps the state that lasts between runs of the generator pages: random numbers, colour map,
 * mask, points, clock and the current drawing. RunGenerator lends these to the chosen page's
 * generator, together with attributes read afresh from the controls.
 */
#include "drawing/pattern_session.h"

#include "attributes/attributes.h"

namespace kalido {

PatternSession::PatternSession(DrawingFrame frame)
    : frame_(frame),
      colorMap_(ColorMap::StartUp()),
      mask_(Mask::StartUp()),
      points_(ControlPoints::StartUp()),
      clock_(std::make_unique<MonotonicSeedClock>()) {}

bool PatternSession::RunGenerator(int pageIndex, const ControlReader& controls, bool formVisible) {
  if (pageIndex < 0 || pageIndex >= kGeneratorPageCount) return false;
  const GeneratorPage& page = GeneratorPageAt(pageIndex);
  if (!page.generator) return false;
  const Attributes attributes = ReadAttributes(controls);
  GeneratorContext ctx{random_, attributes,  colorMap_, mask_,
                       points_, formVisible, *clock_,   frame_};
  std::optional<Drawing> drawing = page.generator(controls, ctx);
  if (!drawing) return false;
  // Replaced only on success, so a failed run leaves the previous drawing in place.
  currentDrawing_ = std::move(drawing);
  return true;
}

}  // namespace kalido
