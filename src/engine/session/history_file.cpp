/*
 * Keeps a drawing history in one file that several processes may share. Load reads the whole file,
 * mends or replaces it where needed, and remembers which pictures and captions it already holds,
 * so that Append writes only the parts still missing, followed by the entry. Each of these steps
 * runs under a Locked object, which holds the file lock until it goes out of scope. The device and
 * inode numbers tell whether the path still names the file that the remembered parts belong to.
 * Whenever the file outgrows its limits, Rewrite picks the newest entries and Replace swaps in a
 * new file by renaming.
 */
#include "engine/session/history_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <map>

namespace kalido {
namespace {

// Call this straight after the failed call, since a later system call may overwrite errno.
std::string ErrnoText(const std::string& what) { return what + ": " + std::strerror(errno); }

// One write may take only some of the bytes, so the view shrinks by what was written until it is
// empty. An interrupted write is tried again; a write of zero bytes counts as failure, which keeps
// the loop from spinning.
bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// Reads from offset 0 with pread, so the descriptor's own position neither matters nor moves. If
// the file ends early, `out` is cut to the bytes really read and the result is still true.
bool ReadAll(int fd, std::string& out) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) return false;
  out.resize(static_cast<std::size_t>(st.st_size));
  std::size_t done = 0;
  while (done < out.size()) {
    const ssize_t n = ::pread(fd, out.data() + done, out.size() - done, static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) break;  // shorter than it was a moment ago
    done += static_cast<std::size_t>(n);
  }
  out.resize(done);
  return true;
}

bool FileExists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0;
}

}  // namespace

// The history file opened for appending and locked; the lock is taken on the file the
// path names at that moment (a rewrite by another writer renames a new one over it).
struct HistoryFile::Locked {
  // Stays -1 when no lock was obtained; callers test this and then report `error`.
  int fd = -1;
  std::string error;

  explicit Locked(const std::string& path) {
    // Each round opens the path afresh, because a lock on a file that has been renamed away
    // protects nothing. The bound keeps a steady stream of rewrites from holding the caller here
    // for good.
    for (int attempt = 0; attempt < 20; ++attempt) {
      fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
      if (fd < 0) {
        error = ErrnoText("cannot open the history file");
        return;
      }
      int locked;
      do locked = ::flock(fd, LOCK_EX);
      while (locked != 0 && errno == EINTR);
      // Where the file system has no locks (some network ones, WebAssembly), go on
      // without: whole appends still do not mix within one program.
      if (locked != 0 &&
          (errno == ENOSYS || errno == ENOLCK || errno == EOPNOTSUPP || errno == EINVAL))
        locked = 0;
      // The lock counts only if the open file and the file now at the path have the same device
      // and inode. While flock waited, another writer may have renamed a new file into place, and
      // a record appended to the old one would be lost.
      struct stat held {
      }, named{};
      if (locked == 0 && ::fstat(fd, &held) == 0 && ::stat(path.c_str(), &named) == 0 &&
          held.st_dev == named.st_dev && held.st_ino == named.st_ino)
        return;
      ::close(fd);  // replaced while we waited: lock the new one
      // Marks the descriptor as closed, so the destructor does not close it again if this was the
      // last attempt.
      fd = -1;
    }
    error = "cannot lock the history file";
  }
  ~Locked() {
    if (fd >= 0) ::close(fd);  // closing releases the lock
  }
  Locked(const Locked&) = delete;
  Locked& operator=(const Locked&) = delete;
};

HistoryFile::HistoryFile(std::string path, Limits limits)
    : path_(std::move(path)), limits_(limits) {
  // With a limit of 0, Rewrite would drop every entry, even the drawing just appended.
  if (limits_.maxEntries < 1) limits_.maxEntries = 1;
}

void HistoryFile::Remember(int fd) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) return;
  device_ = static_cast<std::uint64_t>(st.st_dev);
  inode_ = static_cast<std::uint64_t>(st.st_ino);
}

