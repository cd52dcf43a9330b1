#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/drawing/drawing.h"
#include "engine/plot/paper.h"
#include "engine/plot/plot_paths.h"

namespace kalido {

// Everything a plot file is made from; the defaults are kalido-render's.
struct PlotOptions {
  PaperSize paper;  // A4
  bool landscape = false;
  double marginMm = 15;
  std::optional<double> mmPerPixel;  // none: the square fills the space inside the margins
  double penMm = 0.3;
  bool penFromDrawing = false;
  PlotFill fill = PlotFill::Drop;
  bool fillWideLines = false;
  double joinToleranceMm = 0;      // 0: join only where the generator's ends meet exactly
  double penSpeedMmPerS = 40;      // pen down
  double travelSpeedMmPerS = 120;  // pen up
};

// What one pen colour's layer holds, in millimetres on paper.
struct PlotLayerStats {
  Colour colour = kBlack;
  std::size_t pathsBefore = 0;  // strokes as drawn
  std::size_t pathsAfter = 0;   // after joining
  double drawnMm = 0;
  double travelBeforeMm = 0;  // pen-up travel in drawing order, from the paper's corner
  double travelAfterMm = 0;   // the same, joined and sorted
};

struct PlotFile {
  std::string svg;
  std::optional<PlotPlacement> placement;
  std::vector<PlotLayer> drawn;   // the strokes in drawing order, per layer
  std::vector<PlotLayer> sorted;  // joined and ordered
  std::vector<PlotLayerStats> stats;
  std::string error;  // when not empty, there is no file
};

// The drawing as a plot file: an SVG in millimetres on the paper, one Inkscape
// layer per pen colour numbered in first-use order, strokes only (fill="none"),
// paths joined and ordered per layer from the paper's top-left corner (kept in
// drawing order where that travels less).
// `metadata` (the recipe) goes into <metadata>, escaped.
PlotFile MakePlotFile(const Drawing& drawing, const PlotOptions& options,
                      const std::string& metadata = {});

// Lines for standard error: per layer and in all, the strokes, the pen-down length,
// the pen-up travel before and after sorting and the plot time at the options'
// speeds (each pen lift and drop not counted).
std::string PlotStatsText(const PlotFile& file, const PlotOptions& options);

}  // namespace kalido
