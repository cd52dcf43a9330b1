#pragma once
#include <functional>

#include "engine/attributes/color_map.h"
#include "engine/attributes/mask.h"
#include "engine/base/colour.h"

namespace kalido {

// A loaded picture as the stretch sees it: `width` x `height` source pixels, read
// through `colourAt(x, y)` (0x00BBGGRR) for 0 <= x < width and 0 <= y < height.
struct SourcePicture {
  int width = 0;
  int height = 0;
  std::function<Colour(int x, int y)> colourAt;
};

// Loads cover the box (0, 0)-(439, 439) without its right column and bottom row.
inline constexpr int kStretchSize = 439;

// The source column (or row) for target t in 0..438 when `size` source pixels are
// stretched over 439: floor(t * size / 439), whole pixels, no smoothing.
int StretchSourceIndex(int t, int size);

// True when `c` is nearer to black than to white. The distance is taken on the luma
// Y = 0.299 R + 0.587 G + 0.114 B: black when Y < 127.5, so a colour exactly half-way
// goes to white.
bool NearerToBlack(Colour c);

// Writes the whole picture, scaled to 439 x 439, over pixels 0..438 of the map (or
// of the mask, each pixel turned black or white by NearerToBlack). Column and row
// 439 keep their colour. An empty picture writes nothing.
void StretchInto(ColorMap& map, const SourcePicture& picture);
void StretchInto(Mask& mask, const SourcePicture& picture);

}  // namespace kalido
