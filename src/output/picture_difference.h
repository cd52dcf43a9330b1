#pragma once
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace kalido {

// How far another program's rendering of a drawing is from our raster, as a
// viewer sees it: both pictures (32-bit pixels 0x..RRGGBB, row-major, the same
// size) go through a `side` x `side` mean filter (3 x 3 for the square's own
// pixels), so that antialiased edges and single stray pixels do not count, and a
// pixel differs when one of its channels then differs by more than 20 % of the
// full scale. The window of pixel x spans x - side / 2 .. x - side / 2 + side - 1
// (centred for odd sides); at the border the filter takes the mean of the
// neighbours inside the picture. A picture drawn at k times the size compares
// with side 3 k: the same neighbourhood of k x k blocks.
inline int CountFilteredDifferences(const std::uint32_t* a, const std::uint32_t* b, int width,
                                    int height, int side = 3) {
  const int before = side / 2, after = side - 1 - before;
  const std::int64_t area = std::int64_t{side} * side;
  // Sums over any window from a table of sums of the rectangles from the origin.
  const auto w1 = static_cast<std::size_t>(width) + 1;
  std::vector<std::int64_t> sumA(w1 * (static_cast<std::size_t>(height) + 1));
  std::vector<std::int64_t> sumB(sumA.size());
  std::vector<bool> differs(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  for (int shift : {0, 8, 16}) {
    for (int y = 0; y < height; ++y) {
      std::int64_t rowA = 0, rowB = 0;
      for (int x = 0; x < width; ++x) {
        const std::size_t i = static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                              static_cast<std::size_t>(x);
        rowA += (a[i] >> shift) & 0xFFu;
        rowB += (b[i] >> shift) & 0xFFu;
        const std::size_t at =
            (static_cast<std::size_t>(y) + 1) * w1 + static_cast<std::size_t>(x) + 1;
        sumA[at] = sumA[at - w1] + rowA;
        sumB[at] = sumB[at - w1] + rowB;
      }
    }
    const auto windowSum = [&](const std::vector<std::int64_t>& s, int x0, int y0, int x1, int y1) {
      const auto at = [&](int x, int y) {
        return s[static_cast<std::size_t>(y) * w1 + static_cast<std::size_t>(x)];
      };
      return at(x1 + 1, y1 + 1) - at(x0, y1 + 1) - at(x1 + 1, y0) + at(x0, y0);
    };
    for (int y = 0; y < height; ++y) {
      const int y0 = std::max(y - before, 0), y1 = std::min(y + after, height - 1);
      for (int x = 0; x < width; ++x) {
        const int x0 = std::max(x - before, 0), x1 = std::min(x + after, width - 1);
        const std::int64_t n = std::int64_t{x1 - x0 + 1} * (y1 - y0 + 1);
        // The means times the window's area, in integers.
        const std::int64_t meanA = windowSum(sumA, x0, y0, x1, y1) * area / n;
        const std::int64_t meanB = windowSum(sumB, x0, y0, x1, y1) * area / n;
        // 20 % of 255: a difference of the means above 51.
        if (std::llabs(meanA - meanB) * 5 > 255 * area) {
          differs[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                  static_cast<std::size_t>(x)] = true;
        }
      }
    }
  }
  return static_cast<int>(std::count(differs.begin(), differs.end(), true));
}

}  // namespace kalido
