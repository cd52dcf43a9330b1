/*
 * Draws a random walk as one polyline scaled to a 440-pixel square. The slider settings fix the
 * turn and length limits; a first pass builds the walk in whole pixels and tracks its bounding
 * box, and a second scales and shifts the points in place. Draw order and rounding both shape the
 * result.
 */
#include "engine/generators/crv_line.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/base/real.h"

namespace kalido {

CrvLineSettings ReadCrvLineSettings(const ControlReader& c) {
  CrvLineSettings s;
  s.steps = c.Position("Line3_1");
  s.maxLength = c.Position("Line3_2");
  s.spread = c.Position("Line3_3");
  s.maxAngle = c.Position("Line3_4");
  return s;
}

// Halves round to even: L = 5, S = 50 gives 2.5 and so 2.
std::int32_t CrvLineFixedStep(int maxLength, int spread) {
  return Round((1 - static_cast<Real>(spread) / 100) * maxLength);
}

Drawing DrawCrvLine(const CrvLineSettings& settings, GeneratorContext& ctx) {
  std::vector<Point> walk{{220, 220}};
  // Without the clamp a negative count would become a huge size.
  walk.reserve(static_cast<std::size_t>(std::max(settings.steps, 0)) + 1);
  std::int32_t minX = 220, maxX = 220, minY = 220, maxY = 220;
  double heading = 0;
  RecordingCanvas canvas = ctx.BeginDrawing();

  const int a = settings.maxAngle;
  const std::int32_t lengthBound =
      Round(static_cast<Real>(settings.maxLength * settings.spread) / 100);
  const std::int32_t fixedStep = CrvLineFixedStep(settings.maxLength, settings.spread);
  for (int i = 0; i < settings.steps; ++i) {
    // For A = 15 the draw is 0..29, a turn of -15..14 degrees. With A = 0 the draw still advances
    // the seed.
    const std::int32_t e = ctx.random.RandomBelow(2 * a);
    heading = static_cast<double>(heading + ((e - a) * kPi) / 180);
    const std::int32_t step = ctx.random.RandomBelow(lengthBound) + fixedStep;
    const std::int32_t dx = Round(step * Cos(static_cast<Real>(heading)));
    const std::int32_t dy = Round(step * Sin(static_cast<Real>(heading)));
    const Point p{walk.back().x + dx, walk.back().y + dy};
    walk.push_back(p);
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }

  const std::int32_t d = std::max(maxX - minX, maxY - minY);
  // D = 0 only when no step moved; a scale of 1 then takes every point to (0, 0).
  const double s = d > 0 ? static_cast<double>(static_cast<Real>(440) / d) : 1.0;
  // Rounded before subtracting, so the smallest coordinate lands exactly on 0.
  const std::int32_t ox = Round(minX * static_cast<Real>(s));
  const std::int32_t oy = Round(minY * static_cast<Real>(s));
  for (Point& p : walk) {
    p.x = Round(p.x * static_cast<Real>(s) - ox);
    p.y = Round(p.y * static_cast<Real>(s) - oy);
  }
  canvas.Polyline(walk);
  return canvas.Close();
}

}  // namespace kalido