// Takes the first free name: with ".damaged" and ".damaged-2" present, the file becomes
// ".damaged-3". An empty result means the rename failed and the file is still at its path.
std::string HistoryFile::SetAside() {
  std::string aside = path_ + ".damaged";
  for (int n = 2; n <= 100 && FileExists(aside); ++n)
    aside = path_ + ".damaged-" + std::to_string(n);
  if (::rename(path_.c_str(), aside.c_str()) != 0) return {};
  return aside;
}

// The new contents are synced before the rename, so a crash leaves either the old file or the
// complete new one at the path. On failure the old history file is untouched and the temporary one
// is removed.
std::string HistoryFile::Replace(const std::string& contents) {
  const std::string temp = path_ + ".new";
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return ErrnoText("cannot write the history file");
  const bool written = WriteAll(fd, contents) && ::fsync(fd) == 0;
  ::close(fd);
  if (!written || ::rename(temp.c_str(), path_.c_str()) != 0) {
    // The text is made before unlink, which may change errno.
    const std::string error = ErrnoText("cannot write the history file");
    ::unlink(temp.c_str());
    return error;
  }
  return {};
}

HistoryFile::LoadResult HistoryFile::Load() {
  LoadResult result;
  const Locked file(path_);
  if (file.fd < 0) return {{}, file.error};
  std::string bytes;
  if (!ReadAll(file.fd, bytes)) return {{}, ErrnoText("cannot read the history file")};
  const HistoryScan scan = ScanHistory(bytes);
  HistoryContents contents = DecodeHistory(scan.bodies);
  // Starts from what the file holds as read; a Rewrite further down replaces these values with
  // those of the new file.
  partsInFile_.clear();
  for (const auto& [key, body] : contents.partRecords) partsInFile_.insert(key);
  knownEntries_ = contents.entries.size();
  Remember(file.fd);
  using V = HistoryScan::Verdict;
  if (scan.verdict == V::Empty) {
    if (!WriteAll(file.fd, HistoryHeader()))
      result.problem = ErrnoText("cannot write the history file");
  } else if (scan.verdict == V::Fine) {
    // Appends go to the end of the file, so a torn record left there would sit in front of the
    // next good one.
    if (scan.tornTail && ::ftruncate(file.fd, static_cast<off_t>(scan.validEnd)) != 0)
      result.problem = ErrnoText("cannot repair the history file");
  } else {
    const std::string aside = SetAside();
    const char* what = scan.verdict == V::Damaged ? "was damaged"
                       : scan.verdict == V::Newer ? "comes from a newer version of the program"
                                                  : "is not a history file";
    result.problem = "The history file " + std::string(what);
    result.problem += aside.empty() ? "; it could not be set aside and is left as it is"
                                    : "; it was set aside as \"" + aside + "\"";
    if (scan.verdict == V::Damaged)
      result.problem += ", and the " + std::to_string(contents.entries.size()) +
                        " drawings before the damage were kept";
    result.problem += ".";
    // Only once the old file is out of the way is a new one written at the path, from the bytes
    // already in memory. If it could not be moved, rewriting would destroy it.
    if (!aside.empty()) {
      const std::string error = Rewrite(bytes);
      if (!error.empty()) result.problem += " " + error;
    }
  }
  // Loading trims at the exact limit, whereas Append lets the count run a quarter over: with 1000
  // entries allowed, Load rewrites at 1001 and Append at 1251.
  if (scan.verdict == V::Fine &&
      (knownEntries_ > limits_.maxEntries || bytes.size() > limits_.maxBytes)) {
    const std::string error = Rewrite(bytes);
    if (!error.empty()) result.problem = error;
  }
  // The caller gets only the newest entries even if the rewrite failed: of 1200 with a limit of
  // 1000, the first 200 are skipped.
  const std::size_t first = contents.entries.size() > limits_.maxEntries
                                ? contents.entries.size() - limits_.maxEntries
                                : 0;
  for (std::size_t i = first; i < contents.entries.size(); ++i)
    result.snapshots.push_back(std::move(contents.entries[i].snapshot));
  return result;
}

// Reads the file again instead of relying on this object's state, since other windows may have
// added records. Afterwards `fd` still refers to the replaced file, and writers waiting for its
// lock find the mismatch in Locked and open the new one.
std::string HistoryFile::Compact(int fd) {
  std::string bytes;
  if (!ReadAll(fd, bytes)) return ErrnoText("cannot read the history file");
  return Rewrite(bytes);
}

