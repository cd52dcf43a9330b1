#include "output/png_writer_qt.h"

#include <QBuffer>
#include <QImage>

namespace kalido {
namespace {

// 96 pixels per inch, the density the SVG and PDF copies assume, written the same
// whatever the process (Qt takes the screen's density by default, which made the
// window's PNG and the renderer's differ in their pHYs chunk).
constexpr int kDotsPerMetre = 3780;

std::vector<std::uint8_t> Encode(QImage view) {
  view.setDotsPerMeterX(kDotsPerMetre);
  view.setDotsPerMeterY(kDotsPerMetre);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (!view.save(&buffer, "PNG")) return {};
  return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

}  // namespace

std::vector<std::uint8_t> WritePng(const PixelImage& image) {
  return Encode(QImage(reinterpret_cast<const uchar*>(image.data()), PixelImage::kWidth,
                       PixelImage::kHeight, PixelImage::kWidth * 4, QImage::Format_RGB32));
}

std::vector<std::uint8_t> WritePng(const ScaledPixelImage& image) {
  QImage view(image.Side(), image.Side(), QImage::Format_RGB32);
  if (view.isNull()) return {};
  image.CopyTo(reinterpret_cast<std::uint32_t*>(view.bits()), view.bytesPerLine() / 4);
  return Encode(view);
}

}  // namespace kalido
