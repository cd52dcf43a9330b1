#include "engine/attributes/bmp_check.h"

#include <cstdlib>

namespace kalido {
namespace {

std::uint32_t U16(std::span<const std::uint8_t> f, std::size_t at) {
  return f[at] | (f[at + 1] << 8);
}
std::uint32_t U32(std::span<const std::uint8_t> f, std::size_t at) {
  return U16(f, at) | (U16(f, at + 2) << 16);
}

constexpr std::uint32_t kRgb = 0, kRle8 = 1, kRle4 = 2, kBitFields = 3, kAlphaBitFields = 6;

// Walks the run-length codes from `pos`; true when they set every pixel of the
// `width` x `rows` picture before the data ends. The decoder leaves pixels that the
// codes skip (a short line, a move, an early end) unwritten, so those are refused.
bool RleComplete(std::span<const std::uint8_t> f, std::size_t pos, std::int64_t width,
                 std::int64_t rows, bool rle4) {
  std::int64_t x = 0, y = 0;
  auto allWritten = [&] { return y >= rows || (y == rows - 1 && x >= width); };
  while (pos + 2 <= f.size() && y < rows) {
    const std::uint8_t count = f[pos], code = f[pos + 1];
    pos += 2;
    if (count > 0) {  // a run of `count` pixels
      x += count;
      continue;
    }
    switch (code) {
      case 0:  // end of line
        if (x < width) return false;
        ++y;
        x = 0;
        break;
      case 1:  // end of bitmap
        return allWritten();
      case 2:  // a move skips pixels
        return false;
      default: {  // `code` literal pixels, padded to a whole 16-bit word
        std::size_t bytes = rle4 ? (code + 1u) / 2u : code;
        bytes += bytes & 1u;
        if (pos + bytes > f.size()) return false;
        pos += bytes;
        x += code;
      }
    }
  }
  return allWritten();
}

}  // namespace

bool BmpDataComplete(std::span<const std::uint8_t> f) {
  if (f.size() < 18 || f[0] != 'B' || f[1] != 'M') return true;
  const std::uint64_t offset = U32(f, 10);
  const std::uint32_t infoSize = U32(f, 14);
  std::int64_t width, height;
  std::uint32_t bits, compression;
  if (infoSize == 12) {  // the old core header: 16-bit sizes, never compressed
    if (f.size() < 26) return true;
    width = U16(f, 18);
    height = U16(f, 20);
    bits = U16(f, 24);
    compression = kRgb;
  } else {
    if (infoSize < 40 || f.size() < 34) return true;
    width = static_cast<std::int32_t>(U32(f, 18));
    height = static_cast<std::int32_t>(U32(f, 22));
    bits = U16(f, 28);
    compression = U32(f, 30);
  }
  const std::int64_t rows = std::llabs(height);  // negative: stored top-down
  if (width <= 0 || rows == 0 || bits == 0 || bits > 32) return true;
  if (compression == kRgb || compression == kBitFields || compression == kAlphaBitFields) {
    const std::uint64_t stride = static_cast<std::uint64_t>((width * bits + 31) / 32) * 4;
    const std::uint64_t size = f.size();
    if (offset > size) return false;
    return static_cast<std::uint64_t>(rows) <= (size - offset) / stride;
  }
  if (compression == kRle8 || compression == kRle4) {
    if (offset >= f.size()) return false;
    return RleComplete(f, static_cast<std::size_t>(offset), width, rows, compression == kRle4);
  }
  return true;
}

}  // namespace kalido
