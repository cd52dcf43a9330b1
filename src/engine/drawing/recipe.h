#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "engine/controls/control_reader.h"
#include "engine/points/control_points.h"

namespace kalido {

// How a drawing came about: enough to run it again with kalido-render.
struct RunRecord {
  int page = 13;
  std::uint32_t seedBefore = 0;            // the random seed as it stood before the run
  std::optional<std::uint32_t> clockRead;  // what a Mosaic reseed read
  bool withPoints = false;                 // the page draws from the control points
};

struct PictureNotes {
  bool colorMapLoaded = false;
  bool maskLoaded = false;
};

// The kalido-render command line that reproduces a drawing: the page, every control
// that differs from its start value, the control points of the pages that use
// them, the seed and the clock; followed by a note line for each loaded picture
// (pictures are not embedded, so such a drawing needs the same picture given).
std::string RecipeText(const RunRecord& run, const ControlReader& controls,
                       const ControlPoints& points, const PictureNotes& pictures);

}  // namespace kalido
