#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/drawing/pixel_image.h"
#include "engine/drawing/scaled_raster.h"

namespace kalido {

// The PNG file of a picture, the same bytes from every program and in the browser:
// 8-bit RGB, not interlaced, a pHYs chunk of 96 pixels per inch (the density the SVG
// and PDF copies assume), the filtered rows in one zlib stream (engine/base/deflate.h)
// cut into IDAT chunks of 64 KB. Each row takes the filter whose bytes, read as signed,
// sum smallest in magnitude (the first such of None, Sub, Up, Average, Paeth).
std::vector<std::uint8_t> WritePng(const PixelImage& image);
// (440 k) x (440 k) pixels of a scaled square.
std::vector<std::uint8_t> WritePng(const ScaledPixelImage& image);

// The PNG of `width` x `height` display pixels (0xFFRRGGBB; the top byte is not
// written), row y given by `row(y)`.
std::vector<std::uint8_t> WritePngRows(int width, int height,
                                       const std::function<const std::uint32_t*(int y)>& row);

}  // namespace kalido
