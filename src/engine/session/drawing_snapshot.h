#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/attributes/color_map.h"
#include "engine/attributes/mask.h"
#include "engine/controls/control_state.h"
#include "engine/points/control_points.h"
#include "engine/session/recipe.h"

namespace kalido {

class PatternSession;

// Everything needed to make one drawing again bit for bit: the page, every control,
// the four points, the random seed before the run, what a Mosaic reseed read, and
// the colour map and mask in force (shared between snapshots, never changed).
struct DrawingSnapshot {
  int page = 13;
  ControlState controls;
  ControlPoints points;
  std::uint32_t seedBefore = 0;
  std::optional<std::uint32_t> clockRead;
  std::shared_ptr<const ColorMap> colorMap;
  std::shared_ptr<const Mask> mask;
  PictureNotes pictures;  // whether the map and the mask were loaded by the user
  // The texts of the window's captions (labels and group boxes that handlers write),
  // in the window's own order; shared while they do not change. Null where no
  // window made the snapshot.
  std::shared_ptr<const std::vector<std::string>> captions;
};

// Puts `snapshot`'s points, pictures and notes into `session` and runs its page
// again from its seed and clock. The session then holds exactly the recorded drawing
// and the random state that followed it. False when the generator declined, which a
// snapshot of a recorded drawing never does.
bool ReplaySnapshot(const DrawingSnapshot& snapshot, PatternSession& session);

}  // namespace kalido
