#pragma once
#include <optional>
#include <string>

namespace kalido {

// A sheet of paper in millimetres, portrait (width <= height) for the named sizes.
struct PaperSize {
  double widthMm = 210;
  double heightMm = 297;
};

// "A0".."A6", "Letter", "Legal", "Tabloid" (case-insensitive) or "WIDTHxHEIGHTmm"
// (e.g. "300x400mm", each side 10..5000 mm). None for anything else.
std::optional<PaperSize> ParsePaperSize(const std::string& text);

// Where the 440 x 440 square lands on the paper: its top-left corner and the
// millimetres per pixel.
struct PlotPlacement {
  double paperWidthMm = 0;
  double paperHeightMm = 0;
  double leftMm = 0;
  double topMm = 0;
  double mmPerPixel = 0;
  double SquareMm() const;  // the square's side on paper
};

// The square on `paper` (sides swapped when `landscape`): scaled to fit inside the
// margins and centred, or at `mmPerPixel` when given and centred. The message when
// the margins leave no room or the square at the given scale does not fit inside
// them.
struct PlacementResult {
  std::optional<PlotPlacement> placement;
  std::string error;
};
PlacementResult PlaceSquareOnPaper(PaperSize paper, bool landscape, double marginMm,
                                   std::optional<double> mmPerPixel);

}  // namespace kalido
