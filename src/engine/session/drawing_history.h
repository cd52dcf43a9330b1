#pragma once
#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/session/drawing_snapshot.h"

namespace kalido {

// The drawings made since the program started, oldest first, with a current entry
// as in an editor's undo list: Back and Forward move it, and a new drawing made
// after stepping back drops the entries after the current one. The list keeps at
// most `maxEntries` entries and `maxBytes` of memory; the oldest go first.
// Colour maps and masks are shared between entries: Share* hands out the copy the
// previous entry used as long as the picture has not changed.
class DrawingHistory {
 public:
  struct Entry {
    std::uint64_t id;  // unique for the program's life; names a drawing for caches
    DrawingSnapshot snapshot;
    bool earlierRun = false;  // read from the history file at start-up
  };

  static constexpr std::size_t kDefaultMaxEntries = 1000;
  static constexpr std::size_t kDefaultMaxBytes = std::size_t{256} << 20;

  explicit DrawingHistory(std::size_t maxEntries = kDefaultMaxEntries,
                          std::size_t maxBytes = kDefaultMaxBytes);

  // Adds the drawing just shown after the current entry and makes it current, and
  // returns true. A drawing identical to the current entry (same page, controls,
  // points, random state, clock and pictures: only a text such as "1." for "1" may
  // differ) adds nothing and returns false.
  bool Record(DrawingSnapshot snapshot);
  // Puts drawings of earlier runs (oldest first) before every entry, as far as the
  // limits allow; the current entry stays current. The last of them is left out when
  // it is identical to the first entry.
  void InsertEarlier(std::vector<DrawingSnapshot> snapshots);
  // Moves the current entry one step; null (and no move) at either end.
  const Entry* Back();
  const Entry* Forward();
  // Makes entry `index` (0 = oldest) current; null when there is none.
  const Entry* Select(std::size_t index);
  // Keeps only the current entry (the start of a fresh history).
  void KeepOnlyCurrent();

  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  // Index of the current entry; meaningless while empty.
  std::size_t currentIndex() const { return current_; }
  const Entry& at(std::size_t index) const { return entries_[index]; }
  bool CanGoBack() const { return !entries_.empty() && current_ > 0; }
  bool CanGoForward() const { return current_ + 1 < entries_.size(); }

  // The memory the entries and their (shared) pictures hold.
  std::size_t MemoryBytes() const { return entryBytes_ + pictureBytes_; }

  std::shared_ptr<const ColorMap> ShareColorMap(const ColorMap& map);
  std::shared_ptr<const Mask> ShareMask(const Mask& mask);
  std::shared_ptr<const std::vector<std::string>> ShareCaptions(std::vector<std::string> captions);

 private:
  static std::size_t EntryBytes(const Entry& e);
  void Hold(const Entry& e);
  void Release(const Entry& e);
  void DropBack();
  void DropFront();

  std::size_t maxEntries_;
  std::size_t maxBytes_;
  std::deque<Entry> entries_;
  std::size_t current_ = 0;
  std::uint64_t nextId_ = 1;
  std::size_t entryBytes_ = 0;
  std::size_t pictureBytes_ = 0;
  std::map<const void*, std::size_t> pictureUsers_;  // shared part -> entries using it
  std::shared_ptr<const ColorMap> lastColorMap_;
  std::shared_ptr<const Mask> lastMask_;
  std::shared_ptr<const std::vector<std::string>> lastCaptions_;
};

// Whether two snapshots make the same drawing with the same state after it: all but
// the texts of the boxes and the captions agree.
bool SameDrawing(const DrawingSnapshot& a, const DrawingSnapshot& b);

class PatternSession;

// The snapshot of `session`'s latest recorded run, made with `controls` (the values
// the run read), sharing pictures through `history`.
DrawingSnapshot SnapshotOfCurrentRun(const PatternSession& session, ControlState controls,
                                     DrawingHistory& history);

}  // namespace kalido
