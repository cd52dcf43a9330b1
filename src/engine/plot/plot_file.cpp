/*
 * Turns a drawing into a plottable SVG and words a report on its travel and time. MakePlotFile
 * fits the square on the paper, extracts strokes per colour, joins and orders each layer, records
 * its figures and writes the SVG last, from the sorted layers. Path coordinates stay in pixels
 * throughout; lengths become millimetres by multiplying with the placement's mmPerPixel. A failed
 * placement or extraction returns early with the error set and no SVG. PlotStatsText works from
 * the recorded stats alone, so it needs no drawing.
 */
#include "engine/plot/plot_file.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "engine/plot/plot_order.h"
#include "engine/plot/plot_svg.h"

namespace kalido {
namespace {

std::string Millimetres(double mm) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.1f mm", mm);
  return buf;
}

std::string Duration(double seconds) {
  // Rounding comes before the split into units, so 59.6 s reads as 1 min 00 s and never as 0 min
  // 60 s; 3725 s gives 1 h 02 min 05 s.
  const long long whole = std::llround(seconds);
  char buf[48];
  if (whole >= 3600)
    std::snprintf(buf, sizeof buf, "%lld h %02lld min %02lld s", whole / 3600, whole / 60 % 60,
                  whole % 60);
  else
    std::snprintf(buf, sizeof buf, "%lld min %02lld s", whole / 60, whole % 60);
  return buf;
}

std::string Hex(Colour c) {
  char buf[8];
  // Red sits in the lowest byte and blue in the third, so 0x0000FF prints as #ff0000. The eight
  // bytes hold '#', six digits and the terminator.
  std::snprintf(buf, sizeof buf, "#%02x%02x%02x", c & 0xFFu, (c >> 8) & 0xFFu, (c >> 16) & 0xFFu);
  return buf;
}

}  // namespace

PlotFile MakePlotFile(const Drawing& drawing, const PlotOptions& options,
                      const std::string& metadata) {
  PlotFile file;
  PlacementResult placed =
      PlaceSquareOnPaper(options.paper, options.landscape, options.marginMm, options.mmPerPixel);
  if (!placed.placement) {
    file.error = placed.error;
    return file;
  }
  const PlotPlacement& place = *placed.placement;
  file.placement = place;
  PlotStyle style;
  style.mmPerPixel = place.mmPerPixel;
  style.penMm = options.penMm;
  style.penFromDrawing = options.penFromDrawing;
  style.fill = options.fill;
  style.fillWideLines = options.fillWideLines;
  PlotExtraction extraction = ExtractPlotLayers(drawing, style);
  if (!extraction.error.empty()) {
    file.error = extraction.error;
    return file;
  }
  file.drawn = std::move(extraction.layers);
  // The pen starts each layer at the paper's top-left corner.
  const PlotPoint home{-place.leftMm / place.mmPerPixel, -place.topMm / place.mmPerPixel};
  for (const PlotLayer& layer : file.drawn) {
    std::vector<PlotPath> joined =
        JoinPaths(layer.paths, options.joinToleranceMm / place.mmPerPixel);
    // OrderPaths gets a copy, because joined must stay intact for the comparison below and may
    // replace the result.
    PlotLayer sorted{layer.colour, OrderPaths(joined, home)};
    // A few long paths can already lie in a better order than the greedy one finds.
    if (TravelLength(sorted.paths, home) > TravelLength(joined, home))
      sorted.paths = std::move(joined);
    // The figures must be taken before sorted is moved from further down.
    file.stats.push_back({layer.colour, layer.paths.size(), sorted.paths.size(),
                          DrawnLength(sorted.paths) * place.mmPerPixel,
                          TravelLength(layer.paths, home) * place.mmPerPixel,
                          TravelLength(sorted.paths, home) * place.mmPerPixel});
    file.sorted.push_back(std::move(sorted));
  }
  file.svg = WritePlotSvg(file.sorted, place, metadata);
  return file;
}

std::string PlotStatsText(const PlotFile& file, const PlotOptions& options) {
  std::string out;
  PlotLayerStats all;
  const auto time = [&](const PlotLayerStats& s, double travel) {
    // Pen-down and pen-up lengths have their own speeds: 400 mm drawn at 40 mm/s plus 240 mm of
    // travel at 120 mm/s makes 12 s.
    return Duration(s.drawnMm / options.penSpeedMmPerS + travel / options.travelSpeedMmPerS);
  };
  const auto line = [&](const std::string& name, const PlotLayerStats& s) {
    out += "plot: " + name + ": " + std::to_string(s.pathsBefore) + " strokes, " +
           std::to_string(s.pathsAfter) + " after joining, pen down " + Millimetres(s.drawnMm) +
           ", pen up " + Millimetres(s.travelBeforeMm) + " unsorted, " +
           Millimetres(s.travelAfterMm) + " sorted; time " + time(s, s.travelBeforeMm) +
           " unsorted, " + time(s, s.travelAfterMm) + " sorted\n";
  };
  for (std::size_t i = 0; i < file.stats.size(); ++i) {
    const PlotLayerStats& s = file.stats[i];
    line("layer " + std::to_string(i + 1) + " " + Hex(s.colour), s);
    all.pathsBefore += s.pathsBefore;
    all.pathsAfter += s.pathsAfter;
    all.drawnMm += s.drawnMm;
    all.travelBeforeMm += s.travelBeforeMm;
    all.travelAfterMm += s.travelAfterMm;
  }
  line("all " + std::to_string(file.stats.size()) + " layers", all);
  char speeds[96];
  std::snprintf(speeds, sizeof speeds, "plot: times at %g mm/s pen down, %g mm/s pen up\n",
                options.penSpeedMmPerS, options.travelSpeedMmPerS);
  out += speeds;
  return out;
}

}  // namespace kalido
