#include "engine/drawing/raster.h"

#include "engine/base/vector_state.h"
#include "engine/drawing/raster_painter.h"

namespace kalido {
namespace {

template <class Count>
Count Play(const Drawing& drawing, PixelImage& image, Count count = {}) {
  ClearUpperVectorState();  // see base/vector_state.h: a window process leaves it dirty
  BasicRasterPainter<Count> painter(image, count);
  std::uint32_t pen = ToPixel(kInitialPenColor);
  std::uint32_t brush = ToPixel(kInitialBrushColor);
  std::int32_t width = kInitialPenWidth;
  std::int64_t x = 0, y = 0;  // current position
  for (const Command& c : drawing.commands()) {
    switch (c.kind) {
      case CommandKind::PenColor:
        pen = ToPixel(static_cast<Colour>(c.a));
        break;
      case CommandKind::PenWidth:
        if (c.a >= 0) width = c.a;
        break;
      case CommandKind::BrushColor:
        brush = ToPixel(static_cast<Colour>(c.a));
        break;
      case CommandKind::MoveTo:
        x = c.a;
        y = c.b;
        break;
      case CommandKind::LineTo:
        painter.PenSegment(x, y, c.a, c.b, width, pen);
        x = c.a;
        y = c.b;
        break;
      case CommandKind::Ellipse:
        painter.Ellipse(c.a, c.b, c.c, c.d, width, pen, brush);
        break;
      case CommandKind::Rectangle:
        painter.Rectangle(c.a, c.b, c.c, c.d, width, pen, brush);
        break;
      case CommandKind::Polygon:
        painter.Polygon(drawing.PointsOf(c), width, pen, brush);
        break;
      case CommandKind::Polyline:
        painter.Polyline(drawing.PointsOf(c), width, pen);
        break;
    }
  }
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
  count.log = &log;
  Play(drawing, image, count);
  std::vector<PixelRun> runs;
  runs.reserve(log.size());
  for (const LoggedStore& store : log) {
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
