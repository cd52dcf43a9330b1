/*
 * Joins random points inside the 440 x 440 square into one black polyline, with the point count
 * read from a control.
 */
#include "engine/generators/rnd_path.h"

#include <vector>

namespace kalido {

RndPathSettings ReadRndPathSettings(const ControlReader& c) { return {c.Position("Line1_1")}; }

Drawing DrawRndPath(const RndPathSettings& settings, GeneratorContext& ctx) {
  RecordingCanvas canvas = ctx.BeginDrawing();
  canvas.SetPenColor(kBlack);
  std::vector<Point> points;
  // A negative count would become a huge size_t, so nothing is reserved for it.
  points.reserve(settings.count > 0 ? static_cast<std::size_t>(settings.count) : 0);
  for (int i = 0; i < settings.count; ++i) {
    const std::int32_t v = ctx.random.RandomBelow(440);
    const std::int32_t u = ctx.random.RandomBelow(440);
    points.push_back({u, v});
  }
  canvas.Polyline(points);
  return canvas.Close();
}

}  // namespace kalido
