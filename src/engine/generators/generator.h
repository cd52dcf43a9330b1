#pragma once
#include <optional>

#include "engine/attributes/attributes.h"
#include "engine/attributes/color_map.h"
#include "engine/attributes/mask.h"
#include "engine/base/random.h"
#include "engine/controls/control_reader.h"
#include "engine/drawing/drawing.h"
#include "engine/generators/seed_clock.h"
#include "engine/points/control_points.h"

namespace kalido {

// Everything a generator shares with the rest of the program.
struct GeneratorContext {
  Random& random;                // the one program-wide RandomBelow
  const Attributes& attributes;  // line-width rule, colour choices, mask check boxes
  const ColorMap& colorMap;
  Mask& mask;  // maskColor is written by the generators that use the mask
  const ControlPoints& points;
  bool formVisible;  // the main window is shown
  SeedClock& clock;  // what the Mosaic reseed reads
  DrawingFrame frame;

  // A fresh recording in the initial state: black pen of width 1, white brush.
  RecordingCanvas BeginDrawing() const { return RecordingCanvas(frame); }

  Colour PickLineColor(int x, int y) {
    return PickColour(attributes.line, kBlack, colorMap, random, x, y);
  }
  Colour PickFillColor(int x, int y) {
    return PickColour(attributes.fill, kWhite, colorMap, random, x, y);
  }
};

// A generator reads its page's controls and records one drawing, or declines
// (no value): then the screen keeps the previous drawing.
using GeneratorFn = std::optional<Drawing> (*)(const ControlReader&, GeneratorContext&);

}  // namespace kalido
