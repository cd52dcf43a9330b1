#pragma once
#include <cstdint>
#include <vector>

#include "engine/drawing/pixel_image.h"

namespace kalido {

// PNG bytes of a 440 x 440 image; empty on failure.
std::vector<std::uint8_t> WritePng(const PixelImage& image);

}  // namespace kalido
