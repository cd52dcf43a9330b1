#include "output/drawing_file_qt.h"

#include <QBuffer>
#include <QFileInfo>
#include <QPageSize>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QSaveFile>
#include <vector>

#include "engine/drawing/pixel_image.h"
#include "engine/drawing/scaled_raster.h"
#include "engine/drawing/vector_shapes.h"
#include "engine/drawing/vector_writers.h"
#include "output/png_writer_qt.h"
#include "output/tile_threads_qt.h"

namespace kalido {
namespace {

QColor ToQColor(std::int32_t colour) {
  const auto c = static_cast<std::uint32_t>(colour);
  return QColor(static_cast<int>(c & 0xff), static_cast<int>(c >> 8 & 0xff),
                static_cast<int>(c >> 16 & 0xff));
}

QPointF AtHalves(const HalfPoint& p) {
  return QPointF(static_cast<qreal>(p.x) / 2, static_cast<qreal>(p.y) / 2);
}

// One shape of the vector copy (the SVG's, vector_shapes.h) on a painter whose
// unit is one pixel.
void PaintShape(QPainter& painter, const VectorShape& shape) {
  if (shape.stroked) {
    QPen pen(ToQColor(shape.stroke));
    pen.setWidthF(shape.strokeWidth);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    painter.setPen(pen);
  } else {
    painter.setPen(Qt::NoPen);
  }
  painter.setBrush(shape.filled ? QBrush(ToQColor(shape.fill)) : QBrush(Qt::NoBrush));
  const std::vector<HalfPoint>& p = shape.points;
  switch (shape.kind) {
    case VectorShape::Kind::Ellipse:
      painter.drawEllipse(AtHalves(p[0]), static_cast<qreal>(p[1].x) / 2,
                          static_cast<qreal>(p[1].y) / 2);
      return;
    case VectorShape::Kind::Rect:
      painter.drawRect(QRectF(
          AtHalves(p[0]), QSizeF(static_cast<qreal>(p[1].x) / 2, static_cast<qreal>(p[1].y) / 2)));
      return;
    case VectorShape::Kind::Path:
    case VectorShape::Kind::Polygon:
    case VectorShape::Kind::Polyline: {
      QPainterPath path(AtHalves(p[0]));
      for (std::size_t i = 1; i < p.size(); ++i) path.lineTo(AtHalves(p[i]));
      if (shape.kind == VectorShape::Kind::Polygon) {
        path.closeSubpath();
        path.setFillRule(Qt::OddEvenFill);
      }
      painter.drawPath(path);
      return;
    }
  }
}

}  // namespace

QByteArray WritePdf(const Drawing& drawing) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  {
    QPdfWriter pdf(&buffer);
    pdf.setCreator("KALIDO");
    // One painter unit per pixel at 96 per inch: 0.75 pt, as SVG readers take a
    // pixel, so the page is the square's size in every reader and editor.
    pdf.setResolution(96);
    pdf.setPageSize(QPageSize(QSizeF(kSquareSize * 0.75, kSquareSize * 0.75), QPageSize::Point, {},
                              QPageSize::ExactMatch));
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter;
    if (!painter.begin(&pdf)) return {};
    painter.setClipRect(QRectF(0, 0, kSquareSize, kSquareSize));
    PlayVectorShapes(drawing, [&](const VectorShape& shape) { PaintShape(painter, shape); });
    painter.end();
  }
  return bytes;
}

QByteArray EncodeDrawing(const Drawing& drawing, OutputFormat format, const std::string& recipe,
                         int pngScale, const std::function<void()>& tileDone) {
  switch (format) {
    case OutputFormat::Commands:
      return QByteArray::fromStdString(WriteCommandListing(drawing));
    case OutputFormat::Svg:
      return QByteArray::fromStdString(WriteSvg(drawing, recipe));
    case OutputFormat::Emf: {
      const std::vector<std::uint8_t> emf = WriteEmf(drawing);
      return QByteArray(reinterpret_cast<const char*>(emf.data()),
                        static_cast<qsizetype>(emf.size()));
    }
    case OutputFormat::Pdf:
      return WritePdf(drawing);
    case OutputFormat::Png: {
      ScaledPixelImage image(pngScale);
      RasterizeDrawingScaled(drawing, image, [&](int count, const std::function<void(int)>& job) {
        if (!tileDone) return RunOnIdleThreads(count, job);
        RunOnIdleThreads(count, [&](int j) {
          job(j);
          tileDone();
        });
      });
      const std::vector<std::uint8_t> png = WritePng(image);
      return QByteArray(reinterpret_cast<const char*>(png.data()),
                        static_cast<qsizetype>(png.size()));
    }
    case OutputFormat::PlotSvg:
      return {};
  }
  return {};
}

QString WriteFileAtomically(const QString& path, const QByteArray& bytes) {
  const QString name = QFileInfo(path).fileName();
  if (bytes.isEmpty())
    return QString("Could not save \"%1\": the drawing could not be encoded.").arg(name);
  QSaveFile file(path);
  // Never write in place: without its temporary file the save fails instead.
  file.setDirectWriteFallback(false);
  if (!file.open(QIODevice::WriteOnly))
    return QString("Could not save \"%1\": %2").arg(name, file.errorString());
  if (file.write(bytes) != bytes.size()) {
    const QString reason = file.errorString();
    file.cancelWriting();
    return QString("Could not save \"%1\": %2").arg(name, reason);
  }
  if (!file.commit()) return QString("Could not save \"%1\": %2").arg(name, file.errorString());
  return {};
}

}  // namespace kalido
