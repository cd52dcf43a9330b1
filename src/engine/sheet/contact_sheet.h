#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/drawing/pixel_image.h"

namespace kalido {

// A picture of any size in display pixels (0xFFRRGGBB), row-major.
struct SheetImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;
};

// The seeds of a contact sheet laid out in `columns` x `rows` cells, row by row.
struct ContactSheetLayout {
  int columns = 1;
  int rows = 1;
};

// Sizes of a cell: the square at half size with a grey frame, the seed number
// under it.
inline constexpr int kThumbnailSide = kSquareSize / 2;
inline constexpr int kSheetPadding = 8;
inline constexpr int kSheetLabelHeight = 22;
inline constexpr int kSheetCellWidth = kThumbnailSide + 2 * kSheetPadding;
inline constexpr int kSheetCellHeight = kThumbnailSide + 2 * kSheetPadding + kSheetLabelHeight;

// The square at half size: each thumbnail pixel the mean of its 2 x 2 pixels.
SheetImage Thumbnail(const PixelImage& square);

// A light grey sheet of layout.columns x layout.rows cells; cell i (row by row)
// shows thumbnails[i] (none: left empty) framed, with labels[i] in digits under
// it. Cells past the thumbnails stay empty.
SheetImage ComposeContactSheet(const std::vector<std::optional<SheetImage>>& thumbnails,
                               const std::vector<std::uint32_t>& labels, ContactSheetLayout layout);

// Draws the decimal digits of `number` in a 5 x 7 pixel font, each font pixel
// `size` x `size` pixels, centred on (centreX, centreY).
void DrawNumber(SheetImage& image, std::uint32_t number, int centreX, int centreY, int size,
                std::uint32_t pixel);

}  // namespace kalido
