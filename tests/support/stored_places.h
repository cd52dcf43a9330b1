#pragma once
#include <span>
#include <string_view>

namespace kalido {

// The stored place of a control whose place is part of the window's layout: left,
// top, width and height in its parent's coordinates (a page, a group box or the
// window), 0 x 0 where only the corner is stored. The widgets are built at these
// places; the window tests hold every widget to them.
struct StoredPlace {
  std::string_view name;
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
};

std::span<const StoredPlace> StoredPlaces();
const StoredPlace* FindStoredPlace(std::string_view name);

}  // namespace kalido
