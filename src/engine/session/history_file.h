#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/session/drawing_history.h"
#include "engine/session/history_records.h"

namespace kalido {

// The history kept on disk between runs (the format is in history_records.h). Every
// drawing is appended as it is made, as one whole write under an advisory lock
// (flock) on a file opened for appending, so a crash or a killed process loses
// nothing written and several windows at once interleave whole records. When the
// file holds more than `maxEntries` (plus a quarter) or more than `maxBytes`, it is
// rewritten (under the same lock, into a new file renamed over the old) with the
// newest entries and the pictures they use. A file that is not a history file, or
// whose records fail their check, is set aside beside it (".damaged", ".damaged-2",
// ...) and never stops the start; the drawings readable before the damage are kept.
class HistoryFile {
 public:
  struct Limits {
    std::size_t maxEntries = DrawingHistory::kDefaultMaxEntries;
    std::size_t maxBytes = std::size_t{128} << 20;
  };

  explicit HistoryFile(std::string path) : HistoryFile(std::move(path), Limits{}) {}
  HistoryFile(std::string path, Limits limits);

  struct LoadResult {
    std::vector<DrawingSnapshot> snapshots;  // oldest first, at most maxEntries
    std::string problem;  // empty, or what was wrong with the file and what was done
  };
  // Reads the file, creating it when missing (its folder must exist). A last record
  // cut short is cut off the file.
  LoadResult Load();
  // Appends one drawing, with the pictures and captions the file does not hold yet.
  // Returns an error text, empty when written.
  std::string Append(const DrawingSnapshot& snapshot);
  // Replaces the file by one that holds only `keep` (none when null).
  std::string Clear(const DrawingSnapshot* keep);

  const std::string& path() const { return path_; }
  // Entries in the file as far as this writer knows (others may have added some).
  std::size_t knownEntries() const { return knownEntries_; }

  // Writes the file's data through to the disk; safe to call from another thread.
  static void SyncToDisk(const std::string& path);

 private:
  struct Locked;
  EntryKeys KeysOf(const DrawingSnapshot& snapshot);
  // Rewrites the open, locked file `fd` with its newest entries within the limits.
  std::string Compact(int fd);
  // Writes the newest entries that `bytes` (a history file's contents) holds within
  // the limits, with the parts they use, as the new history file.
  std::string Rewrite(std::string_view bytes);
  // Writes `contents` to a new file and renames it over the history file.
  std::string Replace(const std::string& contents);
  std::string SetAside();
  void Remember(int fd);

  std::string path_;
  Limits limits_;
  std::uint64_t device_ = 0, inode_ = 0;  // the file the parts below are in
  std::set<std::uint64_t> partsInFile_;
  std::size_t knownEntries_ = 0;
  // The last parts seen and their keys: a key is a hash of a whole picture, taken
  // again only when the picture changes.
  std::shared_ptr<const ColorMap> lastMap_;
  std::shared_ptr<const Mask> lastMask_;
  std::shared_ptr<const std::vector<std::string>> lastCaptions_;
  EntryKeys lastKeys_;
};

}  // namespace kalido
