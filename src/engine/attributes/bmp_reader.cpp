/*
 * Decodes an uncompressed BMP byte span into a BmpPicture held top row first. ReadBmp takes the
 * size and depth from one of two header layouts, loads a palette for depths up to 8 bits, then
 * checks that the rows fit in the file before it allocates pixels. The copy loop makes no size
 * checks on the file bytes itself, so it depends on those earlier tests.
 */
#include "engine/attributes/bmp_reader.h"

#include <cstdlib>

namespace kalido {
namespace {

std::uint32_t U16(std::span<const std::uint8_t> f, std::size_t at) {
  return static_cast<std::uint32_t>(f[at] | (f[at + 1] << 8));
}
std::uint32_t U32(std::span<const std::uint8_t> f, std::size_t at) {
  return U16(f, at) | (U16(f, at + 2) << 16);
}

Colour Rgb(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  return static_cast<Colour>(r | (g << 8) | (b << 16));
}

}  // namespace

SourcePicture BmpPicture::Source() const {
  // The callback captures this, so it may be called only while this BmpPicture stays alive at the
  // same address.
  return {width, height, [this](int x, int y) {
            return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                          static_cast<std::size_t>(x)];
          }};
}

std::optional<BmpPicture> ReadBmp(std::span<const std::uint8_t> f) {
  if (f.size() < 26 || f[0] != 'B' || f[1] != 'M') return std::nullopt;
  const std::uint64_t offset = U32(f, 10);
  const std::uint32_t infoSize = U32(f, 14);
  std::int64_t width = 0, height = 0;
  std::uint32_t bits = 0, compression = 0, colours = 0;
  std::size_t paletteEntry = 4;
  if (infoSize == 12) {  // core header: 16-bit sizes, 3-byte palette entries
    width = U16(f, 18);
    height = static_cast<std::int16_t>(U16(f, 20));
    bits = U16(f, 24);
    paletteEntry = 3;
  } else if (infoSize >= 40 && f.size() >= 14 + 40) {
    width = static_cast<std::int32_t>(U32(f, 18));
    height = static_cast<std::int32_t>(U32(f, 22));
    bits = U16(f, 28);
    compression = U32(f, 30);
    colours = U32(f, 46);
  } else {
    return std::nullopt;
  }
  const bool topDown = height < 0;
  // The sign is saved in topDown first; in 64 bits even -2^31 has a positive counterpart.
  height = std::llabs(height);
  if (compression != 0 || width <= 0 || height == 0 || width * height > kMaxBmpPixels)
    return std::nullopt;
  if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32) return std::nullopt;

  std::vector<Colour> palette;
  if (bits <= 8) {
    // A count of zero or above 2^bits means the full 2^bits entries: 4 bits with 300 colours loads
    // 16.
    const std::uint32_t count = colours == 0 || colours > (1u << bits) ? 1u << bits : colours;
    const std::size_t at = 14 + infoSize;
    for (std::uint32_t i = 0; i < count; ++i) {
      const std::size_t p = at + i * paletteEntry;
      if (p + 3 > f.size()) return std::nullopt;
      palette.push_back(Rgb(f[p + 2], f[p + 1], f[p]));
    }
  }
  // Rows are padded to 4 bytes: 3 pixels of 24 bits make 72 bits, (72 + 31) / 32 = 3 words, so 12
  // bytes.
  const std::uint64_t stride = ((static_cast<std::uint64_t>(width) * bits + 31) / 32) * 4;
  // The offset is tested first, since f.size() - offset would otherwise wrap in unsigned
  // arithmetic.
  if (offset > f.size() || stride * static_cast<std::uint64_t>(height) > f.size() - offset)
    return std::nullopt;

  BmpPicture picture;
  picture.width = static_cast<int>(width);
  picture.height = static_cast<int>(height);
  picture.pixels.resize(static_cast<std::size_t>(width * height));
  for (std::int64_t row = 0; row < height; ++row) {
    const std::size_t line =
        static_cast<std::size_t>(offset + stride * static_cast<std::uint64_t>(row));
    const std::int64_t y = topDown ? row : height - 1 - row;
    Colour* out = &picture.pixels[static_cast<std::size_t>(y * width)];
    for (std::int64_t x = 0; x < width; ++x) {
      const std::size_t bit = static_cast<std::size_t>(x) * bits;
      if (bits == 24 || bits == 32) {
        const std::size_t p = line + bit / 8;
        out[x] = Rgb(f[p + 2], f[p + 1], f[p]);
        continue;
      }
      const std::uint8_t byte = f[line + bit / 8];
      // The leftmost pixel sits in the high bits: at 4 bits a pixel, x = 0 shifts by 4 and x = 1
      // by 0.
      const unsigned shift = 8 - bits - bit % 8;
      const std::uint32_t index = (byte >> shift) & ((1u << bits) - 1);
      out[x] = index < palette.size() ? palette[index] : kWhite;
    }
  }
  return picture;
}

}  // namespace kalido
