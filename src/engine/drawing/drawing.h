#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "engine/base/colour.h"

namespace kalido {

struct Point {
  std::int32_t x = 0;
  std::int32_t y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

// The picture rectangle a reader takes as the drawing's size: the whole screen.
// One logical unit is one screen pixel; the physical size is kept in micrometres,
// exact for a screen of 96 pixels per inch (the default: 1920 x 1080 pixels are
// 508 x 285.75 mm), so that no reader's scale is off by a rounding to whole mm.
struct DrawingFrame {
  std::int32_t widthPixels = 1920;
  std::int32_t heightPixels = 1080;
  std::int32_t widthMicrometres = 508000;  // physical size as the display reports it
  std::int32_t heightMicrometres = 285750;
  friend bool operator==(const DrawingFrame&, const DrawingFrame&) = default;
};

// The physical size of `pixels` screen pixels at 96 per inch, in micrometres.
constexpr std::int32_t MicrometresAt96Dpi(std::int32_t pixels) {
  return static_cast<std::int32_t>((std::int64_t{pixels} * 25400 + 48) / 96);
}

enum class CommandKind : std::uint8_t {
  PenColor,    // a = colour
  PenWidth,    // a = width; a negative width is recorded but changes nothing
  BrushColor,  // a = colour
  MoveTo,      // a, b = x, y
  LineTo,      // a, b = x, y
  Ellipse,     // a, b, c, d = left, top, right, bottom
  Rectangle,   // a, b, c, d = left, top, right, bottom
  Polygon,     // points [first, first + count) of Drawing::points()
  Polyline,    // points [first, first + count)
};

struct Command {
  CommandKind kind;
  std::int32_t a = 0, b = 0, c = 0, d = 0;
  std::uint32_t first = 0, count = 0;
  friend bool operator==(const Command&, const Command&) = default;
};

// State of every new recording.
inline constexpr Colour kInitialPenColor = kBlack;
inline constexpr std::int32_t kInitialPenWidth = 1;
inline constexpr Colour kInitialBrushColor = kWhite;

// A recorded drawing: the commands exactly as a generator emitted them, and the
// frame. Immutable once its recording canvas is closed.
class Drawing {
 public:
  Drawing() = default;
  explicit Drawing(DrawingFrame frame) : frame_(frame) {}

  const std::vector<Command>& commands() const { return commands_; }
  const std::vector<Point>& points() const { return points_; }
  std::span<const Point> PointsOf(const Command& c) const {
    return std::span<const Point>(points_).subspan(c.first, c.count);
  }
  const DrawingFrame& frame() const { return frame_; }
  friend bool operator==(const Drawing&, const Drawing&) = default;

 private:
  friend class RecordingCanvas;
  std::vector<Command> commands_;
  std::vector<Point> points_;
  DrawingFrame frame_;
};

// Records the nine commands into a Drawing, in order, nothing merged or dropped.
class RecordingCanvas {
 public:
  explicit RecordingCanvas(DrawingFrame frame) : drawing_(frame) {}

  void SetPenColor(Colour c) { Push({CommandKind::PenColor, static_cast<std::int32_t>(c)}); }
  void SetPenWidth(std::int32_t w) { Push({CommandKind::PenWidth, w}); }
  void SetBrushColor(Colour c) { Push({CommandKind::BrushColor, static_cast<std::int32_t>(c)}); }
  void MoveTo(std::int32_t x, std::int32_t y) { Push({CommandKind::MoveTo, x, y}); }
  void LineTo(std::int32_t x, std::int32_t y) { Push({CommandKind::LineTo, x, y}); }
  void Ellipse(std::int32_t l, std::int32_t t, std::int32_t r, std::int32_t b) {
    Push({CommandKind::Ellipse, l, t, r, b});
  }
  void Rectangle(std::int32_t l, std::int32_t t, std::int32_t r, std::int32_t b) {
    Push({CommandKind::Rectangle, l, t, r, b});
  }
  void Polygon(std::span<const Point> pts) { PushPoints(CommandKind::Polygon, pts); }
  void Polyline(std::span<const Point> pts) { PushPoints(CommandKind::Polyline, pts); }

  // Ends the recording; the canvas is empty afterwards.
  Drawing Close() { return std::move(drawing_); }

 private:
  void Push(Command c) { drawing_.commands_.push_back(c); }
  void PushPoints(CommandKind kind, std::span<const Point> pts) {
    Command c{kind};
    c.first = static_cast<std::uint32_t>(drawing_.points_.size());
    c.count = static_cast<std::uint32_t>(pts.size());
    drawing_.points_.insert(drawing_.points_.end(), pts.begin(), pts.end());
    Push(c);
  }

  Drawing drawing_;
};

}  // namespace kalido
