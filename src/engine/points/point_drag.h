#pragma once
#include "engine/points/control_points.h"

namespace kalido {

// One drag state for all four points, as of program start.
struct PointDrag {
  bool Dragging = false;
  int DragStartX = 0;  // where the button went down, relative to the pressed
  int DragStartY = 0;  // point's top-left corner
};

// The mouse rules of the control points. `tag` is the number (1..4) of the point
// that receives the event; x, y are relative to its top-left corner. Each returns
// whether the pattern must be redrawn. Which button went down or up never matters.

// Ctrl-click on Point1 or Point2 parks it (redraw); then a drag begins in any case.
bool PointMouseDown(ControlPoints& points, PointDrag& drag, int tag, bool ctrl, int x, int y);

// During a drag, moves the point (Top first, then Left) so that the spot where it was
// grabbed stays under the pointer; Point1 carries Point3 and Point2 carries Point4,
// shown or hidden. While guide 1 is shown, a step after which PointRadius(1) + 5 >=
// PointRadius(2) is refused: the point goes back to where it was, no redraw. Every
// accepted step redraws, even one that does not move the point.
bool PointMouseMove(ControlPoints& points, const PointDrag& drag, int tag, int x, int y);

// Ends the drag (never redraws).
void PointMouseUp(PointDrag& drag);

}  // namespace kalido
