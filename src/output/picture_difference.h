#pragma once
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace kalido {

// How far another program's rendering of a drawing is from our raster, as a
// viewer sees it: both pictures (32-bit pixels 0x..RRGGBB, row-major, the same
// size) go through a 3 x 3 mean filter, so that antialiased edges and single
// stray pixels do not count, and a pixel differs when one of its channels then
// differs by more than 20 % of the full scale. The filter takes the mean of the
// neighbours inside the picture at its border.
inline int CountFilteredDifferences(const std::uint32_t* a, const std::uint32_t* b, int width,
                                    int height) {
  // Three channel sums of a 3 x 3 window, kept as 9 x the mean to stay in integers.
  const auto meanTimes9 = [&](const std::uint32_t* p, int x, int y, int shift) {
    int sum = 0, n = 0;
    for (int yy = std::max(y - 1, 0); yy <= std::min(y + 1, height - 1); ++yy) {
      for (int xx = std::max(x - 1, 0); xx <= std::min(x + 1, width - 1); ++xx) {
        sum += static_cast<int>((p[yy * width + xx] >> shift) & 0xFFu);
        ++n;
      }
    }
    return sum * 9 / n;
  };
  int count = 0;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      for (int shift : {0, 8, 16}) {
        // 20 % of 255, times 9: a difference above 459.
        if (std::abs(meanTimes9(a, x, y, shift) - meanTimes9(b, x, y, shift)) * 5 > 255 * 9) {
          ++count;
          break;
        }
      }
    }
  }
  return count;
}

}  // namespace kalido
