/*
 * Builds small BMP files in memory and checks whether BmpDataComplete finds enough pixel data for
 * what their headers promise. Header writes the two headers and With appends pixel bytes or
 * run-length codes, so a case can be whole or short by a single byte. A result of true can also
 * mean that the check has no opinion and leaves the file to the decoder.
 */
#include "engine/attributes/bmp_check.h"

#include <gtest/gtest.h>

#include <vector>

namespace kalido {
namespace {

using Bytes = std::vector<std::uint8_t>;

// BMP numbers are stored low byte first: 0x1234 becomes 34 12.
void Put16(Bytes& b, std::uint32_t v) {
  b.push_back(v & 0xFF);
  b.push_back((v >> 8) & 0xFF);
}
void Put32(Bytes& b, std::uint32_t v) {
  // The low half goes first, which keeps all four bytes in that order.
  Put16(b, v & 0xFFFF);
  Put16(b, v >> 16);
}

// File header and 40-byte info header; the pixel data starts at `offset`.
Bytes Header(std::int32_t width, std::int32_t height, int bits, int compression,
             std::uint32_t offset = 54) {
  Bytes b{'B', 'M'};
  Put32(b, 0);  // file size: not trusted by anyone
  Put32(b, 0);
  Put32(b, offset);
  Put32(b, 40);
  Put32(b, static_cast<std::uint32_t>(width));
  Put32(b, static_cast<std::uint32_t>(height));
  Put16(b, 1);
  Put16(b, bits);
  Put32(b, compression);
  // Five more 4-byte fields bring the info header from 20 bytes to the 40 it declares, and the
  // file to 14 + 40 = 54.
  for (int i = 0; i < 5; ++i) Put32(b, 0);
  // `offset` must be at least 54, or this would cut into the header. An offset of 62 leaves 8
  // bytes for two palette entries, and 66 leaves 12 for three colour masks.
  b.resize(offset, 0);  // palette, if any
  return b;
}

// The value of the bytes does not matter for uncompressed data, where the check only compares
// lengths.
Bytes With(Bytes b, std::size_t extra, std::uint8_t value = 0x40) {
  b.insert(b.end(), extra, value);
  return b;
}
Bytes With(Bytes b, std::initializer_list<std::uint8_t> codes) {
  b.insert(b.end(), codes);
  return b;
}

TEST(BmpCheckTest, ComparesThePixelDataWithTheHeader) {
  struct Case {
    const char* name;
    Bytes file;
    bool complete;
  };
  // For 10 pixels at 24 bits the stride is (240 + 31) / 32 = 8 words, or 32 bytes, so 320 bytes
  // hold the 10 rows while 319 / 32 gives 9. Width 100 needs 300 bytes a row, so 3000 bytes hold
  // 10 rows of the 100 claimed. Literal runs are padded to an even length: three RLE8 pixels take
  // 3 + 1 bytes, and five RLE4 pixels take 3 bytes for their nibbles and 1 of padding.
  const Case cases[] = {
      // 10 x 10 at 24 bits: rows of 30 bytes padded to 32.
      {"24-bit whole", With(Header(10, 10, 24, 0), 320), true},
      {"24-bit one byte short", With(Header(10, 10, 24, 0), 319), false},
      {"24-bit top-down whole", With(Header(10, -10, 24, 0), 320), true},
      {"24-bit top-down short", With(Header(10, -10, 24, 0), 300), false},
      {"claims 100 x 100, holds 10 rows", With(Header(100, 100, 24, 0), 3000), false},
      {"claims 100000 x 100000", With(Header(100000, 100000, 24, 0), 16), false},
      {"largest sides", With(Header(0x7FFFFFFF, 0x7FFFFFFF, 32, 0), 16), false},
      // 1 bit: 10 pixels fit one 4-byte row; palette of 2 entries before the data.
      {"1-bit whole", With(Header(10, 10, 1, 0, 62), 40), true},
      {"1-bit short", With(Header(10, 10, 1, 0, 62), 39), false},
      {"32-bit bit fields whole", With(Header(3, 2, 32, 3, 66), 24), true},
      {"offset beyond the file", Header(1, 1, 24, 0, 54), false},
      // Run-length codes, 8 bits: two rows of one run each, then the end mark.
      {"RLE8 ended", With(Header(4, 2, 8, 1), {4, 7, 0, 0, 4, 7, 0, 1}), true},
      {"RLE8 rows done without end mark", With(Header(4, 2, 8, 1), {4, 7, 0, 0, 4, 7, 0, 0}), true},
      {"RLE8 last row done, data ends", With(Header(4, 2, 8, 1), {4, 7, 0, 0, 4, 7}), true},
      {"RLE8 cut in the last row", With(Header(4, 2, 8, 1), {4, 7, 0, 0, 3, 7}), false},
      {"RLE8 cut after the first row", With(Header(4, 2, 8, 1), {4, 7, 0, 0}), false},
      {"RLE8 ended early", With(Header(4, 2, 8, 1), {4, 7, 0, 1}), false},
      {"RLE8 short line", With(Header(4, 2, 8, 1), {3, 7, 0, 0, 4, 7, 0, 1}), false},
      {"RLE8 move", With(Header(4, 2, 8, 1), {0, 2, 0, 1, 4, 7, 0, 1}), false},
      {"RLE8 literal run cut", With(Header(4, 2, 8, 1), {0, 4, 1, 2}), false},
      {"RLE8 literal run whole", With(Header(3, 1, 8, 1), {0, 3, 1, 2, 3, 0, 0, 1}), true},
      {"RLE4 literal run whole", With(Header(5, 1, 4, 2), {0, 5, 0x12, 0x34, 0x50, 0, 0, 1}), true},
      {"RLE4 literal run cut", With(Header(5, 1, 4, 2), {0, 5, 0x12, 0x34}), false},
      {"RLE data offset beyond the file", Header(4, 2, 8, 1, 200), false},
  };
  for (const Case& c : cases) EXPECT_EQ(BmpDataComplete(c.file), c.complete) << c.name;
}

TEST(BmpCheckTest, LeavesWhatItDoesNotUnderstandToTheDecoder) {
  // In order: an empty file, one too short for its header, one with another signature, two with an
  // empty side, and one whose compression value the check does not handle. The check must pass
  // them all on.
  const Bytes cases[] = {
      {},
      {'B', 'M', 1, 2},
      With(Bytes{'P', 'N', 'G'}, 100),
      Header(0, 10, 24, 0),   // no width
      Header(10, 0, 24, 0),   // no rows
      Header(10, 10, 24, 4),  // embedded JPEG
  };
  // The size is printed because these cases have no names.
  for (const Bytes& file : cases) EXPECT_TRUE(BmpDataComplete(file)) << file.size();
}

TEST(BmpCheckTest, ReadsTheOldCoreHeader) {
  Bytes b{'B', 'M'};
  Put32(b, 0);
  Put32(b, 0);
  // The pixels start right after the headers: 14 + 12 = 26.
  Put32(b, 26);
  Put32(b, 12);
  Put16(b, 10);  // width
  Put16(b, 10);  // height
  Put16(b, 1);
  Put16(b, 24);
  // The same 10 x 10 picture at 24 bits as above, so the limit is again 320 bytes; it shows that
  // the 16-bit sizes are read from the right places.
  EXPECT_TRUE(BmpDataComplete(With(b, 320)));
  EXPECT_FALSE(BmpDataComplete(With(b, 319)));
}

}  // namespace
}  // namespace kalido
