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

// Plays the commands on a painter with the recording canvas's state rules.
class PainterPlayer {
 public:
  explicit PainterPlayer(QPainter& painter) : p_(painter) { Apply(); }

  void Play(const Drawing& drawing) {
    for (const Command& c : drawing.commands()) {
      switch (c.kind) {
        case CommandKind::PenColor:
          pen_ = c.a;
          Apply();
          break;
        case CommandKind::PenWidth:
          if (c.a >= 0) width_ = c.a;
          Apply();
          break;
        case CommandKind::BrushColor:
          brush_ = c.a;
          Apply();
          break;
        case CommandKind::MoveTo:
          at_ = QPointF(c.a, c.b);
          break;
        case CommandKind::LineTo: {
          const QPointF to(c.a, c.b);
          p_.drawLine(at_, to);
          at_ = to;
          break;
        }
        case CommandKind::Ellipse:
          p_.drawEllipse(QRectF(QPointF(c.a, c.b), QPointF(c.c, c.d)));
          break;
        case CommandKind::Rectangle:
          p_.drawRect(QRectF(QPointF(c.a, c.b), QPointF(c.c, c.d)));
          break;
        case CommandKind::Polygon:
        case CommandKind::Polyline: {
          std::vector<QPointF> pts;
          for (const Point& pt : drawing.PointsOf(c)) pts.emplace_back(pt.x, pt.y);
          if (c.kind == CommandKind::Polygon)
            p_.drawPolygon(pts.data(), static_cast<int>(pts.size()), Qt::OddEvenFill);
          else if (pts.size() > 1)
            p_.drawPolyline(pts.data(), static_cast<int>(pts.size()));
          break;
        }
      }
    }
  }

 private:
  void Apply() {
    QPen pen(ToQColor(pen_));
    pen.setWidthF(width_ > 1 ? width_ : 1);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    p_.setPen(pen);
    p_.setBrush(ToQColor(brush_));
  }

  QPainter& p_;
  std::int32_t pen_ = static_cast<std::int32_t>(kInitialPenColor);
  std::int32_t width_ = kInitialPenWidth;
  std::int32_t brush_ = static_cast<std::int32_t>(kInitialBrushColor);
  QPointF at_;
};

}  // namespace

std::optional<DrawingFileFormat> FormatForFileName(const QString& fileName) {
  const QString ext = QFileInfo(fileName).suffix().toLower();
  if (ext == "svg") return DrawingFileFormat::Svg;
  if (ext == "emf") return DrawingFileFormat::Emf;
  if (ext == "pdf") return DrawingFileFormat::Pdf;
  if (ext == "png") return DrawingFileFormat::Png;
  return std::nullopt;
}

QByteArray WritePdf(const Drawing& drawing) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  {
    QPdfWriter pdf(&buffer);
    pdf.setCreator("KALIDO");
    pdf.setResolution(72);  // one drawing unit per point
    pdf.setPageSize(QPageSize(QSizeF(kSquareSize, kSquareSize), QPageSize::Point));
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter;
    if (!painter.begin(&pdf)) return {};
    painter.setClipRect(QRectF(0, 0, kSquareSize, kSquareSize));
    PainterPlayer(painter).Play(drawing);
    painter.end();
  }
  return bytes;
}

QByteArray EncodeDrawing(const Drawing& drawing, DrawingFileFormat format,
                         const std::string& recipe, int pngScale,
                         const std::function<void()>& tileDone) {
  switch (format) {
    case DrawingFileFormat::Svg:
      return QByteArray::fromStdString(WriteSvg(drawing, recipe));
    case DrawingFileFormat::Emf: {
      const std::vector<std::uint8_t> emf = WriteEmf(drawing);
      return QByteArray(reinterpret_cast<const char*>(emf.data()),
                        static_cast<qsizetype>(emf.size()));
    }
    case DrawingFileFormat::Pdf:
      return WritePdf(drawing);
    case DrawingFileFormat::Png: {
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
