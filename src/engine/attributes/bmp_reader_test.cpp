#include "engine/attributes/bmp_reader.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace kalido {
namespace {

// A BMP file: 14-byte file header, 40-byte information header, palette, rows.
std::vector<std::uint8_t> Bmp(int width, int height, int bits,
                              const std::vector<std::uint8_t>& palette,
                              const std::vector<std::uint8_t>& rows,
                              std::uint32_t compression = 0) {
  std::vector<std::uint8_t> f;
  auto u16 = [&f](std::uint32_t v) {
    f.push_back(static_cast<std::uint8_t>(v));
    f.push_back(static_cast<std::uint8_t>(v >> 8));
  };
  auto u32 = [&](std::uint32_t v) {
    u16(v & 0xffff);
    u16(v >> 16);
  };
  const std::uint32_t offset = 14 + 40 + static_cast<std::uint32_t>(palette.size());
  f.push_back('B');
  f.push_back('M');
  u32(offset + static_cast<std::uint32_t>(rows.size()));
  u32(0);
  u32(offset);
  u32(40);
  u32(static_cast<std::uint32_t>(width));
  u32(static_cast<std::uint32_t>(height));
  u16(1);
  u16(static_cast<std::uint32_t>(bits));
  u32(compression);
  for (int i = 0; i < 5; ++i) u32(0);
  f.insert(f.end(), palette.begin(), palette.end());
  f.insert(f.end(), rows.begin(), rows.end());
  return f;
}

TEST(ReadBmp, TrueColourRowsBottomUpAndTopDown) {
  // 2 x 2, 24 bits: rows of 6 bytes padded to 8; blue, green, red byte order.
  const std::vector<std::uint8_t> rows = {0,   0, 255, 0,   255, 0,   0, 0,   // bottom: red, green
                                          255, 0, 0,   255, 255, 255, 0, 0};  // top: blue, white
  const auto up = ReadBmp(Bmp(2, 2, 24, {}, rows));
  ASSERT_TRUE(up);
  EXPECT_EQ(up->pixels, (std::vector<Colour>{0xFF0000, 0xFFFFFF, 0x0000FF, 0x00FF00}));
  const auto down = ReadBmp(Bmp(2, -2, 24, {}, rows));
  ASSERT_TRUE(down);
  EXPECT_EQ(down->pixels, (std::vector<Colour>{0x0000FF, 0x00FF00, 0xFF0000, 0xFFFFFF}));
}

TEST(ReadBmp, PaletteIndicesAndIndicesPastThePalette) {
  // 4 bits, two palette entries (black, red), one row of three pixels: 0, 1, 5.
  const std::vector<std::uint8_t> palette = {0, 0, 0, 0, 0, 0, 255, 0};
  auto file = Bmp(3, 1, 4, palette, {0x01, 0x50, 0, 0});
  file[46] = 2;  // colours used
  const auto p = ReadBmp(file);
  ASSERT_TRUE(p);
  EXPECT_EQ(p->pixels, (std::vector<Colour>{kBlack, kRed, kWhite}));
  // 1 bit: the most significant bit is the leftmost pixel.
  const auto mono = ReadBmp(Bmp(3, 1, 1, {0, 0, 0, 0, 255, 255, 255, 0}, {0xa0, 0, 0, 0}));
  ASSERT_TRUE(mono);
  EXPECT_EQ(mono->pixels, (std::vector<Colour>{kWhite, kBlack, kWhite}));
}

TEST(ReadBmp, RefusesWhatItCannotReadWhole) {
  const std::vector<std::uint8_t> row = {0, 0, 255, 0};
  EXPECT_FALSE(ReadBmp(Bmp(1, 2, 24, {}, row)));            // shorter than its rows
  EXPECT_FALSE(ReadBmp(Bmp(1, 1, 24, {}, row, 1)));         // run-length compressed
  EXPECT_FALSE(ReadBmp(Bmp(1, 1, 16, {}, row)));            // a depth it does not read
  EXPECT_FALSE(ReadBmp(Bmp(100000, 100000, 24, {}, row)));  // absurd size
  EXPECT_FALSE(ReadBmp(std::vector<std::uint8_t>{'P', 'K', 3, 4}));
  EXPECT_FALSE(ReadBmp({}));
}

}  // namespace
}  // namespace kalido
