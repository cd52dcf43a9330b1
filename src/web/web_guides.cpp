/*
 * Paints the guide lines on a white scaled image and copies just the red pixels into a transparent
 * overlay. WebGuideLines stands in front of this and skips it while its key of scale, visibility
 * and point positions stays the same.
 */
#include "web/web_guides.h"

#include <algorithm>

#include "engine/drawing/scaled_raster.h"

namespace kalido {

void GuideLinesRgba(const ControlPoints& points, int scale, std::vector<std::uint8_t>& rgba) {
  ScaledPixelImage image(scale);  // white
  const int side = image.Side();
  // The lines stay within the box of their ends (a pixel more for safety): only that
  // box is read back.
  long long left = side, top = side, right = -1, bottom = -1;
  // The box starts inside out (left = side, right = -1), so with no guide shown the copy loops
  // below run zero times. Ends at x = 100 and 150 at scale 2 widen it to 199..301.
  auto guide = [&](int from, int to) {
    const Point a = points.Position(from), b = points.Position(to);
    DrawThinLineScaled(image, a.x, a.y, b.x, b.y, kRed);
    const long long k = scale;
    left = std::min(left, std::min(a.x, b.x) * k - 1);
    top = std::min(top, std::min(a.y, b.y) * k - 1);
    right = std::max(right, std::max(a.x, b.x) * k + 1);
    bottom = std::max(bottom, std::max(a.y, b.y) * k + 1);
  };
  if (points.guide1Visible) guide(1, 3);
  if (points.guide2Visible) guide(2, 4);

  rgba.assign(static_cast<std::size_t>(side) * side * 4, 0);
  // An end at x = 0 gives left = -1, so the box is clamped to the image before it is used for
  // indexing.
  const int x0 = static_cast<int>(std::max(left, 0LL));
  const int y0 = static_cast<int>(std::max(top, 0LL));
  const int x1 = static_cast<int>(std::min(right, side - 1LL));
  const int y1 = static_cast<int>(std::min(bottom, side - 1LL));
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x)
      if (image.ColourAt(x, y) == kRed) {
        const std::size_t i = (static_cast<std::size_t>(y) * side + x) * 4;
        rgba[i] = 255;
        rgba[i + 3] = 255;
      }
}

bool WebGuideLines::Update(const ControlPoints& points, int scale) {
  std::array<int, 11> key{scale, points.guide1Visible ? 1 : 0, points.guide2Visible ? 1 : 0};
  for (int n = 1; n <= 4; ++n) {
    const Point p = points.Position(n);
    // Point 1 fills entries 3 and 4, point 4 entries 9 and 10.
    key[static_cast<std::size_t>(2 * n + 1)] = p.x;
    key[static_cast<std::size_t>(2 * n + 2)] = p.y;
  }
  if (key == key_) return false;
  key_ = key;
  GuideLinesRgba(points, scale, rgba_);
  return true;
}

}  // namespace kalido
