#pragma once
#include <optional>
#include <string>

#include "engine/points/point_drag.h"
#include "engine/session/recipe_reader.h"

namespace kalido {

// Where the drawing square lies in the window's client area: its pixel (x, y) is
// window point (16 + x, 16 + y). The page hands pointer positions over in window
// points, as the window's mouse handlers see them.
inline constexpr int kSquareOrigin = 16;

// The control points of the drawing the page shows, dragged by the window's mouse
// rules (engine/points/point_drag.h): one drag state for all four points, the
// partner that follows, the radius limit while guide 1 is shown, the Ctrl-click
// that parks Point1 or Point2.
class WebPointDrag {
 public:
  // The drawing the page now shows; its points are the ones the next event moves.
  // The drag in progress, if any, goes on.
  void Show(RecipeContents contents) { shown_ = std::move(contents); }

  // A press on point `tag` (1..4) at window point (x, y); a hidden point takes no
  // press. True when the press changed the drawing (a Ctrl-click parked a centre
  // point): Recipe() is then the one to draw.
  bool Down(int tag, bool ctrl, int x, int y);
  // The pointer of the drag on point `tag` now at window point (x, y). True when
  // the step was accepted: Recipe() is then the one to draw.
  bool Move(int tag, int x, int y);
  // The end of the drag.
  void Up() { PointMouseUp(drag_); }
  bool Dragging() const { return drag_.Dragging; }

  // The recipe of the drawing with its points as they now stand; empty before the
  // first Show.
  std::string Recipe() const;
  // Its points; null before the first Show.
  const ControlPoints* Points() const { return shown_ ? &shown_->snapshot.points : nullptr; }

 private:
  bool Receives(int tag) const;

  std::optional<RecipeContents> shown_;
  PointDrag drag_;
};

}  // namespace kalido
