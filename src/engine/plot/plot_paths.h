#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/colour.h"
#include "engine/drawing/drawing.h"

namespace kalido {

// A point of a plot path in the square's units: pixel edges, as the SVG writer
// places shapes (a one-pixel line through pixel centres, x + 0.5).
struct PlotPoint {
  double x = 0;
  double y = 0;
  friend bool operator==(const PlotPoint&, const PlotPoint&) = default;
};

// One pen-down stroke. A closed path ends at its first point and may be started at
// any of its points; a dot is two equal points.
struct PlotPath {
  std::vector<PlotPoint> points;
  double penMm = 0.3;  // the stroke's width on paper
  bool closed = false;
};

// The paths drawn with one pen colour, in drawing order until they are sorted.
struct PlotLayer {
  Colour colour = kBlack;
  std::vector<PlotPath> paths;
};

enum class PlotFill { Drop, Hatch };

// How the drawing becomes pen strokes.
struct PlotStyle {
  double mmPerPixel = 0.4;
  double penMm = 0.3;
  bool penFromDrawing = false;  // each stroke as wide as the drawing's pen
  PlotFill fill = PlotFill::Drop;
  bool fillWideLines = false;  // a pen wider than penMm as parallel strokes
  std::size_t maxPoints = std::size_t{20} << 20;  // more: no layers, a message
};

// The drawing's strokes as paths, one layer per colour in first-use order, cut to
// the 440 x 440 square: lines and polylines as they run, polygon, rectangle and
// ellipse outlines as closed paths (ellipses as polygons whose chords stay within
// 0.05 pixel of the curve), fills dropped or hatched with horizontal lines
// `penMm` apart in the brush colour's layer. Shapes that paint nothing on the
// screen give nothing; a wide pen's zero-length stroke gives a dot.
// More points than style.maxPoints (a hatch or wide-line fill far finer than the
// square's pixels) gives no layers and a message instead.
struct PlotExtraction {
  std::vector<PlotLayer> layers;
  std::string error;
};
PlotExtraction ExtractPlotLayers(const Drawing& drawing, const PlotStyle& style);

}  // namespace kalido
