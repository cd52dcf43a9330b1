// The PNG file's frame: the signature, its chunks in order with their lengths and
// CRCs, the header's fields, and the same bytes every time. (Its pixels are read back
// by Qt's decoder in output/png_decode_qt_test.cpp.)
#include "engine/drawing/png_writer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/checksums.h"
#include "engine/drawing/drawing.h"

namespace kalido {
namespace {

std::uint32_t U32(const std::vector<std::uint8_t>& b, std::size_t at) {
  return std::uint32_t{b[at]} << 24 | std::uint32_t{b[at + 1]} << 16 |
         std::uint32_t{b[at + 2]} << 8 | b[at + 3];
}

struct Chunk {
  std::string type;
  std::vector<std::uint8_t> data;
};

// The file's chunks; fails the test on a bad signature, length or CRC.
std::vector<Chunk> Chunks(const std::vector<std::uint8_t>& png) {
  const std::vector<std::uint8_t> signature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<Chunk> chunks;
  if (png.size() < 8 || !std::equal(signature.begin(), signature.end(), png.begin())) {
    ADD_FAILURE() << "no PNG signature";
    return chunks;
  }
  std::size_t at = 8;
  while (at + 12 <= png.size()) {
    const std::uint32_t length = U32(png, at);
    if (at + 12 + length > png.size()) {
      ADD_FAILURE() << "chunk at " << at << " runs past the end";
      return chunks;
    }
    Chunk c{std::string(png.begin() + at + 4, png.begin() + at + 8),
            std::vector<std::uint8_t>(png.begin() + at + 8, png.begin() + at + 8 + length)};
    EXPECT_EQ(U32(png, at + 8 + length), Crc32(png.data() + at + 4, length + 4)) << c.type;
    chunks.push_back(std::move(c));
    at += 12 + length;
  }
  EXPECT_EQ(at, png.size()) << "bytes after the last chunk";
  return chunks;
}

Drawing SomeShapes() {
  RecordingCanvas canvas{DrawingFrame{}};
  canvas.SetPenWidth(7);
  canvas.Ellipse(20, 30, 400, 300);
  canvas.LineTo(439, 439);
  return canvas.Close();
}

TEST(PngWriter, HeaderDensityDataAndEndInOrder) {
  for (int scale : {1, 2, 3}) {
    ScaledPixelImage image(scale);
    RasterizeDrawingScaled(SomeShapes(), image);
    const std::vector<Chunk> chunks = Chunks(WritePng(image));
    ASSERT_GE(chunks.size(), 4u);
    const std::uint32_t side = 440u * static_cast<std::uint32_t>(scale);
    EXPECT_EQ(chunks[0].type, "IHDR");
    // width, height, 8 bits, colour type 2 (RGB), deflate, adaptive filters, no interlace
    const std::vector<std::uint8_t> header = {static_cast<std::uint8_t>(side >> 24),
                                              static_cast<std::uint8_t>(side >> 16),
                                              static_cast<std::uint8_t>(side >> 8),
                                              static_cast<std::uint8_t>(side),
                                              static_cast<std::uint8_t>(side >> 24),
                                              static_cast<std::uint8_t>(side >> 16),
                                              static_cast<std::uint8_t>(side >> 8),
                                              static_cast<std::uint8_t>(side),
                                              8,
                                              2,
                                              0,
                                              0,
                                              0};
    EXPECT_EQ(chunks[0].data, header) << scale;
    // 3780 dots per metre (0x0EC4) both ways, unit metre: 96 per inch.
    EXPECT_EQ(chunks[1].type, "pHYs");
    EXPECT_EQ(chunks[1].data, (std::vector<std::uint8_t>{0, 0, 0x0E, 0xC4, 0, 0, 0x0E, 0xC4, 1}));
    for (std::size_t i = 2; i + 1 < chunks.size(); ++i) {
      EXPECT_EQ(chunks[i].type, "IDAT") << i;
      // Every IDAT but the last is full.
      if (i + 2 < chunks.size()) {
        EXPECT_EQ(chunks[i].data.size(), 65536u) << i;
      }
    }
    EXPECT_EQ(chunks.back().type, "IEND");
    EXPECT_TRUE(chunks.back().data.empty());
  }
}

// The zlib stream of the IDATs: header 78 9C, and at its end the Adler-32 of the
// filtered rows, which shows the filter chosen for each row of a white picture.
TEST(PngWriter, StreamEndsWithTheFilteredRowsChecksum) {
  const PixelImage white;
  const std::vector<Chunk> chunks = Chunks(WritePng(white));
  std::vector<std::uint8_t> stream;
  for (const Chunk& c : chunks)
    if (c.type == "IDAT") stream.insert(stream.end(), c.data.begin(), c.data.end());
  ASSERT_GT(stream.size(), 6u);
  EXPECT_EQ(stream[0], 0x78);
  EXPECT_EQ(stream[1], 0x9C);
  EXPECT_EQ((stream[0] * 256 + stream[1]) % 31, 0);
  // Row 0 (nothing above): None and Up leave 1320 bytes of 0xFF (cost 1 each, 1320),
  // Average 0xFF then 128s; Sub and Paeth leave 0xFF for the first pixel and zeros
  // after it (cost 3), and the first of those, Sub, is taken. Every later row is all
  // zeros under Up and Paeth (cost 0): Up, the first.
  std::vector<std::uint8_t> rows;
  rows.push_back(1);
  rows.insert(rows.end(), {0xFF, 0xFF, 0xFF});
  rows.insert(rows.end(), 440 * 3 - 3, 0);
  for (int y = 1; y < 440; ++y) {
    rows.push_back(2);
    rows.insert(rows.end(), 440 * 3, 0);
  }
  EXPECT_EQ(U32(stream, stream.size() - 4), Adler32(rows.data(), rows.size()));
}

TEST(PngWriter, SamePictureSameBytes) {
  ScaledPixelImage a(2), b(2);
  RasterizeDrawingScaled(SomeShapes(), a);
  RasterizeDrawingScaled(SomeShapes(), b);
  const std::vector<std::uint8_t> first = WritePng(a);
  EXPECT_EQ(first, WritePng(b));
  EXPECT_EQ(first, WritePng(a));
  // And the 1x square as a PixelImage writes the same file as its scaled form.
  ScaledPixelImage one(1);
  RasterizeDrawingScaled(SomeShapes(), one);
  EXPECT_EQ(WritePng(one.tile(0, 0)), WritePng(one));
}

}  // namespace
}  // namespace kalido
