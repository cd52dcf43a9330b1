#include "web/web_guides.h"

#include "engine/drawing/scaled_raster.h"

namespace kalido {

void GuideLinesRgba(const ControlPoints& points, int scale, std::vector<std::uint8_t>& rgba) {
  ScaledPixelImage image(scale);  // white
  auto guide = [&](int from, int to) {
    const Point a = points.Position(from), b = points.Position(to);
    DrawThinLineScaled(image, a.x, a.y, b.x, b.y, kRed);
  };
  if (points.guide1Visible) guide(1, 3);
  if (points.guide2Visible) guide(2, 4);

  const int side = image.Side();
  rgba.assign(static_cast<std::size_t>(side) * side * 4, 0);
  std::size_t i = 0;
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x, i += 4)
      if (image.ColourAt(x, y) == kRed) {
        rgba[i] = 255;
        rgba[i + 3] = 255;
      }
}

}  // namespace kalido
