/*
 * Computes the shapes a plot needs in pixel units: paths cut at the square's edges, ellipses as
 * polygons, parallel offsets that cover a wide stroke, and hatch lines for an area. The functions
 * share no state and return new point lists. StrokeOffsets and OffsetPath complement each other,
 * one giving sideways distances and the other moving a path by such a distance, provided both use
 * the same unit. Closed shapes repeat their first point exactly at the end, and OffsetPath and
 * HatchPolygon rely on that.
 */
#include "engine/plot/plot_geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/drawing/pixel_image.h"

namespace kalido {
namespace {

bool Inside(const PlotPoint& p) {
  return p.x >= 0 && p.y >= 0 && p.x <= kSquareSize && p.y <= kSquareSize;
}

// Liang-Barsky: the part t0..t1 of segment a-b inside the square; false if none.
bool ClipSegment(const PlotPoint& a, const PlotPoint& b, double& t0, double& t1) {
  t0 = 0;
  t1 = 1;
  const double dx = b.x - a.x, dy = b.y - a.y;
  // For left, right, top and bottom, p is the movement towards the edge and q the distance to it
  // from a. Going from x = -110 to 330 at a fixed y inside, the left edge gives -110 / -440 = 0.25
  // for t0, and the right one 550 / 440 = 1.25, which leaves t1 at 1.
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {a.x, kSquareSize - a.x, a.y, kSquareSize - a.y};
  for (int i = 0; i < 4; ++i) {
    // A segment parallel to this edge never crosses it, so it is either wholly outside or not
    // limited by it; dividing would also fail here.
    if (p[i] == 0) {
      if (q[i] < 0) return false;
      continue;
    }
    const double r = q[i] / p[i];
    if (p[i] < 0)
      t0 = std::max(t0, r);
    else
      t1 = std::min(t1, r);
    if (t0 > t1) return false;
  }
  return true;
}

// The largest distance, in pixels, between an ellipse and the chords that stand for it.
constexpr double kEllipseChordError = 0.05;

// The point at t along a-b; a cut point lands exactly on the square's edge it was
// cut at, not a rounding step inside or outside it.
PlotPoint Lerp(const PlotPoint& a, const PlotPoint& b, double t) {
  // Uncut ends are returned bit for bit, so that ClipToSquare can recognise by exact comparison
  // that one segment continues the last.
  if (t == 0) return a;
  if (t == 1) return b;
  const auto snap = [](double v) {
    for (const double edge : {0.0, static_cast<double>(kSquareSize)})
      if (std::abs(v - edge) < 1e-9) return edge;
    return v;
  };
  return {snap(a.x + (b.x - a.x) * t), snap(a.y + (b.y - a.y) * t)};
}

}  // namespace

std::vector<PlotPath> ClipToSquare(PlotPath path) {
  // A path wholly inside keeps its closed flag; pieces of a cut path are marked open, even when
  // the original was closed.
  if (std::all_of(path.points.begin(), path.points.end(), Inside)) return {std::move(path)};
  std::vector<PlotPath> pieces;
  PlotPath piece{{}, path.penMm, false};
  const auto flush = [&] {
    if (piece.points.size() >= 2) pieces.push_back(piece);
    piece.points.clear();
  };
  for (std::size_t i = 0; i + 1 < path.points.size(); ++i) {
    const PlotPoint& a = path.points[i];
    const PlotPoint& b = path.points[i + 1];
    double t0 = 0, t1 = 1;
    if (!ClipSegment(a, b, t0, t1)) {
      flush();
      continue;
    }
    const PlotPoint from = Lerp(a, b, t0), to = Lerp(a, b, t1);
    if (piece.points.empty() || piece.points.back() != from) {
      flush();
      piece.points.push_back(from);
    }
    piece.points.push_back(to);
    // The path left the square within this segment, so the piece ends here and a later re-entry
    // starts a new one.
    if (t1 < 1) flush();
  }
  flush();
  return pieces;
}

std::vector<PlotPoint> EllipsePoints(double cx, double cy, double rx, double ry) {
  // A chord of an n-gon strays from a circle by about r * pi^2 / (2 * n^2), which solved for n
  // gives the root below. Radius 100 needs 99.3 sides, rounded up per quarter to 25, so 100 in
  // all. Whole quarters put vertices at the four extremes.
  const double r = std::max(rx, ry);
  const int quarter = std::max(
      2,
      static_cast<int>(std::ceil(std::numbers::pi * std::sqrt(r / (2 * kEllipseChordError)) / 4)));
  const int n = 4 * quarter;
  std::vector<PlotPoint> points;
  points.reserve(n + 1);
  for (int k = 0; k < n; ++k) {
    const double angle = 2 * std::numbers::pi * k / n;
    points.push_back({cx + rx * std::cos(angle), cy + ry * std::sin(angle)});
  }
  // Copied instead of computed at a full turn, where rounding in sin and cos would keep the ends
  // from being exactly equal.
  points.push_back(points.front());
  return points;
}

std::vector<double> StrokeOffsets(double wideMm, double penMm) {
  const double span = wideMm - penMm;
  if (span <= 0) return {0.0};
  // The small subtraction stops a quotient that rounds just above a whole number from adding a
  // gap. A 1.0 mm stroke with a 0.3 mm pen has span 0.7, so 3 gaps and offsets -0.35, -0.117,
  // 0.117 and 0.35.
  const int gaps = static_cast<int>(std::ceil(span / penMm - 1e-9));
  std::vector<double> offsets;
  for (int i = 0; i <= gaps; ++i) offsets.push_back(-span / 2 + span * i / gaps);
  return offsets;
}

std::vector<PlotPoint> OffsetPath(const std::vector<PlotPoint>& points, bool closed,
                                  double offset) {
  const std::size_t n = points.size();
  if (n < 2 || offset == 0) return points;
  // Unit normals (left of travel) of each segment i: points[i] -> points[i + 1].
  std::vector<PlotPoint> normals(n - 1);
  // Neighbouring points must differ, since each normal is divided by its segment's length.
  for (std::size_t i = 0; i + 1 < n; ++i) {
    const double dx = points[i + 1].x - points[i].x, dy = points[i + 1].y - points[i].y;
    const double length = std::hypot(dx, dy);
    normals[i] = {-dy / length, dx / length};
  }
  std::vector<PlotPoint> out;
  const auto corner = [&](const PlotPoint& p, const PlotPoint& n0, const PlotPoint& n1) {
    // This is 1 plus the cosine of the turn. At a right angle it is 1 and the corner moves by
    // offset times (n0 + n1). Above 0.5 the mitre stays shorter than twice the offset; sharper
    // turns get two points instead of a long spike.
    const double denominator = 1 + n0.x * n1.x + n0.y * n1.y;
    if (denominator > 0.5) {
      out.push_back(
          {p.x + offset * (n0.x + n1.x) / denominator, p.y + offset * (n0.y + n1.y) / denominator});
    } else {
      out.push_back({p.x + offset * n0.x, p.y + offset * n0.y});
      out.push_back({p.x + offset * n1.x, p.y + offset * n1.y});
    }
  };
  if (closed) {
    // The start of a closed path is a corner between its last and first segments; its first output
    // point lies on the last segment's side, so repeating it closes the outline correctly.
    corner(points[0], normals[n - 2], normals[0]);
  } else {
    out.push_back({points[0].x + offset * normals[0].x, points[0].y + offset * normals[0].y});
  }
  for (std::size_t i = 1; i + 1 < n; ++i) corner(points[i], normals[i - 1], normals[i]);
  if (closed) {
    out.push_back(out.front());
  } else {
    out.push_back(
        {points[n - 1].x + offset * normals[n - 2].x, points[n - 1].y + offset * normals[n - 2].y});
  }
  return out;
}

std::vector<PlotPath> HatchPolygon(const std::vector<PlotPoint>& outline, double spacing) {
  std::vector<PlotPath> lines;
  if (outline.size() < 3 || !(spacing > 0)) return lines;
  double top = outline[0].y, bottom = outline[0].y;
  for (const PlotPoint& p : outline) {
    top = std::min(top, p.y);
    bottom = std::max(bottom, p.y);
  }
  std::vector<double> crossings;
  bool leftToRight = true;
  // Starts at the first row not above the top: top 2, bottom 7 and spacing 2 give k = 1 and rows
  // at 3, 5 and 7. Rows depend on spacing alone, so neighbouring shapes hatch in line.
  for (double k = std::ceil(top / spacing - 0.5); (k + 0.5) * spacing <= bottom; k += 1) {
    const double y = (k + 0.5) * spacing;
    crossings.clear();
    // An edge counts for the rows from its upper end up to, not including, its
    // lower one, so a vertex on the row is crossed once.
    for (std::size_t i = 0; i + 1 < outline.size(); ++i) {
      const PlotPoint& a = outline[i];
      const PlotPoint& b = outline[i + 1];
      if ((a.y <= y) == (b.y <= y)) continue;
      crossings.push_back(a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y));
    }
    // A closed outline is crossed an even number of times, so the sorted crossings pair up as
    // entering and leaving.
    std::sort(crossings.begin(), crossings.end());
    std::vector<PlotPath> row;
    for (std::size_t i = 0; i + 1 < crossings.size(); i += 2) {
      if (!(crossings[i] < crossings[i + 1])) continue;
      // An edge drawn there and back (a hole's bridge) splits nothing.
      if (!row.empty() && row.back().points.back().x == crossings[i])
        row.back().points.back().x = crossings[i + 1];
      else
        row.push_back({{{crossings[i], y}, {crossings[i + 1], y}}, 0, false});
    }
    // Both the order of the lines and their direction turn round, so the pen starts this row on
    // the side where the last one ended.
    if (!leftToRight) {
      std::reverse(row.begin(), row.end());
      for (PlotPath& line : row) std::reverse(line.points.begin(), line.points.end());
    }
    leftToRight = !leftToRight;
    for (PlotPath& line : row) lines.push_back(std::move(line));
  }
  return lines;
}

}  // namespace kalido
