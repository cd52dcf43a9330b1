#include "engine/attributes/picture_stretch.h"

#include <array>
#include <cstdint>

namespace kalido {
namespace {

using SourceIndices = std::array<int, kStretchSize>;

SourceIndices IndicesFor(int size) {
  SourceIndices indices{};
  for (int t = 0; t < kStretchSize; ++t) indices[t] = StretchSourceIndex(t, size);
  return indices;
}

bool IsEmpty(const SourcePicture& picture) {
  return picture.width <= 0 || picture.height <= 0 || !picture.colourAt;
}

// Calls write(tx, ty, colour) for every target pixel 0..438 in both directions.
// Each source pixel is read once however often it is repeated: the source indices
// never decrease, so a repeat is always the previous column or row.
template <class Write>
void ForEachTarget(const SourcePicture& picture, Write write) {
  const SourceIndices xs = IndicesFor(picture.width);
  const SourceIndices ys = IndicesFor(picture.height);
  std::array<Colour, kStretchSize> row{};
  for (int ty = 0; ty < kStretchSize; ++ty) {
    if (ty == 0 || ys[ty] != ys[ty - 1])
      for (int tx = 0; tx < kStretchSize; ++tx)
        row[tx] = tx > 0 && xs[tx] == xs[tx - 1] ? row[tx - 1] : picture.colourAt(xs[tx], ys[ty]);
    for (int tx = 0; tx < kStretchSize; ++tx) write(tx, ty, row[tx]);
  }
}

}  // namespace

int StretchSourceIndex(int t, int size) {
  // 64-bit product: a source side may be far wider than 2^31 / 439.
  return static_cast<int>(static_cast<std::int64_t>(t) * size / kStretchSize);
}

bool NearerToBlack(Colour c) {
  const int r = c & 0xFF, g = (c >> 8) & 0xFF, b = (c >> 16) & 0xFF;
  // 1000 * Y < 127500, in integers so that the half-way case is exact.
  return 299 * r + 587 * g + 114 * b < 127500;
}

void StretchInto(ColorMap& map, const SourcePicture& picture) {
  if (IsEmpty(picture)) return;
  ForEachTarget(picture, [&](int x, int y, Colour c) { map.Set(x, y, c & 0xFFFFFF); });
}

void StretchInto(Mask& mask, const SourcePicture& picture) {
  if (IsEmpty(picture)) return;
  ForEachTarget(picture, [&](int x, int y, Colour c) { mask.SetBlack(x, y, NearerToBlack(c)); });
}

}  // namespace kalido
