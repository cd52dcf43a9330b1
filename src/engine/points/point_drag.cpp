#include "engine/points/point_drag.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace kalido {
namespace {

bool IsPoint(int tag) { return tag >= 1 && tag <= 4; }

// v + d; saturates instead of overflowing for points moved absurdly far.
int Shifted(int v, std::int64_t d) {
  const std::int64_t s = static_cast<std::int64_t>(v) + d;
  return static_cast<int>(std::clamp<std::int64_t>(s, std::numeric_limits<int>::min(),
                                                   std::numeric_limits<int>::max()));
}

}  // namespace

bool PointMouseDown(ControlPoints& points, PointDrag& drag, int tag, bool ctrl, int x, int y) {
  bool redraw = false;
  if (ctrl && IsPoint(tag) && tag < 3) {
    // The partner stays where it is, so this pair's radius changes.
    points.shape(tag).left = ControlPoints::kParkPlace;
    points.shape(tag).top = ControlPoints::kParkPlace;
    redraw = true;
  }
  drag.Dragging = true;
  drag.DragStartX = x;
  drag.DragStartY = y;
  return redraw;
}

bool PointMouseMove(ControlPoints& points, const PointDrag& drag, int tag, int x, int y) {
  if (!IsPoint(tag)) return false;
  PointShape& sender = points.shape(tag);
  const int oldTop = sender.top;
  const int oldLeft = sender.left;
  if (!drag.Dragging) return false;  // hovering moves nothing

  const std::int64_t dy = static_cast<std::int64_t>(y) - drag.DragStartY;
  const std::int64_t dx = static_cast<std::int64_t>(x) - drag.DragStartX;
  sender.top = Shifted(sender.top, dy);
  sender.left = Shifted(sender.left, dx);
  if (tag == 1 || tag == 2) {
    PointShape& partner = points.shape(tag + 2);
    partner.top = Shifted(partner.top, dy);
    partner.left = Shifted(partner.left, dx);
  }

  // Keeps the inner radius of Rays 2 at least 6 below the outer one. Only the
  // sender goes back: guide 1 is shown only where Point1 and Point2 are hidden, so
  // a refused step always concerns Point3 or Point4, which carry no partner.
  if (points.guide1Visible &&
      static_cast<std::int64_t>(points.PointRadius(1)) + 5 >= points.PointRadius(2)) {
    sender.top = oldTop;
    sender.left = oldLeft;
    return false;
  }
  return true;
}

void PointMouseUp(PointDrag& drag) { drag.Dragging = false; }

}  // namespace kalido
