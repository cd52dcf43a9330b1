/*
 * Pointer events are turned into offsets from a point's corner and passed to the shared mouse
 * rules, which edit the stored drawing in place, so a recipe written afterwards carries the moved
 * points.
 */
#include "web/web_points.h"

#include <cstdint>

#include "web/web_recipe.h"

namespace kalido {
namespace {

// x relative to a point's top-left corner, as the window's handlers get it.
int Relative(int window, int corner) {
  // Widened before subtracting: window -2147483648 with corner 1 would overflow an int, and here
  // gives INT32_MIN instead.
  const std::int64_t d = static_cast<std::int64_t>(window) - corner;
  return d < INT32_MIN ? INT32_MIN : d > INT32_MAX ? INT32_MAX : static_cast<int>(d);
}

}  // namespace

bool WebPointDrag::Receives(int tag) const {
  return shown_ && tag >= 1 && tag <= 4 && shown_->snapshot.points.shape(tag).visible;
}

bool WebPointDrag::Down(int tag, bool ctrl, int x, int y) {
  if (!Receives(tag)) return false;
  ControlPoints& points = shown_->snapshot.points;
  const PointShape& shape = points.shape(tag);
  return PointMouseDown(points, drag_, tag, ctrl, Relative(x, shape.left), Relative(y, shape.top));
}

bool WebPointDrag::Move(int tag, int x, int y) {
  if (!Receives(tag)) return false;
  ControlPoints& points = shown_->snapshot.points;
  const PointShape& shape = points.shape(tag);
  return PointMouseMove(points, drag_, tag, Relative(x, shape.left), Relative(y, shape.top));
}

std::string WebPointDrag::Recipe() const { return shown_ ? CanonicalRecipe(*shown_) : ""; }

}  // namespace kalido
