/*
 * Shrinks square drawings to half size and lays the results out as one grey sheet of framed,
 * numbered cells. Thumbnail makes the small pictures; ComposeContactSheet then places them in
 * cells and has DrawNumber paint each label beneath. All painting on the sheet after its grey fill
 * goes through Put, which clips, so the callers need no bounds checks of their own.
 */
#include "engine/sheet/contact_sheet.h"

#include <string>

namespace kalido {
namespace {

constexpr std::uint32_t kSheetGrey = 0xFFE8E8E8u;
constexpr std::uint32_t kFrameGrey = 0xFFA0A0A0u;
constexpr std::uint32_t kLabelInk = 0xFF202020u;

// Digits 0-9, 5 x 7, each row's five pixels in the low bits, leftmost highest.
constexpr std::uint8_t kDigits[10][7] = {
    {0x0E, 0x11, 0x13, 0x15, 0x19, 0x11, 0x0E}, {0x04, 0x0C, 0x04, 0x04, 0x04, 0x04, 0x0E},
    {0x0E, 0x11, 0x01, 0x02, 0x04, 0x08, 0x1F}, {0x1F, 0x02, 0x04, 0x02, 0x01, 0x11, 0x0E},
    {0x02, 0x06, 0x0A, 0x12, 0x1F, 0x02, 0x02}, {0x1F, 0x10, 0x1E, 0x01, 0x01, 0x11, 0x0E},
    {0x06, 0x08, 0x10, 0x1E, 0x11, 0x11, 0x0E}, {0x1F, 0x01, 0x02, 0x04, 0x08, 0x08, 0x08},
    {0x0E, 0x11, 0x11, 0x0E, 0x11, 0x11, 0x0E}, {0x0E, 0x11, 0x11, 0x0F, 0x01, 0x02, 0x0C},
};

// A pixel outside the image is dropped, so a number too wide for its place is cut at the sheet's
// edge instead of writing past the vector.
void Put(SheetImage& image, int x, int y, std::uint32_t pixel) {
  if (x >= 0 && y >= 0 && x < image.width && y < image.height)
    image.pixels[static_cast<std::size_t>(y) * image.width + x] = pixel;
}

}  // namespace

SheetImage Thumbnail(const PixelImage& square) {
  SheetImage out{kThumbnailSide, kThumbnailSide,
                 std::vector<std::uint32_t>(kThumbnailSide * kThumbnailSide)};
  for (int y = 0; y < kThumbnailSide; ++y)
    for (int x = 0; x < kThumbnailSide; ++x) {
      const std::uint32_t quad[4] = {square.row(2 * y)[2 * x], square.row(2 * y)[2 * x + 1],
                                     square.row(2 * y + 1)[2 * x],
                                     square.row(2 * y + 1)[2 * x + 1]};
      // Starts opaque black; the loop fills in the three colour bytes and leaves out the source's
      // top byte.
      std::uint32_t pixel = 0xFF000000u;
      // Each channel is averaged by itself. Values 10, 10, 11, 11 give (2 + 42) / 4 = 11, and four
      // times 255 gives 1022 / 4 = 255, so no sum spills into the next channel.
      for (int shift : {0, 8, 16}) {
        std::uint32_t sum = 2;  // rounds the mean to nearest
        for (std::uint32_t p : quad) sum += (p >> shift) & 0xFFu;
        pixel |= (sum / 4) << shift;
      }
      out.pixels[static_cast<std::size_t>(y) * kThumbnailSide + x] = pixel;
    }
  return out;
}

void DrawNumber(SheetImage& image, std::uint32_t number, int centreX, int centreY, int size,
                std::uint32_t pixel) {
  const std::string digits = std::to_string(number);
  // Five font columns and one blank column.
  const int advance = 6 * size;
  // The last digit's blank column is taken off, or the number would sit left of centre: two digits
  // at size 2 are 2 * 12 - 2 = 22 wide.
  const int width = static_cast<int>(digits.size()) * advance - size;
  int left = centreX - width / 2;
  const int top = centreY - 7 * size / 2;
  for (char digit : digits) {
    const std::uint8_t* rows = kDigits[digit - '0'];
    for (int row = 0; row < 7; ++row)
      for (int column = 0; column < 5; ++column)
        if (rows[row] & (0x10 >> column))
          for (int dy = 0; dy < size; ++dy)
            for (int dx = 0; dx < size; ++dx)
              Put(image, left + column * size + dx, top + row * size + dy, pixel);
    left += advance;
  }
}

SheetImage ComposeContactSheet(const std::vector<std::optional<SheetImage>>& thumbnails,
                               const std::vector<std::uint32_t>& labels,
                               ContactSheetLayout layout) {
  SheetImage sheet{layout.columns * kSheetCellWidth, layout.rows * kSheetCellHeight, {}};
  sheet.pixels.assign(static_cast<std::size_t>(sheet.width) * sheet.height, kSheetGrey);
  const std::size_t cells = static_cast<std::size_t>(layout.columns) * layout.rows;
  // The labels decide how many cells are drawn: a cell without one gets neither frame nor picture.
  // With zero columns the loop never starts, so the divisions by the column count are not reached.
  for (std::size_t i = 0; i < cells && i < labels.size(); ++i) {
    // With 4 columns, i = 5 lands in column 1 of row 1.
    const int left = static_cast<int>(i % layout.columns) * kSheetCellWidth + kSheetPadding;
    const int top = static_cast<int>(i / layout.columns) * kSheetCellHeight + kSheetPadding;
    // Running from -1 to kThumbnailSide includes the corners. The frame lies one pixel outside the
    // picture, within the padding, so the thumbnail doesn't cover it.
    for (int k = -1; k <= kThumbnailSide; ++k) {
      Put(sheet, left + k, top - 1, kFrameGrey);
      Put(sheet, left + k, top + kThumbnailSide, kFrameGrey);
      Put(sheet, left - 1, top + k, kFrameGrey);
      Put(sheet, left + kThumbnailSide, top + k, kFrameGrey);
    }
    if (i < thumbnails.size() && thumbnails[i]) {
      const SheetImage& thumb = *thumbnails[i];
      for (int y = 0; y < thumb.height; ++y)
        for (int x = 0; x < thumb.width; ++x)
          Put(sheet, left + x, top + y,
              thumb.pixels[static_cast<std::size_t>(y) * thumb.width + x]);
    }
    // The centre is 8 + 11 - 2 = 17 pixels below the picture; digits 14 high then take rows 10 to
    // 23 of the 30 left in the cell.
    DrawNumber(sheet, labels[i], left + kThumbnailSide / 2,
               top + kThumbnailSide + kSheetPadding + kSheetLabelHeight / 2 - 2, 2, kLabelInk);
  }
  return sheet;
}

}  // namespace kalido
