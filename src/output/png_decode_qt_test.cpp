// The engine's PNG files read by Qt's decoder: the renderer's pixels exactly, at 96
// pixels per inch, for drawings of every kind of shape and at several scales.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>

#include "engine/drawing/png_writer.h"
#include "engine/drawing/scaled_raster.h"
#include "engine/generators/page_registry.h"
#include "engine/session/render_job.h"
#include "output/output_test_app.h"

namespace kalido {
namespace {

// The first pixel where `decoded` differs from `image`, as text; empty when none.
std::string FirstDifference(const QImage& decoded, const ScaledPixelImage& image) {
  if (decoded.width() != image.Side() || decoded.height() != image.Side())
    return "size " + std::to_string(decoded.width()) + " x " + std::to_string(decoded.height());
  for (int y = 0; y < image.Side(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(decoded.constScanLine(y));
    for (int x = 0; x < image.Side(); ++x) {
      const Colour c = image.ColourAt(x, y);  // 0x00BBGGRR
      const QRgb want = qRgb(static_cast<int>(c & 0xFF), static_cast<int>(c >> 8 & 0xFF),
                             static_cast<int>(c >> 16 & 0xFF));
      if (line[x] != want) return "pixel (" + std::to_string(x) + ", " + std::to_string(y) + ")";
    }
  }
  return {};
}

TEST(PngDecode, QtReadsTheRenderersPixels) {
  OutputTestApp();
  struct Case {
    PageId page;
    std::uint32_t seed;
    int scale;
  };
  // Filled mosaics (flat areas), circles, lines in colours, Lissajous curves.
  const Case cases[] = {{PageId::Mosaic, 3, 1},
                        {PageId::NonOverlap, 7, 2},
                        {PageId::RndLines, 2, 1},
                        {PageId::Liss1, 0, 3},
                        {PageId::Rays2, 5, 1}};
  for (const Case& c : cases) {
    RenderJob job;
    job.page = PageIndex(c.page);
    job.seed = c.seed;
    job.sets = {{"Color_LC2", "1"}, {"Color_FC2", "1"}};  // random colours
    const RenderResult result = RunRenderJob(job);
    ASSERT_TRUE(result.drawing) << PageIndex(c.page);
    ScaledPixelImage image(c.scale);
    RasterizeDrawingScaled(*result.drawing, image);
    const std::vector<std::uint8_t> png = WritePng(image);
    QImage decoded;
    ASSERT_TRUE(decoded.loadFromData(png.data(), static_cast<int>(png.size()), "PNG"))
        << PageIndex(c.page);
    EXPECT_EQ(decoded.format(), QImage::Format_RGB32) << "8-bit RGB, no alpha";
    EXPECT_EQ(decoded.dotsPerMeterX(), 3780);
    EXPECT_EQ(decoded.dotsPerMeterY(), 3780);
    EXPECT_EQ(FirstDifference(decoded.convertToFormat(QImage::Format_RGB32), image), "")
        << "page " << PageIndex(c.page) << " at " << c.scale << "x";
  }
}

}  // namespace
}  // namespace kalido
