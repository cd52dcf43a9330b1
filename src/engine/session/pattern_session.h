#pragma once
#include <memory>
#include <optional>

#include "engine/attributes/color_map.h"
#include "engine/attributes/mask.h"
#include "engine/base/random.h"
#include "engine/controls/control_reader.h"
#include "engine/drawing/drawing.h"
#include "engine/generators/page_registry.h"
#include "engine/generators/seed_clock.h"
#include "engine/points/control_points.h"
#include "engine/session/recipe.h"

namespace kalido {

// The program's pattern state without any window: the random generator, the
// current drawing, the colour map, the mask and the control points. The window and
// the headless renderer both run generators through it.
class PatternSession {
 public:
  explicit PatternSession(DrawingFrame frame = {});

  // Runs the generator of page `pageIndex` (0 to kGeneratorPageCount - 1) against `controls`.
  // Returns true when it recorded a drawing, which is then currentDrawing; false when the index is
  // out of range or the generator declined.
  bool RunGenerator(int pageIndex, const ControlReader& controls, bool formVisible);
  // Runs page `pageIndex` again as a recorded run went: the random generator starts
  // from `seedBefore` and a Mosaic reseed reads `clockRead` (when given).
  bool ReplayRun(int pageIndex, const ControlReader& controls, std::uint32_t seedBefore,
                 std::optional<std::uint32_t> clockRead);

  // The drawing of the latest run that recorded one; empty only before the first.
  const std::optional<Drawing>& currentDrawing() const { return currentDrawing_; }
  // How many runs have recorded a drawing so far; tells a new drawing from an equal one.
  std::uint64_t recordedRuns() const { return recordedRuns_; }

  // How currentDrawing came about, and which pictures were loaded at the time.
  const RunRecord& currentRun() const { return currentRun_; }
  PictureNotes& pictureNotes() { return pictureNotes_; }
  const PictureNotes& currentPictures() const { return currentPictures_; }

  Random& random() { return random_; }
  ColorMap& colorMap() { return colorMap_; }
  const ColorMap& colorMap() const { return colorMap_; }
  Mask& mask() { return mask_; }
  const Mask& mask() const { return mask_; }
  ControlPoints& points() { return points_; }
  const ControlPoints& points() const { return points_; }
  const DrawingFrame& frame() const { return frame_; }

  // What the Mosaic reseed reads; the session owns a monotonic clock by default.
  void SetClock(std::unique_ptr<SeedClock> clock) { clock_ = std::move(clock); }
  SeedClock& clock() { return *clock_; }

 private:
  DrawingFrame frame_;
  Random random_;
  ColorMap colorMap_;
  Mask mask_;
  ControlPoints points_;
  std::unique_ptr<SeedClock> clock_;
  std::optional<Drawing> currentDrawing_;
  std::uint64_t recordedRuns_ = 0;
  RunRecord currentRun_;
  PictureNotes pictureNotes_;
  PictureNotes currentPictures_;
};

}  // namespace kalido
