#include "output/drawing_mime_qt.h"

#include <QImage>

#include "engine/drawing/pixel_image.h"
#include "engine/drawing/raster.h"
#include "engine/drawing/vector_writers.h"

namespace kalido {

std::unique_ptr<QMimeData> MakeDrawingMimeData(const Drawing& drawing,
                                               const std::string& svgMetadata) {
  auto mime = std::make_unique<QMimeData>();
  const std::string svg = WriteSvg(drawing, svgMetadata);
  mime->setData(kSvgMime, QByteArray(svg.data(), static_cast<qsizetype>(svg.size())));
  const std::vector<std::uint8_t> emf = WriteEmf(drawing);
  const QByteArray emfBytes(reinterpret_cast<const char*>(emf.data()),
                            static_cast<qsizetype>(emf.size()));
  mime->setData(kEmfMime, emfBytes);
  mime->setData(kEmfOfficeMime, emfBytes);
  PixelImage pixels;
  RasterizeDrawing(drawing, pixels);
  const QImage image(reinterpret_cast<const uchar*>(pixels.data()), PixelImage::kWidth,
                     PixelImage::kHeight, PixelImage::kWidth * 4, QImage::Format_RGB32);
  mime->setImageData(image.copy());  // the copy owns its pixels
  return mime;
}

}  // namespace kalido
