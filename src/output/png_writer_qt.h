#pragma once
#include <cstdint>
#include <vector>

#include "engine/drawing/pixel_image.h"
#include "engine/drawing/scaled_raster.h"

namespace kalido {

// PNG bytes of a 440 x 440 image; empty on failure.
std::vector<std::uint8_t> WritePng(const PixelImage& image);
// PNG bytes of a scaled square, (440 k) x (440 k) pixels; empty on failure.
std::vector<std::uint8_t> WritePng(const ScaledPixelImage& image);

}  // namespace kalido