std::string HistoryFile::Rewrite(std::string_view bytes) {
  const HistoryScan scan = ScanHistory(bytes);
  // Contents with any other verdict yield no entries, so the new file holds just the header.
  const HistoryContents contents =
      scan.verdict == HistoryScan::Verdict::Fine || scan.verdict == HistoryScan::Verdict::Damaged
          ? DecodeHistory(scan.bodies)
          : HistoryContents{};
  std::map<std::uint64_t, std::string_view> parts(contents.partRecords.begin(),
                                                  contents.partRecords.end());
  // The newest entries that fit, each with the parts it needs.
  const std::size_t byteBudget = limits_.maxBytes / 4 * 3;
  // Walks from the newest entry backwards, with `first` as the index of the oldest one kept. If
  // 1251 entries all fit the bytes and the limit is 1000, it stops at 251. The budget is three
  // quarters of `maxBytes` (96 MiB of 128), which leaves room for appends before the next rewrite.
  std::size_t bytesKept = 0, first = contents.entries.size();
  std::set<std::uint64_t> kept;
  while (first > 0 && contents.entries.size() - first < limits_.maxEntries) {
    const HistoryContents::Item& item = contents.entries[first - 1];
    std::size_t size = item.body.size() + 8;
    // A part shared by several entries is counted once, with the newest entry that uses it.
    for (std::uint64_t key : {item.keys.colorMap, item.keys.mask, item.keys.captions})
      if (key != 0 && !kept.count(key)) size += parts[key].size() + 8;
    // The newest entry is exempt from the budget, so a single oversized drawing is still kept.
    if (first < contents.entries.size() && bytesKept + size > byteBudget) break;
    bytesKept += size;
    for (std::uint64_t key : {item.keys.colorMap, item.keys.mask, item.keys.captions})
      if (key != 0) kept.insert(key);
    --first;
  }
  std::string out = HistoryHeader();
  for (std::uint64_t key : kept) out += FrameRecord(parts[key]);
  for (std::size_t i = first; i < contents.entries.size(); ++i)
    out += FrameRecord(contents.entries[i].body);
  const std::string error = Replace(out);
  if (!error.empty()) return error;
  partsInFile_ = std::move(kept);
  knownEntries_ = contents.entries.size() - first;
  // Looks the file up by path, because the caller's descriptor belongs to the file just replaced.
  // Without the new identity, the next Append would take the file for another writer's and store
  // the parts again.
  struct stat st {};
  if (::stat(path_.c_str(), &st) == 0) {
    device_ = static_cast<std::uint64_t>(st.st_dev);
    inode_ = static_cast<std::uint64_t>(st.st_ino);
  }
  return {};
}

// Comparing pointers is enough because shared parts are never changed, and holding the last ones
// keeps their addresses from being reused. A null map or mask gets the key of the start-up one;
// null captions get 0, meaning none.
EntryKeys HistoryFile::KeysOf(const DrawingSnapshot& s) {
  if (s.colorMap && s.colorMap != lastMap_) {
    lastMap_ = s.colorMap;
    lastKeys_.colorMap = ContentKey(*s.colorMap);
  }
  if (s.mask && s.mask != lastMask_) {
    lastMask_ = s.mask;
    lastKeys_.mask = ContentKey(*s.mask);
  }
  if (s.captions && s.captions != lastCaptions_) {
    lastCaptions_ = s.captions;
    lastKeys_.captions = ContentKey(*s.captions);
  }
  return {s.colorMap ? lastKeys_.colorMap : ContentKey(ColorMap::StartUp()),
          s.mask ? lastKeys_.mask : ContentKey(Mask::StartUp()),
          s.captions ? lastKeys_.captions : 0};
}

