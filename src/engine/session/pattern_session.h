#pragma once
#include <memory>
#include <optional>

#include "engine/attributes/color_map.h"
#include "engine/attributes/mask.h"
#include "engine/base/random.h"
#include "engine/controls/control_reader.h"
#include "engine/controls/control_values.h"
#include "engine/drawing/drawing.h"
#include "engine/generators/page_registry.h"
#include "engine/generators/seed_clock.h"
#include "engine/points/control_points.h"
#include "engine/session/drawing_history.h"
#include "engine/session/history_file.h"
#include "engine/session/recipe.h"

namespace kalido {

// What a drawing is made of, without any window: the page, every control's value,
// the random generator and clock, the colour map, the mask, the control points and
// the current drawing. The window, the renderers and the browser page are faces over
// it: they push what the user changes into it and ask it to redraw.
class PatternSession {
 public:
  explicit PatternSession(DrawingFrame frame = {});

  // The page the next Redraw draws (0 to kGeneratorPageCount - 1).
  int page() const { return page_; }
  void SetPage(int pageIndex) { page_ = pageIndex; }
  // Every control's value, as the face's controls show it.
  ControlValues& controls() { return controls_; }
  const ControlValues& controls() const { return controls_; }
  // Runs the page's generator against the controls (RunGenerator).
  bool Redraw(bool formVisible = true) { return RunGenerator(page_, controls_, formVisible); }

  // The drawings shown so far. RecordDrawing adds the current drawing with the
  // controls as they stand and the face's caption texts (none: no captions), and
  // says whether it is a new entry (an identical drawing adds none).
  DrawingHistory& history() { return history_; }
  const DrawingHistory& history() const { return history_; }
  bool RecordDrawing(std::optional<std::vector<std::string>> captions = std::nullopt);
  // Keeps the history in the file at `path` from now on (its folder must exist): the
  // drawings of earlier runs go before the current entry, which the file gets unless
  // its last drawing is the same, and RecordDrawing appends every new entry. Returns
  // what was wrong with the file, empty when nothing was.
  std::string KeepHistoryIn(const std::string& path);
  // The file the history is kept in; null while it lasts only as long as the session.
  const HistoryFile* historyFile() const { return historyFile_.get(); }
  // What the last write to the history file said: empty when it worked.
  const std::string& historyFileError() const { return historyFileError_; }
  // Keeps only the current entry, in the file too. Returns the file's error, if any.
  std::string ClearHistory();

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
  int page_ = PageIndex(kStartPage);
  ControlValues controls_;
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
  DrawingHistory history_;
  std::unique_ptr<HistoryFile> historyFile_;
  std::string historyFileError_;
};

}  // namespace kalido
