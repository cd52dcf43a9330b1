#pragma once
#include <QString>

class QMimeData;

namespace kalido {

inline constexpr const char* kMaskAllowsNoPixel = "The placement mask allows no pixel";

// True for the pages that record nothing at all while the mask allows no pixel,
// mask on or off (Rnd points, Rnd lines): the square then keeps its old picture.
bool EmptyMaskStopsPage(int pageIndex);

// "Copied: SVG, EMF, PNG": the forms of the drawing that `copied` offers.
QString CopiedFormatsText(const QMimeData& copied);

}  // namespace kalido
