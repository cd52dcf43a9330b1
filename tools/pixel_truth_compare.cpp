// Compares another program's rendering of a drawing with our raster, for
// scripts/editor_pixel_truth.sh: prints how many of the top-left 440 x 440
// pixels differ after the 3 x 3 mean filter (see output/picture_difference.h).
//   pixel_truth_compare RASTER.png RENDERED.png
#include <QImage>
#include <QPainter>
#include <cstdio>
#include <vector>

#include "engine/drawing/pixel_image.h"
#include "output/picture_difference.h"

namespace {

// The square of a picture on white (a transparent background counts as white).
std::vector<std::uint32_t> Square(const QImage& picture) {
  QImage square(kalido::PixelImage::kWidth, kalido::PixelImage::kHeight, QImage::Format_RGB32);
  square.fill(Qt::white);
  QPainter(&square).drawImage(0, 0, picture);
  std::vector<std::uint32_t> pixels;
  for (int y = 0; y < square.height(); ++y) {
    const auto* line = reinterpret_cast<const std::uint32_t*>(square.constScanLine(y));
    pixels.insert(pixels.end(), line, line + square.width());
  }
  return pixels;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: pixel_truth_compare RASTER.png RENDERED.png\n");
    return 2;
  }
  const QImage raster(QString::fromLocal8Bit(argv[1])), rendered(QString::fromLocal8Bit(argv[2]));
  if (raster.isNull() || rendered.isNull()) {
    std::fprintf(stderr, "cannot read %s\n", raster.isNull() ? argv[1] : argv[2]);
    return 2;
  }
  const std::vector<std::uint32_t> a = Square(raster), b = Square(rendered);
  std::printf("%d\n",
              kalido::CountFilteredDifferences(a.data(), b.data(), kalido::PixelImage::kWidth,
                                               kalido::PixelImage::kHeight));
  return 0;
}
