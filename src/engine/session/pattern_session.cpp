/*
 * Runs page generators over the session's state and keeps the latest drawing together with the
 * seed, clock reading and picture notes that produced it. A run that succeeds replaces these
 * together, and recording then turns them into a history entry, which goes to the history file as
 * well when one is kept. Replaying sets the seed and, if needed, the clock, and then takes the
 * same path as a fresh run.
 */
#include "engine/session/pattern_session.h"

#include <utility>

#include "engine/attributes/attributes.h"
#include "engine/base/vector_state.h"

namespace kalido {
namespace {

// Passes the clock through and remembers what it read.
class RecordingClock final : public SeedClock {
 public:
  explicit RecordingClock(SeedClock& inner) : inner_(inner) {}
  // Assigning to the optional yields the optional itself, so the outer star returns the value just
  // stored. A run that never reads the clock leaves read_ empty.
  std::uint32_t Read() override { return *(read_ = inner_.Read()); }
  std::optional<std::uint32_t> read_;

 private:
  SeedClock& inner_;
};

}  // namespace

PatternSession::PatternSession(DrawingFrame frame)
    : frame_(frame),
      colorMap_(ColorMap::StartUp()),
      mask_(Mask::StartUp()),
      points_(ControlPoints::StartUp()),
      clock_(std::make_unique<MonotonicSeedClock>()) {}

bool PatternSession::RunGenerator(int pageIndex, const ControlReader& controls, bool formVisible) {
  if (pageIndex < 0 || pageIndex >= kGeneratorPageCount) return false;
  const GeneratorPage& page = GeneratorPageAt(pageIndex);
  ClearUpperVectorState();  // see base/vector_state.h: a window process leaves it dirty
  const Attributes attributes = ReadAttributes(controls);
  RecordingClock clock(*clock_);
  // Taken before the generator draws from random_, as a replay has to start from this seed.
  const std::uint32_t seedBefore = random_.seed();
  GeneratorContext ctx{random_, attributes, colorMap_, mask_, points_, formVisible, clock, frame_};
  std::optional<Drawing> drawing = page.generator(controls, ctx);
  // A declined run leaves the current drawing, its record and the run count as they were.
  if (!drawing) return false;
  currentDrawing_ = std::move(drawing);
  ++recordedRuns_;
  currentRun_ = {pageIndex, seedBefore, clock.read_, page.points != PointSetup::Hidden};
  // A copy, so that loading another picture later does not change what is noted for this drawing.
  currentPictures_ = pictureNotes_;
  return true;
}

bool PatternSession::RecordDrawing(std::optional<std::vector<std::string>> captions) {
  DrawingSnapshot snapshot = SnapshotOfCurrentRun(*this, controls_.state(), history_);
  if (captions) snapshot.captions = history_.ShareCaptions(std::move(*captions));
  if (!history_.Record(std::move(snapshot))) return false;
  if (historyFile_)
    historyFileError_ = historyFile_->Append(history_.at(history_.currentIndex()).snapshot);
  return true;
}

std::string PatternSession::KeepHistoryIn(const std::string& path) {
  historyFile_ = std::make_unique<HistoryFile>(path);
  HistoryFile::LoadResult loaded = historyFile_->Load();
  // The file is loaded before the current entry is appended, so the loaded list cannot contain
  // that append. The comparison and the append come before InsertEarlier, which takes the list
  // over and changes the history that `current` refers into.
  if (!history_.empty()) {
    const DrawingSnapshot& current = history_.at(history_.currentIndex()).snapshot;
    const bool kept = !loaded.snapshots.empty() && SameDrawing(loaded.snapshots.back(), current);
    if (!kept) historyFileError_ = historyFile_->Append(current);
  }
  history_.InsertEarlier(std::move(loaded.snapshots));
  return loaded.problem;
}

std::string PatternSession::ClearHistory() {
  history_.KeepOnlyCurrent();
  if (!historyFile_ || history_.empty()) return {};
  return historyFile_->Clear(&history_.at(history_.currentIndex()).snapshot);
}

bool PatternSession::ReplayRun(int pageIndex, const ControlReader& controls,
                               std::uint32_t seedBefore, std::optional<std::uint32_t> clockRead) {
  random_.set_seed(seedBefore);
  if (!clockRead) return RunGenerator(pageIndex, controls, /*formVisible=*/true);
  // The fixed clock serves this one run; the session's own clock is put back whether or not the
  // generator drew.
  std::unique_ptr<SeedClock> own =
      std::exchange(clock_, std::make_unique<FixedSeedClock>(*clockRead));
  const bool recorded = RunGenerator(pageIndex, controls, /*formVisible=*/true);
  clock_ = std::move(own);
  return recorded;
}

}  // namespace kalido
