#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/drawing/pixel_image.h"

// Integer helpers shared by the rasteriser's units. Products of two coordinate
// differences can need 65 bits, so they are formed in 128 bits where noted.
namespace kalido::raster {

using Wide = __int128;

inline constexpr std::int64_t kWidth = PixelImage::kWidth;
inline constexpr std::int64_t kHeight = PixelImage::kHeight;

// Quotient rounded down / up, for any sign of a and b > 0.
constexpr std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
  const std::int64_t q = a / b;
  return (a % b != 0 && a < 0) ? q - 1 : q;
}
constexpr std::int64_t CeilDiv(std::int64_t a, std::int64_t b) {
  const std::int64_t q = a / b;
  return (a % b != 0 && a > 0) ? q + 1 : q;
}
constexpr Wide CeilDiv(Wide a, Wide b) {
  const Wide q = a / b;
  return (a % b != 0 && a > 0) ? q + 1 : q;
}

// A real pixel bound cut to just outside the image, so that converting it to an
// integer can never overflow, whatever the shape's size. (Inline rather than
// std::floor/ceil, which are library calls on the baseline instruction set.)
inline constexpr double kClampLimit = static_cast<double>(std::max(kWidth, kHeight) + 2);
inline std::int64_t ClampedFloor(double v) {
  v = std::clamp(v, -2.0, kClampLimit);
  const auto t = static_cast<std::int64_t>(v);  // truncates towards zero
  return static_cast<double>(t) > v ? t - 1 : t;
}
inline std::int64_t ClampedCeil(double v) {
  v = std::clamp(v, -2.0, kClampLimit);
  const auto t = static_cast<std::int64_t>(v);
  return static_cast<double>(t) < v ? t + 1 : t;
}

}  // namespace kalido::raster
