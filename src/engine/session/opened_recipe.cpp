/*
 * Completes a recipe's snapshot with what the recipe text leaves out: the pictures, a measured
 * mask and, where needed, the session's points. The controls come first, because they say whether
 * the mask is measured inverted.
 */
#include "engine/session/opened_recipe.h"

#include <utility>

#include "engine/attributes/attributes.h"
#include "engine/generators/page_registry.h"
#include "engine/session/pattern_session.h"

namespace kalido {
namespace {

// The start-up mask measured for `invert`, measured once for each.
Mask MeasuredStartUp(bool invert) {
  Mask mask = Mask::StartUp();
  mask.MeasureMask(invert);
  return mask;
}

const Mask& MeasuredStartUpMask(bool invert) {
  static const Mask measured[2] = {MeasuredStartUp(false), MeasuredStartUp(true)};
  return measured[invert ? 1 : 0];
}

}  // namespace

DrawingSnapshot SnapshotToOpen(const RecipeContents& recipe, std::optional<ColorMap> colorMap,
                               std::optional<Mask> mask, PatternSession& session) {
  DrawingSnapshot snapshot = recipe.snapshot;
  const bool invert = ReadAttributes(SnapshotControls(snapshot.controls)).maskInvert;
  // The cached start-up mask is already measured, so only a carried one is measured below. The
  // optional still counts as filled after its mask is moved out, which keeps that test valid.
  Mask measured = mask ? std::move(*mask) : Mask(MeasuredStartUpMask(invert));
  if (mask) measured.MeasureMask(invert);
  if (GeneratorPageAt(snapshot.page).points == PointSetup::Hidden) {
    snapshot.points = session.points();
    SetupPagePoints(snapshot.points, snapshot.page);
  }
  snapshot.colorMap = session.history().ShareColorMap(colorMap ? *colorMap : ColorMap::StartUp());
  snapshot.mask = session.history().ShareMask(measured);
  // Comes last, since the repeated runs draw with the pictures and points set above.
  return LastOfRuns(std::move(snapshot), recipe.runs);
}

}  // namespace kalido
