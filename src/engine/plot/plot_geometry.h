#pragma once
#include <vector>

#include "engine/plot/plot_paths.h"

namespace kalido {

// Geometry helpers of the plot file, in the square's units (pixels).

// The parts of `path` inside the square [0, 440] x [0, 440], each an open path, or
// the path itself when it lies wholly inside. A dot outside gives nothing.
std::vector<PlotPath> ClipToSquare(PlotPath path);

// A closed polygon of the ellipse with centre (cx, cy) and radii rx, ry (> 0),
// starting at angle 0, whose chords stay within 0.05 pixel of the curve; the last
// point repeats the first.
std::vector<PlotPoint> EllipsePoints(double cx, double cy, double rx, double ry);

// The offsets across a stroke `wideMm` wide at which strokes of `penMm` cover it
// edge to edge: evenly spaced from -(wide - pen) / 2 to +(wide - pen) / 2, no
// more than a pen width apart.
std::vector<double> StrokeOffsets(double wideMm, double penMm);

// `points` moved sideways by `offset` along each segment's normal (-dy, dx) / length,
// with mitred corners, bevelled where a corner turns by more than
// 120 degrees. `closed`: the last point repeats the first, and stays so.
std::vector<PlotPoint> OffsetPath(const std::vector<PlotPoint>& points, bool closed, double offset);

// Horizontal lines at y = (k + 1/2) spacing inside the closed polygon `outline`
// (even-odd, its last point repeating the first), clipped to it exactly; every
// other row runs right to left.
std::vector<PlotPath> HatchPolygon(const std::vector<PlotPoint>& outline, double spacing);

}  // namespace kalido
