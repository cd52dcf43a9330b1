/*
 * Keeps drawings in order, oldest in front, with a current position that moves back and forward,
 * and bounds them by entry count and estimated bytes. Record cuts off what lies after the current
 * entry and trims the front; InsertEarlier fills in older drawings ahead of the rest. Entries may
 * share pictures through pointers, so Hold and Release count the users of each picture and must be
 * paired for every entry that joins or leaves.
 */
#include "engine/session/drawing_history.h"

#include "engine/session/pattern_session.h"

namespace kalido {
namespace {

constexpr std::size_t kColorMapBytes =
    sizeof(ColorMap) + sizeof(Colour) * ColorMap::kSize * ColorMap::kSize;
constexpr std::size_t kMaskBytes = sizeof(Mask) + Mask::kSize * Mask::kSize;

std::size_t CaptionBytes(const std::vector<std::string>* captions) {
  if (!captions) return 0;
  std::size_t bytes = sizeof(*captions) + captions->capacity() * sizeof(std::string);
  // Texts of up to 15 characters are taken to fit inside the string object already counted; longer
  // ones add their buffer and its terminator, so a capacity of 30 adds 31.
  for (const std::string& c : *captions) bytes += c.size() > 15 ? c.capacity() + 1 : 0;
  return bytes;
}

}  // namespace

DrawingHistory::DrawingHistory(std::size_t maxEntries, std::size_t maxBytes)
    : maxEntries_(maxEntries < 1 ? 1 : maxEntries), maxBytes_(maxBytes) {}

std::size_t DrawingHistory::EntryBytes(const Entry& e) {
  return sizeof(Entry) + e.snapshot.controls.MemoryBytes();
}

// A picture's bytes are added only with its first user: three entries sharing one colour map count
// it once, with a user count of 3. Null pictures never enter the table.
void DrawingHistory::Hold(const Entry& e) {
  entryBytes_ += EntryBytes(e);
  auto hold = [&](const void* picture, std::size_t bytes) {
    if (picture && pictureUsers_[picture]++ == 0) pictureBytes_ += bytes;
  };
  hold(e.snapshot.colorMap.get(), kColorMapBytes);
  hold(e.snapshot.mask.get(), kMaskBytes);
  hold(e.snapshot.captions.get(), CaptionBytes(e.snapshot.captions.get()));
}

// Exact reverse of Hold, which must have run for this entry, since the lookup result is used
// unchecked. Call it before the entry is destroyed, while its pointers still identify the
// pictures.
void DrawingHistory::Release(const Entry& e) {
  entryBytes_ -= EntryBytes(e);
  auto release = [&](const void* picture, std::size_t bytes) {
    if (!picture) return;
    auto it = pictureUsers_.find(picture);
    if (--it->second == 0) {
      pictureUsers_.erase(it);
      pictureBytes_ -= bytes;
    }
  };
  release(e.snapshot.colorMap.get(), kColorMapBytes);
  release(e.snapshot.mask.get(), kMaskBytes);
  release(e.snapshot.captions.get(), CaptionBytes(e.snapshot.captions.get()));
}

void DrawingHistory::DropBack() {
  Release(entries_.back());
  entries_.pop_back();
}

void DrawingHistory::DropFront() {
  Release(entries_.front());
  entries_.pop_front();
  // Indices shift down by one, so this keeps current_ on the same entry; if the front itself was
  // current, its successor takes over.
  if (current_ > 0) --current_;
}

// Pictures match by pointer first, which spares comparing contents when they are shared. Captions
// take no part in the comparison.
bool SameDrawing(const DrawingSnapshot& a, const DrawingSnapshot& b) {
  auto same = [](const auto& x, const auto& y) { return x == y || (x && y && *x == *y); };
  return a.page == b.page && a.seedBefore == b.seedBefore && a.clockRead == b.clockRead &&
         a.controls.values == b.controls.values && a.points == b.points &&
         a.pictures.colorMapLoaded == b.pictures.colorMapLoaded &&
         a.pictures.maskLoaded == b.pictures.maskLoaded && same(a.colorMap, b.colorMap) &&
         same(a.mask, b.mask);
}

// Compares with the current entry, not the newest, so redrawing the same thing after going back
// keeps the forward entries. With A, B, C and B current, recording D drops C and leaves A, B, D.
bool DrawingHistory::Record(DrawingSnapshot snapshot) {
  // The entry keeps what the window showed then (a text typed on, "1." after "1",
  // draws the same and adds nothing).
  if (!entries_.empty() && SameDrawing(entries_[current_].snapshot, snapshot)) return false;
  while (CanGoForward()) DropBack();
  entries_.push_back({nextId_++, std::move(snapshot)});
  Hold(entries_.back());
  current_ = entries_.size() - 1;
  // The newest entry always stays, however large.
  while (entries_.size() > 1 && (entries_.size() > maxEntries_ || MemoryBytes() > maxBytes_))
    DropFront();
  return true;
}

// Expects the snapshots oldest first. Stopping at the first one that does not fit, rather than
// trying older ones, leaves no gap in the history.
void DrawingHistory::InsertEarlier(std::vector<DrawingSnapshot> snapshots) {
  const bool wasEmpty = entries_.empty();
  if (!snapshots.empty() && !entries_.empty() &&
      SameDrawing(snapshots.back(), entries_.front().snapshot))
    snapshots.pop_back();
  // Newest first, each in front, while the limits allow.
  for (auto it = snapshots.rbegin(); it != snapshots.rend(); ++it) {
    if (entries_.size() >= maxEntries_) break;
    if (!entries_.empty() && SameDrawing(*it, entries_.front().snapshot)) continue;
    Entry e{nextId_++, std::move(*it), true};
    // Checks the entry without its pictures first; only Hold can tell which pictures are new and
    // add bytes, hence the second check and the undo below.
    if (MemoryBytes() + EntryBytes(e) > maxBytes_) break;
    entries_.push_front(std::move(e));
    Hold(entries_.front());
    if (MemoryBytes() > maxBytes_) {  // its pictures were too much
      Release(entries_.front());
      entries_.pop_front();
      break;
    }
    ++current_;
  }
  // From empty, the increments overshoot: three inserts give 3, while the newest entry has index
  // 2.
  if (wasEmpty) current_ = entries_.empty() ? 0 : entries_.size() - 1;
}

const DrawingHistory::Entry* DrawingHistory::Back() {
  if (!CanGoBack()) return nullptr;
  return &entries_[--current_];
}

const DrawingHistory::Entry* DrawingHistory::Forward() {
  if (!CanGoForward()) return nullptr;
  return &entries_[++current_];
}

const DrawingHistory::Entry* DrawingHistory::Select(std::size_t index) {
  if (index >= entries_.size()) return nullptr;
  current_ = index;
  return &entries_[current_];
}

// Once the forward entries are gone the current one is last, so dropping from the front ends with
// it alone at index 0.
void DrawingHistory::KeepOnlyCurrent() {
  if (entries_.empty()) return;
  while (CanGoForward()) DropBack();
  while (entries_.size() > 1) DropFront();
}

// Only the latest map is remembered, so maps A, B, A in turn make two separate copies of A.
std::shared_ptr<const ColorMap> DrawingHistory::ShareColorMap(const ColorMap& map) {
  if (!lastColorMap_ || !(*lastColorMap_ == map))
    lastColorMap_ = std::make_shared<const ColorMap>(map);
  return lastColorMap_;
}

std::shared_ptr<const Mask> DrawingHistory::ShareMask(const Mask& mask) {
  if (!lastMask_ || !(*lastMask_ == mask)) lastMask_ = std::make_shared<const Mask>(mask);
  return lastMask_;
}

std::shared_ptr<const std::vector<std::string>> DrawingHistory::ShareCaptions(
    std::vector<std::string> captions) {
  if (!lastCaptions_ || *lastCaptions_ != captions)
    lastCaptions_ = std::make_shared<const std::vector<std::string>>(std::move(captions));
  return lastCaptions_;
}

// Page, seed and clock flag come from the run's record, but points and maps are read from the
// session as it is now, so call this before they change. Captions are not set here.
DrawingSnapshot SnapshotOfCurrentRun(const PatternSession& session, ControlState controls,
                                     DrawingHistory& history) {
  DrawingSnapshot s;
  s.page = session.currentRun().page;
  s.controls = std::move(controls);
  s.points = session.points();
  s.seedBefore = session.currentRun().seedBefore;
  s.clockRead = session.currentRun().clockRead;
  s.colorMap = history.ShareColorMap(session.colorMap());
  s.mask = history.ShareMask(session.mask());
  s.pictures = session.currentPictures();
  return s;
}

}  // namespace kalido
