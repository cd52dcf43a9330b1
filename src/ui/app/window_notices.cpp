/*
 * Produces two small facts for the window's messages: whether an empty mask stops the page at a
 * given index, and which formats a copied drawing offers.
 */
#include "ui/app/window_notices.h"

#include <QMimeData>
#include <QStringList>

#include "output/drawing_mime_qt.h"

namespace kalido {

bool EmptyMaskStopsPage(int pageIndex) {
  constexpr int kRndPoints = 6, kRndLines = 7;
  return pageIndex == kRndPoints || pageIndex == kRndLines;
}

QString CopiedFormatsText(const QMimeData& copied) {
  // With none of the three forms present the list stays empty and the text is "Copied: ".
  QStringList forms;
  if (copied.hasFormat(kSvgMime)) forms << "SVG";
  if (copied.hasFormat(kEmfMime)) forms << "EMF";
  if (copied.hasImage()) forms << "PNG";
  return "Copied: " + forms.join(", ");
}

}  // namespace kalido
