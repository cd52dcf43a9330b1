/*
 * Checks the page index before the engine's page lookup, so an index outside the table gives false
 * and moves no point.
 */
#include "ui/app/point_reset_entry.h"

#include "engine/generators/page_registry.h"
#include "engine/points/point_reset.h"

namespace kalido {

bool PageHasPoints(int index) {
  return index >= 0 && index < kGeneratorPageCount && SetupHasPoints(GeneratorPageAt(index).points);
}

bool ResetPagePoints(ControlPoints& points, int index) {
  return PageHasPoints(index) && ResetPoints(points, GeneratorPageAt(index).points);
}

}  // namespace kalido
