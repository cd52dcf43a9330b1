#pragma once
#include <cstdint>
#include <vector>

#include "engine/base/colour.h"
#include "engine/drawing/pixel_fill.h"

namespace kalido {

inline constexpr int kSquareSize = 440;  // the drawing square, in pixels

// A 440 x 440 picture of 32-bit display pixels (0xFFRRGGBB), row-major. The screen
// wraps this buffer directly, so what the rasteriser writes is what is shown.
class PixelImage {
 public:
  static constexpr int kWidth = kSquareSize;
  static constexpr int kHeight = kSquareSize;

  PixelImage() : pixels_(kWidth * kHeight, ToPixel(kWhite)) {}

  std::uint32_t* data() { return pixels_.data(); }
  const std::uint32_t* data() const { return pixels_.data(); }
  std::uint32_t* row(int y) { return pixels_.data() + y * kWidth; }
  const std::uint32_t* row(int y) const { return pixels_.data() + y * kWidth; }

  static bool Contains(int x, int y) { return x >= 0 && y >= 0 && x < kWidth && y < kHeight; }
  // Colour at (x, y) as 0x00BBGGRR; the caller keeps (x, y) inside.
  Colour ColourAt(int x, int y) const { return FromPixel(pixels_[y * kWidth + x]); }
  void Fill(Colour c) { FillPixels(pixels_.data(), pixels_.size(), ToPixel(c)); }
  friend bool operator==(const PixelImage&, const PixelImage&) = default;

 private:
  std::vector<std::uint32_t> pixels_;
};

}  // namespace kalido
