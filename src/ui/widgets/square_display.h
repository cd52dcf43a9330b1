#pragma once
#include <QImage>
#include <QLine>
#include <QList>

#include "engine/drawing/drawing.h"
#include "engine/drawing/raster.h"
#include "engine/drawing/scaled_raster.h"
#include "engine/points/control_points.h"

namespace kalido {

// The pixels of the pattern view (Image1) at the screen's density: k x 440 device
// pixels a side, k the device pixel ratio rounded up to a whole number, drawn by the
// scaled display rule (scaled_raster.h), so lines and guide lines stay one device
// pixel sharp. At k = 1 these are exactly the 440 x 440 pixels of the plain display.
class SquareDisplay {
 public:
  // The whole number of device pixels per pixel to draw at for `ratio`: 1 up to
  // ratio 1, else the next whole number (Qt scales a fractional screen down).
  static int ScaleFor(qreal ratio);

  explicit SquareDisplay(int scale = 1);
  SquareDisplay(const SquareDisplay&) = delete;
  SquareDisplay& operator=(const SquareDisplay&) = delete;

  int scale() const { return pixels_.scale(); }
  // Starts again at `scale`, all white.
  void SetScale(int scale);
  void Clear() { pixels_.Fill(kWhite); }
  // Draws the drawing over the picture; at k > 1 its tiles are painted at once on
  // the processor's cores.
  void Draw(const Drawing& drawing);
  // Whether the guide lines are left out of the pixels, for the view to paint over
  // the square at the screen's own density (SquareView::setGuideLines): on a
  // screen of fractional density, which shows the square scaled down, a line one
  // device pixel wide in it would come out pale and thinner than a pixel.
  static bool GuidesOverlaidAt(qreal ratio);
  bool guidesOverlaid() const { return guidesOverlaid_; }
  void SetGuidesOverlaid(bool overlaid) { guidesOverlaid_ = overlaid; }
  // The guide lines of `points` (see DrawGuides below), unless they are overlaid.
  void DrawGuides(const ControlPoints& points);
  const ScaledPixelImage& pixels() const { return pixels_; }
  // The picture to show, its device pixel ratio set to the scale. At k = 1 it
  // shares the pixels; otherwise Publish() copies them in after drawing. Views
  // show it by reference (SquareView::showImage), so it is never detached.
  const QImage& image() const { return image_; }
  void Publish();

 private:
  ScaledPixelImage pixels_;
  QImage image_;
  bool guidesOverlaid_ = false;
};

// The guide lines RedrawPattern paints over each picture, red and one device pixel
// wide: Point1 to Point3 and Point2 to Point4, each while its guide is shown.
void DrawGuides(const ControlPoints& points, ScaledPixelImage& pixels);
// The guide lines as segments between drawing coordinates, for the view to paint.
QList<QLine> GuideLines(const ControlPoints& points);
// The same on a plain 440 x 440 picture.
void DrawGuides(const ControlPoints& points, PixelImage& pixels);

}  // namespace kalido
