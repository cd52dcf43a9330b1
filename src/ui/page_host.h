#pragma once

namespace kalido {

// What a page's handlers may ask of the main window.
class PageHost {
 public:
  virtual ~PageHost() = default;
  // Runs the active generator page and paints the guide lines over its picture.
  virtual void RedrawPattern() = 0;
  // The main window is shown (some handlers draw only then).
  virtual bool FormVisible() const = 0;
};

}  // namespace kalido
