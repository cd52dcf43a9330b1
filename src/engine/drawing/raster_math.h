#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>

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

// Exact small quotients without a division: floor(n / d) = (n * byDen[d]) >> 29 for
// 0 <= n < 2^19 and 1 <= d < 2^10, with byDen[d] = ceil(2^29 / d). Exact because
// byDen[d] * d - 2^29 < d, so n times that stays below 2^29 (shift = 19 + 10 bits).
inline constexpr int kReciprocalShift = 29;
inline constexpr std::int64_t kReciprocalNumerators = std::int64_t{1} << 19;  // n below this
struct Reciprocals {
  std::uint32_t byDen[2 * std::max(kWidth, kHeight) + 1] = {};  // d up to 880, below 2^10
  constexpr Reciprocals() {
    for (std::uint64_t den = 1; den < std::size(byDen); ++den)
      byDen[den] =
          static_cast<std::uint32_t>(((std::uint64_t{1} << kReciprocalShift) + den - 1) / den);
  }
};
inline constexpr Reciprocals kReciprocals;
static_assert(std::size(Reciprocals{}.byDen) <= (std::size_t{1} << 10));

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
