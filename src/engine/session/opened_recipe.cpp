#include "engine/session/opened_recipe.h"

#include <utility>

#include "engine/attributes/attributes.h"
#include "engine/generators/page_registry.h"
#include "engine/session/pattern_session.h"

namespace kalido {

DrawingSnapshot SnapshotToOpen(const RecipeContents& recipe, std::optional<ColorMap> colorMap,
                               std::optional<Mask> mask, PatternSession& session) {
  DrawingSnapshot snapshot = recipe.snapshot;
  Mask measured = mask ? std::move(*mask) : Mask::StartUp();
  measured.MeasureMask(ReadAttributes(SnapshotControls(snapshot.controls)).maskInvert);
  if (GeneratorPageAt(snapshot.page).points == PointSetup::Hidden) {
    snapshot.points = session.points();
    SetupPagePoints(snapshot.points, snapshot.page);
  }
  snapshot.colorMap = session.history().ShareColorMap(colorMap ? *colorMap : ColorMap::StartUp());
  snapshot.mask = session.history().ShareMask(measured);
  return LastOfRuns(std::move(snapshot), recipe.runs);
}

}  // namespace kalido
