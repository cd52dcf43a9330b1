/*
 * Holds the pattern's pixels together with the QImage that views show. Drawing and guide lines
 * write to the pixels; at scale 1 the image wraps that same memory, while at larger scales it is a
 * separate buffer that stays stale until Publish() runs.
 */
#include "ui/widgets/square_display.h"

#include <algorithm>
#include <cmath>

#include "output/tile_threads_qt.h"

namespace kalido {
namespace {

// `line` decides what becomes of a segment: painted into either kind of picture, or collected in a
// list.
template <class Pixels, class Line>
void DrawGuideLines(const ControlPoints& points, Pixels& pixels, Line line) {
  auto guide = [&](int from, int to) {
    const Point a = points.Position(from), b = points.Position(to);
    line(pixels, a.x, a.y, b.x, b.y, kRed);
  };
  if (points.guide1Visible) guide(1, 3);
  if (points.guide2Visible) guide(2, 4);
}

}  // namespace

void DrawGuides(const ControlPoints& points, ScaledPixelImage& pixels) {
  DrawGuideLines(points, pixels, &DrawThinLineScaled);
}

void DrawGuides(const ControlPoints& points, PixelImage& pixels) {
  DrawGuideLines(points, pixels, &DrawThinLine);
}

QList<QLine> GuideLines(const ControlPoints& points) {
  QList<QLine> lines;
  DrawGuideLines(points, lines, [](QList<QLine>& to, int x0, int y0, int x1, int y1, Colour) {
    to.append(QLine(x0, y0, x1, y1));
  });
  return lines;
}

void SquareDisplay::DrawGuides(const ControlPoints& points) {
  // The qualifier is needed because the member function hides the free functions of the same name.
  if (!guidesOverlaid_) kalido::DrawGuides(points, pixels_);
}

bool SquareDisplay::GuidesOverlaidAt(qreal ratio) {
  // A ratio of 1.5 gives scale 2 and lies 0.5 from a whole number, so guides are overlaid; at 2
  // they are drawn into the pixels.
  return ScaleFor(ratio) > 1 && std::abs(ratio - std::round(ratio)) > 1e-6;
}

int SquareDisplay::ScaleFor(qreal ratio) {
  // A ratio a rounding error above a whole number is that number.
  const int k = static_cast<int>(std::ceil(ratio - 1e-6));
  return std::clamp(k, ScaledPixelImage::kMinScale, ScaledPixelImage::kMaxScale);
}

SquareDisplay::SquareDisplay(int scale) { SetScale(scale); }

void SquareDisplay::SetScale(int scale) {
  pixels_ = ScaledPixelImage(scale);
  if (pixels_.scale() == 1) {
    // The image borrows the tile's memory, so it must be rebuilt whenever pixels_ is replaced.
    PixelImage& square = pixels_.tile(0, 0);
    image_ = QImage(reinterpret_cast<const uchar*>(square.data()), PixelImage::kWidth,
                    PixelImage::kHeight, PixelImage::kWidth * 4, QImage::Format_RGB32);
  } else {
    image_ = QImage(pixels_.Side(), pixels_.Side(), QImage::Format_RGB32);
    image_.setDevicePixelRatio(pixels_.scale());
    Publish();
  }
}

void SquareDisplay::Draw(const Drawing& drawing) {
  RasterizeDrawingScaled(drawing, pixels_, &RunOnIdleThreads);
}

void SquareDisplay::Publish() {
  if (pixels_.scale() == 1) return;  // the image is the pixels themselves
  // The stride is passed in pixels, 4 bytes each.
  pixels_.CopyTo(reinterpret_cast<std::uint32_t*>(image_.bits()), image_.bytesPerLine() / 4);
}

}  // namespace kalido
