/*
 * Turns colour maps and masks into PNG bytes and back, using a Qt image as the step between. Both
 * encoders fill an image pixel by pixel and hand it to Png, which returns an empty string on
 * failure. Both decoders go through Decode first, so their loops can rely on a 440 x 440 image of
 * 32-bit pixels; on failure they return nullopt with `error` set.
 */
#include "output/recipe_pictures_qt.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>

namespace kalido {
namespace {

std::string Png(const QImage& image) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (!image.save(&buffer, "PNG")) return {};
  return bytes.toStdString();
}

// The 440 x 440 picture in `png`; the size is checked before anything is decoded.
std::optional<QImage> Decode(std::string_view png, const char* what, std::string& error) {
  QByteArray bytes(png.data(), static_cast<qsizetype>(png.size()));
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer, "PNG");
  if (!reader.canRead()) {
    error = std::string("the embedded ") + what + " is not a PNG picture";
    return std::nullopt;
  }
  if (reader.size() != QSize(kSquareSize, kSquareSize)) {
    error = std::string("the embedded ") + what + " is not 440 x 440 pixels";
    return std::nullopt;
  }
  QImage image;
  if (!reader.read(&image)) {
    error = std::string("the embedded ") + what + " is damaged";
    return std::nullopt;
  }
  // A PNG may store its pixels in another layout, as the one-bit masks written below do. The
  // callers read rows as QRgb, four bytes a pixel, which holds only after this conversion.
  return image.convertToFormat(QImage::Format_RGB32);
}

}  // namespace

std::string EncodeColorMapPng(const ColorMap& map) {
  QImage image(ColorMap::kSize, ColorMap::kSize, QImage::Format_RGB32);
  for (int y = 0; y < ColorMap::kSize; ++y) {
    auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < ColorMap::kSize; ++x) row[x] = ToPixel(map.Sample(x, y));
  }
  return Png(image);
}

std::string EncodeMaskPng(const Mask& mask) {
  QImage image(Mask::kSize, Mask::kSize, QImage::Format_Mono);
  // In a one-bit image setPixel takes an index into this table, not a colour: 0 is black and 1 is
  // white.
  image.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
  for (int y = 0; y < Mask::kSize; ++y)
    for (int x = 0; x < Mask::kSize; ++x)
      image.setPixel(x, y, mask.PixelAt(x, y) == kBlack ? 0 : 1);
  return Png(image);
}

std::optional<ColorMap> DecodeColorMapPng(std::string_view png, std::string& error) {
  const std::optional<QImage> image = Decode(png, "colour map", error);
  if (!image) return std::nullopt;
  ColorMap map;
  for (int y = 0; y < ColorMap::kSize; ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(image->constScanLine(y));
    for (int x = 0; x < ColorMap::kSize; ++x) map.Set(x, y, FromPixel(row[x]));
  }
  return map;
}

std::optional<Mask> DecodeMaskPng(std::string_view png, std::string& error) {
  const std::optional<QImage> image = Decode(png, "mask", error);
  if (!image) return std::nullopt;
  Mask mask;
  for (int y = 0; y < Mask::kSize; ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(image->constScanLine(y));
    for (int x = 0; x < Mask::kSize; ++x) {
      // RGB32 pixels carry 0xff in the top byte, so black arrives as 0xff000000 and is 0 once
      // masked. A grey such as 0xff808080 becomes 0x808080, and that one pixel rejects the whole
      // mask.
      const QRgb p = row[x] & 0xffffffu;
      if (p != 0 && p != 0xffffffu) {
        error = "the embedded mask has pixels that are neither black nor white";
        return std::nullopt;
      }
      mask.SetBlack(x, y, p == 0);
    }
  }
  return mask;
}

}  // namespace kalido
