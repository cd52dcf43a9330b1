/*
 * Builds a clipboard object for one drawing, with every form made in the constructor, so a later
 * paste only hands out stored data. SVG and EMF are written from the drawing itself, while PNG and
 * BMP are encoded from a single raster kept in image_. The two overrides answer for Qt's in-memory
 * image type from image_ and leave other types to QMimeData.
 */
#include "output/drawing_mime_qt.h"

#include <QBuffer>

#include "engine/drawing/pixel_image.h"
#include "engine/drawing/raster.h"
#include "engine/drawing/vector_writers.h"

namespace kalido {
namespace {

constexpr const char* kQtImageMime = "application/x-qt-image";

// A failed save drops whatever was already written, so the caller gets a whole file or an empty
// array.
QByteArray ImageFile(const QImage& image, const char* format) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (!image.save(&buffer, format)) return {};
  return bytes;
}

}  // namespace

DrawingMimeData::DrawingMimeData(const Drawing& drawing, const std::string& recipe) {
  const std::string svg = WriteSvg(drawing, recipe);
  setData(kSvgMime, QByteArray(svg.data(), static_cast<qsizetype>(svg.size())));
  const std::vector<std::uint8_t> emf = WriteEmf(drawing);
  const QByteArray emfBytes(reinterpret_cast<const char*>(emf.data()),
                            static_cast<qsizetype>(emf.size()));
  setData(kEmfMime, emfBytes);
  setData(kEmfOfficeMime, emfBytes);
  PixelImage pixels;
  RasterizeDrawing(drawing, pixels);
  // QImage only wraps the buffer, and pixels dies with this constructor, so without the copy
  // image_ would dangle.
  image_ = QImage(reinterpret_cast<const uchar*>(pixels.data()), PixelImage::kWidth,
                  PixelImage::kHeight, PixelImage::kWidth * 4, QImage::Format_RGB32)
               .copy();  // the copy owns its pixels
  // A form that could not be made is left out rather than offered empty.
  for (const auto& [mime, format] : {std::pair{kPngMime, "PNG"}, std::pair{kBmpMime, "BMP"}})
    if (const QByteArray bytes = ImageFile(image_, format); !bytes.isEmpty()) setData(mime, bytes);
  if (!recipe.empty())
    setData(kTextMime, QByteArray(recipe.data(), static_cast<qsizetype>(recipe.size())));
}

// hasImage() asks through here, so it holds although the type was never stored with setData.
bool DrawingMimeData::hasFormat(const QString& mimeType) const {
  return (mimeType == QLatin1String(kQtImageMime) && !image_.isNull()) ||
         QMimeData::hasFormat(mimeType);
}

QVariant DrawingMimeData::retrieveData(const QString& mimeType, QMetaType type) const {
  if (mimeType == QLatin1String(kQtImageMime)) return image_;
  return QMimeData::retrieveData(mimeType, type);
}

std::unique_ptr<QMimeData> MakeDrawingMimeData(const Drawing& drawing,
                                               const std::string& svgMetadata) {
  return std::make_unique<DrawingMimeData>(drawing, svgMetadata);
}

}  // namespace kalido
