/*
 * Plays a recorded drawing through a painter whose counter type is a template parameter, so
 * painting, counting and logging share one walk over the commands. Counting and logging run it on
 * a scratch image of their own. The log turns store addresses into offsets from that image, which
 * lets the replay repeat the writes on another image.
 */
#include "engine/drawing/raster.h"

#include "engine/base/vector_state.h"
#include "engine/drawing/drawing_walk.h"
#include "engine/drawing/raster_painter.h"

namespace kalido {
namespace {

template <class Count>
Count Play(const Drawing& drawing, PixelImage& image, Count count = {}) {
  ClearUpperVectorState();  // see base/vector_state.h: a window process leaves it dirty
  BasicRasterPainter<Count> painter(image, count);
  // The pens in the image's pixel order, changed only when a command changes them.
  std::uint32_t pen = ToPixel(kInitialPenColor);
  std::uint32_t brush = ToPixel(kInitialBrushColor);
  // The pen and brush cases rely on s already holding the new colour, while LineTo relies on s.at
  // still being the line's start.
  WalkDrawing(drawing, [&](const Command& c, const DrawState& s) {
    switch (c.kind) {
      case CommandKind::PenColor:
        pen = ToPixel(s.pen);
        break;
      case CommandKind::BrushColor:
        brush = ToPixel(s.brush);
        break;
      case CommandKind::PenWidth:
      case CommandKind::MoveTo:
        break;
      case CommandKind::LineTo:
        painter.PenSegment(s.at.x, s.at.y, c.a, c.b, s.width, pen);
        break;
      case CommandKind::Ellipse:
        painter.Ellipse(c.a, c.b, c.c, c.d, s.width, pen, brush);
        break;
      case CommandKind::Rectangle:
        painter.Rectangle(c.a, c.b, c.c, c.d, s.width, pen, brush);
        break;
      case CommandKind::Polygon:
        painter.Polygon(drawing.PointsOf(c), s.width, pen, brush);
        break;
      case CommandKind::Polyline:
        painter.Polyline(drawing.PointsOf(c), s.width, pen);
        break;
    }
  });
  return painter.count();
}

}  // namespace

void RasterizeDrawing(const Drawing& drawing, PixelImage& image) {
  Play<NoStoreCount>(drawing, image);
}

PixelStores CountPixelStores(const Drawing& drawing) {
  PixelImage image;
  const StoreCount count = Play<StoreCount>(drawing, image);
  return {count.stores, count.runs};
}

std::vector<PixelRun> LogPixelStores(const Drawing& drawing) {
  PixelImage image;
  std::vector<LoggedStore> log;
  StoreCount count;
  // The counter goes into Play by value, but its pointer still leads to this log, so the returned
  // counter can be dropped.
  count.log = &log;
  Play(drawing, image, count);
  std::vector<PixelRun> runs;
  runs.reserve(log.size());
  for (const LoggedStore& store : log) {
    // Store addresses point into this function's image, so the subtraction must happen while it
    // lives: pixel (5, 2) becomes 2 * 440 + 5 = 885.
    runs.push_back({static_cast<std::int32_t>(store.at - image.data()),
                    static_cast<std::int32_t>(store.count), store.pixel});
  }
  return runs;
}

void ReplayPixelStores(std::span<const PixelRun> runs, PixelImage& image) {
  RasterPainter painter(image);
  std::uint32_t* const pixels = image.data();
  for (const PixelRun& run : runs) {
    if (run.count == 1) {  // as a walked line writes its pixels
      // No bounds check here: offsets must lie inside the 440 x 440 image.
      pixels[run.offset] = run.pixel;
    } else {
      painter.Run(run.offset, run.count, run.pixel);
    }
  }
}

void DrawThinLine(PixelImage& image, int x0, int y0, int x1, int y1, Colour colour) {
  RasterPainter(image).ThinLine(x0, y0, x1, y1, ToPixel(colour));
}

}  // namespace kalido