std::string HistoryFile::Append(const DrawingSnapshot& snapshot) {
  // Hashing comes before locking, so other windows do not wait for it.
  const EntryKeys keys = KeysOf(snapshot);
  const Locked file(path_);
  if (file.fd < 0) return file.error;
  struct stat st {};
  if (::fstat(file.fd, &st) != 0) return ErrnoText("cannot read the history file");
  if (static_cast<std::uint64_t>(st.st_dev) != device_ ||
      static_cast<std::uint64_t>(st.st_ino) != inode_) {
    // Rewritten by another window, or made anew: it may lack any part.
    partsInFile_.clear();
    // The true count is unknown, so the file is taken to be full: with a limit of 1000, the 251st
    // append from here triggers a rewrite, which sets the exact count.
    knownEntries_ = limits_.maxEntries;
    Remember(file.fd);
  }
  std::string bytes = st.st_size == 0 ? HistoryHeader() : std::string();
  const ColorMap startMap = snapshot.colorMap ? ColorMap() : ColorMap::StartUp();
  const Mask startMask = snapshot.mask ? Mask() : Mask::StartUp();
  std::vector<std::uint64_t> added;
  // `record` is a function so that a picture is encoded only when the file lacks it. Key 0 returns
  // early, which also keeps null captions from being dereferenced. Parts precede the entry, so a
  // write cut short cannot leave an entry without them.
  auto part = [&](std::uint64_t key, auto record) {
    if (key == 0 || partsInFile_.count(key)) return;
    bytes += record();
    added.push_back(key);
  };
  part(keys.colorMap, [&] {
    return ColorMapRecord(snapshot.colorMap ? *snapshot.colorMap : startMap, keys.colorMap);
  });
  part(keys.mask,
       [&] { return MaskRecord(snapshot.mask ? *snapshot.mask : startMask, keys.mask); });
  part(keys.captions, [&] { return CaptionsRecord(*snapshot.captions, keys.captions); });
  bytes += EntryRecord(snapshot, keys);
  if (!WriteAll(file.fd, bytes)) {
    const std::string error = ErrnoText("cannot write the history file");
    // Nothing half-written stays: the next record would follow a broken one.
    if (::ftruncate(file.fd, st.st_size) != 0) return error;
    return error;
  }
  // Noted only after the write succeeded; otherwise later entries would refer to parts that were
  // never stored.
  partsInFile_.insert(added.begin(), added.end());
  ++knownEntries_;
  if (knownEntries_ > limits_.maxEntries + limits_.maxEntries / 4 ||
      static_cast<std::size_t>(st.st_size) + bytes.size() > limits_.maxBytes)
    return Compact(file.fd);
  return {};
}

std::string HistoryFile::Clear(const DrawingSnapshot* keep) {
  const Locked file(path_);
  if (file.fd < 0) return file.error;
  std::string out = HistoryHeader();
  partsInFile_.clear();
  knownEntries_ = 0;
  // The new file starts without any parts, so the map and mask are written unconditionally, the
  // start-up ones standing in for null.
  if (keep) {
    lastMap_ = nullptr;
    lastMask_ = nullptr;
    lastCaptions_ = nullptr;
    const EntryKeys keys = KeysOf(*keep);
    out += ColorMapRecord(keep->colorMap ? *keep->colorMap : ColorMap::StartUp(), keys.colorMap);
    out += MaskRecord(keep->mask ? *keep->mask : Mask::StartUp(), keys.mask);
    if (keys.captions != 0) out += CaptionsRecord(*keep->captions, keys.captions);
    out += EntryRecord(*keep, keys);
    partsInFile_ = {keys.colorMap, keys.mask};
    if (keys.captions != 0) partsInFile_.insert(keys.captions);
    knownEntries_ = 1;
  }
  const std::string error = Replace(out);
  struct stat st {};
  if (error.empty() && ::stat(path_.c_str(), &st) == 0) {
    device_ = static_cast<std::uint64_t>(st.st_dev);
    inode_ = static_cast<std::uint64_t>(st.st_ino);
  }
  return error;
}

// Uses its own descriptor and no member or lock, so it can run beside an Append. Append itself
// does not sync; a file that cannot be opened is passed over silently.
void HistoryFile::SyncToDisk(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return;
  ::fdatasync(fd);
  ::close(fd);
}

}  // namespace kalido
