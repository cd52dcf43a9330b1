#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/attributes/picture_stretch.h"
#include "engine/base/colour.h"

namespace kalido {

// An uncompressed BMP picture read without any image library: `width` x `height`
// colours, top row first.
struct BmpPicture {
  int width = 0;
  int height = 0;
  std::vector<Colour> pixels;

  SourcePicture Source() const;
};

// Reads a Windows bitmap with a 40-byte or later information header (or the 12-byte
// core header), 1, 4, 8, 24 or 32 bits a pixel, no compression, rows bottom-up or
// top-down. Palette indices past the palette read as white (a clear pixel over a white
// page), 32-bit pixels as opaque. Anything else (compressed data, other depths, a
// file shorter than its rows, sizes over kMaxBmpPixels) gives no picture.
std::optional<BmpPicture> ReadBmp(std::span<const std::uint8_t> file);

inline constexpr long long kMaxBmpPixels = 64LL * 1024 * 1024;

}  // namespace kalido
