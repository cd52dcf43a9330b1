#pragma once

namespace kalido {

// Where a picture for the colour map or the mask comes from.
enum class PictureSource { File, Clipboard };

// What a page's handlers may ask of the main window.
class PageHost {
 public:
  virtual ~PageHost() = default;
  // Runs the active generator page and paints the guide lines over its picture.
  virtual void RedrawPattern() = 0;
  // The main window is shown (some handlers draw only then).
  virtual bool FormVisible() const = 0;

  // The attribute pages' requests; a host without pictures ignores them.
  // Loads the colour map (file: through the open dialog) and redraws; a cancelled
  // dialog or an empty clipboard changes nothing, a failed load shows its message.
  virtual void LoadColorMap(PictureSource) {}
  // Loads the mask the same way, then measures it and redraws.
  virtual void LoadMask(PictureSource) {}
  // MeasureMask with the "Invert mask" check mark, and moves the frame Shape1.
  virtual void MeasureMaskAndFrame() {}
};

}  // namespace kalido
