#include "output/png_writer_qt.h"

#include <QBuffer>
#include <QImage>

namespace kalido {

std::vector<std::uint8_t> WritePng(const PixelImage& image) {
  const QImage view(reinterpret_cast<const uchar*>(image.data()), PixelImage::kWidth,
                    PixelImage::kHeight, PixelImage::kWidth * 4, QImage::Format_RGB32);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (!view.save(&buffer, "PNG")) return {};
  return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

}  // namespace kalido
