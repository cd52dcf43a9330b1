#pragma once
#include <cstdint>
#include <vector>

#include "engine/base/colour.h"
#include "engine/drawing/pixel_image.h"

namespace kalido {

// The 440 x 440 colour map (Image3) in 24-bit colours.
class ColorMap {
 public:
  static constexpr int kSize = kSquareSize;

  // Created white.
  ColorMap() : pixels_(kSize * kSize, kWhite) {}

  // The start-up map: black box (0,0)-(439,439), red box (50,50)-(389,389), right
  // and bottom edges excluded, so column and row 439 stay white.
  static ColorMap StartUp();

  // The colour at (x, y); black outside 0..439.
  Colour Sample(int x, int y) const {
    if (x < 0 || y < 0 || x >= kSize || y >= kSize) return kBlack;
    return pixels_[y * kSize + x];
  }
  void Set(int x, int y, Colour c) { pixels_[y * kSize + x] = c; }
  // Fills the box (l, t)-(r, b), right and bottom edges excluded.
  void FillBox(int l, int t, int r, int b, Colour c);
  friend bool operator==(const ColorMap&, const ColorMap&) = default;

 private:
  std::vector<Colour> pixels_;
};

}  // namespace kalido
