// The lasting history: what is appended comes back exactly in the next run, a record
// cut short is dropped, a damaged or foreign file is set aside, the file stays within
// its bounds, and two writers at once leave a readable file.
#include "engine/session/history_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#ifndef __EMSCRIPTEN__
#include <sys/wait.h>
#include <unistd.h>
#endif

#include "engine/controls/control_table.h"
#include "engine/drawing/vector_writers.h"
#include "engine/session/history_test_support.h"
#include "engine/session/pattern_session.h"

namespace kalido {
namespace {

namespace fs = std::filesystem;

class HistoryFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "kalido-history-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
    path_ = (folder_ / "history.kalido").string();
  }
  void TearDown() override { fs::remove_all(folder_); }

  std::string Bytes(const std::string& path) const {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  void Write(const std::string& bytes) const {
    std::ofstream(path_, std::ios::binary | std::ios::trunc) << bytes;
  }
  // Kinds of the records in the file, in order.
  std::vector<HistoryRecordKind> Kinds() const {
    const std::string bytes = Bytes(path_);
    std::vector<HistoryRecordKind> kinds;
    for (std::string_view body : ScanHistory(bytes).bodies)
      kinds.push_back(static_cast<HistoryRecordKind>(body[0]));
    return kinds;
  }
  std::size_t Count(HistoryRecordKind kind) const {
    const auto kinds = Kinds();
    return static_cast<std::size_t>(std::count(kinds.begin(), kinds.end(), kind));
  }

  fs::path folder_;
  std::string path_;
};

void ExpectSameSnapshot(const DrawingSnapshot& read, const DrawingSnapshot& made, std::size_t i) {
  EXPECT_EQ(read.page, made.page) << i;
  EXPECT_EQ(read.seedBefore, made.seedBefore) << i;
  EXPECT_EQ(read.clockRead, made.clockRead) << i;
  EXPECT_TRUE(read.controls == made.controls) << i;
  EXPECT_TRUE(read.points == made.points) << i;
  EXPECT_EQ(read.pictures.colorMapLoaded, made.pictures.colorMapLoaded) << i;
  EXPECT_EQ(read.pictures.maskLoaded, made.pictures.maskLoaded) << i;
  ASSERT_TRUE(read.colorMap && read.mask) << i;
  EXPECT_TRUE(*read.colorMap == *made.colorMap) << i;
  EXPECT_TRUE(*read.mask == *made.mask) << i;  // the measured state too
  ASSERT_EQ(read.captions != nullptr, made.captions != nullptr) << i;
  if (made.captions) {
    EXPECT_EQ(*read.captions, *made.captions) << i;
  }
}

// A drawing with the start-up pictures, shared as the window shares them, or `map`.
DrawingSnapshot Plain(std::uint32_t seed, std::shared_ptr<const ColorMap> map = nullptr) {
  static const auto startMap = std::make_shared<const ColorMap>(ColorMap::StartUp());
  static const auto startMask = std::make_shared<const Mask>(Mask::StartUp());
  DrawingSnapshot s;
  s.page = PageIndex(PageId::NonOverlap);
  s.seedBefore = seed;
  s.controls = ControlState::StartUp();
  s.colorMap = map ? std::move(map) : startMap;
  s.mask = startMask;
  return s;
}

std::vector<std::uint32_t> Seeds(const std::vector<DrawingSnapshot>& snapshots) {
  std::vector<std::uint32_t> seeds;
  for (const DrawingSnapshot& s : snapshots) seeds.push_back(s.seedBefore);
  return seeds;
}

std::vector<std::uint32_t> Range(std::uint32_t from, std::uint32_t to) {
  std::vector<std::uint32_t> r;
  for (std::uint32_t s = from; s < to; ++s) r.push_back(s);
  return r;
}

TEST_F(HistoryFileTest, TheNextRunReadsEveryDrawingBackExactly) {
  DrawingHistory history;
  std::vector<Made> made = ScriptedSequence(history);
  // Texts and captions of a window: a spin box showing "1." and two caption lists.
  const auto captionsA = std::make_shared<const std::vector<std::string>>(
      std::vector<std::string>{"Count: 150", "", "Größe ✓"});
  const auto captionsB =
      std::make_shared<const std::vector<std::string>>(std::vector<std::string>{"Count: 7"});
  const std::size_t ss1 = static_cast<std::size_t>(&ControlNamed("SS1") - AllControls().data());
  made[3].snapshot.controls.texts[ss1] = "1.";
  made[3].snapshot.controls.values[ss1] = 1;
  for (std::size_t i = 0; i < made.size(); ++i)
    made[i].snapshot.captions = i < 8 ? captionsA : captionsB;
  {
    HistoryFile file(path_);
    EXPECT_EQ(file.Load().problem, "");
    for (const Made& m : made) ASSERT_EQ(file.Append(m.snapshot), "");
  }
  // Each distinct picture and caption list is in the file once.
  std::vector<const ColorMap*> maps;
  std::vector<const Mask*> masks;
  for (const Made& m : made) {
    if (std::none_of(maps.begin(), maps.end(), [&](auto* p) { return *p == *m.snapshot.colorMap; }))
      maps.push_back(m.snapshot.colorMap.get());
    if (std::none_of(masks.begin(), masks.end(), [&](auto* p) { return *p == *m.snapshot.mask; }))
      masks.push_back(m.snapshot.mask.get());
  }
  ASSERT_EQ(maps.size(), 2u);   // the start-up map and the blue band
  ASSERT_GE(masks.size(), 3u);  // start-up, left half, left half inverted
  EXPECT_EQ(Count(HistoryRecordKind::Entry), made.size());
  EXPECT_EQ(Count(HistoryRecordKind::ColorMap), maps.size());
  EXPECT_EQ(Count(HistoryRecordKind::Mask), masks.size());
  EXPECT_EQ(Count(HistoryRecordKind::Captions), 2u);

  HistoryFile next(path_);
  const HistoryFile::LoadResult loaded = next.Load();
  EXPECT_EQ(loaded.problem, "");
  ASSERT_EQ(loaded.snapshots.size(), made.size());
  PatternSession session;
  session.random().set_seed(4242);
  for (std::size_t i = 0; i < made.size(); ++i) {
    ExpectSameSnapshot(loaded.snapshots[i], made[i].snapshot, i);
    ASSERT_TRUE(ReplaySnapshot(loaded.snapshots[i], session)) << i;
    EXPECT_EQ(WriteCommandListing(*session.currentDrawing()), made[i].listing) << i;
    EXPECT_EQ(session.random().seed(), made[i].seedAfter) << i;
  }
  // Read back, the entries share their pictures again.
  ASSERT_TRUE(made[8].snapshot.colorMap != made[9].snapshot.colorMap);  // the blue band
  EXPECT_EQ(loaded.snapshots[0].colorMap, loaded.snapshots[8].colorMap);
  EXPECT_NE(loaded.snapshots[8].colorMap, loaded.snapshots[9].colorMap);
  EXPECT_EQ(loaded.snapshots[9].colorMap, loaded.snapshots[10].colorMap);
}

TEST_F(HistoryFileTest, ALastRecordCutShortIsDropped) {
  for (std::uint32_t seed = 1; seed <= 3; ++seed) {
    HistoryFile file(path_);
    file.Load();
    ASSERT_EQ(file.Append(Plain(seed)), "");
  }
  const std::string whole = Bytes(path_);
  const HistoryScan scan = ScanHistory(whole);
  const std::size_t lastStart = scan.validEnd - (scan.bodies.back().size() + 8);
  // Cut anywhere inside the last record, or its check sum spoilt.
  std::vector<std::string> damaged;
  for (std::size_t cut : {std::size_t{1}, std::size_t{3}, std::size_t{4}, std::size_t{20},
                          whole.size() - lastStart - 1})
    damaged.push_back(whole.substr(0, whole.size() - cut));
  std::string flipped = whole;
  flipped.back() = static_cast<char>(flipped.back() ^ 0x40);
  damaged.push_back(flipped);
  for (const std::string& bytes : damaged) {
    Write(bytes);
    HistoryFile file(path_);
    const HistoryFile::LoadResult loaded = file.Load();
    EXPECT_EQ(loaded.problem, "") << bytes.size();
    EXPECT_EQ(Seeds(loaded.snapshots), Range(1, 3)) << bytes.size();
    // The torn bytes are gone: what is appended next reads back after the others.
    EXPECT_EQ(Bytes(path_).size(), lastStart);
    ASSERT_EQ(file.Append(Plain(9)), "");
    EXPECT_EQ(Seeds(HistoryFile(path_).Load().snapshots), (std::vector<std::uint32_t>{1, 2, 9}));
  }
}

TEST_F(HistoryFileTest, ADamagedOrForeignFileIsSetAsideAndTheStartGoesOn) {
  {
    HistoryFile file(path_);
    file.Load();
    for (std::uint32_t seed = 1; seed <= 4; ++seed) ASSERT_EQ(file.Append(Plain(seed)), "");
  }
  const std::string good = Bytes(path_);
  const HistoryScan scan = ScanHistory(good);
  // A byte of the third entry's body changed: records 0, 1 are the pictures.
  std::string damaged = good;
  const std::size_t third = static_cast<std::size_t>(scan.bodies[4].data() - good.data()) + 6;
  damaged[third] = static_cast<char>(damaged[third] ^ 1);
  std::string newer = good;
  newer[12] = 2;  // format version 2
  struct Case {
    const char* name;
    std::string bytes;
    std::vector<std::uint32_t> kept;
    const char* says;
  };
  const Case cases[] = {
      {"damaged record", damaged, {1, 2}, "was damaged"},
      {"foreign file", "<svg>not a history</svg>\n", {}, "is not a history file"},
      {"header cut short", good.substr(0, 10), {}, "is not a history file"},
      {"newer version", newer, {}, "newer version"},
      {"length out of bounds",
       good.substr(0, 16) + std::string("\xff\xff\xff\x7f", 4) + good.substr(20),
       {},
       "was damaged"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Write(c.bytes);
    HistoryFile file(path_);
    const HistoryFile::LoadResult loaded = file.Load();
    EXPECT_NE(loaded.problem.find(c.says), std::string::npos) << loaded.problem;
    EXPECT_NE(loaded.problem.find(path_ + ".damaged"), std::string::npos) << loaded.problem;
    EXPECT_EQ(Seeds(loaded.snapshots), c.kept);
    // The damaged bytes are kept as they were, beside the new file.
    EXPECT_EQ(Bytes(path_ + ".damaged"), c.bytes);
    fs::remove(path_ + ".damaged");
    // The new file is sound and goes on from what was kept.
    ASSERT_EQ(file.Append(Plain(7)), "");
    HistoryFile again(path_);
    const HistoryFile::LoadResult reread = again.Load();
    EXPECT_EQ(reread.problem, "");
    std::vector<std::uint32_t> expected = c.kept;
    expected.push_back(7);
    EXPECT_EQ(Seeds(reread.snapshots), expected);
  }
  // A second damaged file does not replace the first one set aside.
  Write("junk");
  HistoryFile(path_).Load();
  Write("more junk");
  HistoryFile(path_).Load();
  EXPECT_EQ(Bytes(path_ + ".damaged"), "junk");
  EXPECT_EQ(Bytes(path_ + ".damaged-2"), "more junk");
}

TEST_F(HistoryFileTest, TheFileKeepsTheNewestEntriesWithinItsBounds) {
  HistoryFile::Limits limits;
  limits.maxEntries = 8;
  HistoryFile file(path_, limits);
  file.Load();
  for (std::uint32_t seed = 0; seed < 24; ++seed) {
    ASSERT_EQ(file.Append(Plain(seed)), "");
    // Rewritten whenever it holds more than the bound and a quarter.
    EXPECT_LE(Count(HistoryRecordKind::Entry), 10u) << seed;
  }
  EXPECT_EQ(Seeds(HistoryFile(path_, limits).Load().snapshots), Range(16, 24));
  // The pictures no kept entry uses are gone; the one they use is kept.
  EXPECT_EQ(Count(HistoryRecordKind::ColorMap), 1u);

  // By bytes: every entry with a picture of its own (about 60 kB each here); the file
  // never grows past its bound, and what it keeps is the newest, intact.
  fs::remove(path_);
  limits.maxEntries = 1000;
  limits.maxBytes = 250000;
  HistoryFile big(path_, limits);
  big.Load();
  std::vector<std::shared_ptr<const ColorMap>> maps;
  for (std::uint32_t seed = 0; seed < 12; ++seed) {
    ColorMap map;  // runs of 16 pixels: about 50 kB in the file
    for (int y = 0; y < ColorMap::kSize; ++y)
      for (int x = 0; x < ColorMap::kSize; ++x)
        if ((x / 16 + y + static_cast<int>(seed)) % 2) map.Set(x, y, seed * 77 + 1);
    maps.push_back(std::make_shared<const ColorMap>(map));
    ASSERT_EQ(big.Append(Plain(seed, maps.back())), "");
    EXPECT_LE(Bytes(path_).size(), limits.maxBytes) << seed;
  }
  const std::vector<DrawingSnapshot> kept = HistoryFile(path_, limits).Load().snapshots;
  ASSERT_GE(kept.size(), 2u);
  EXPECT_LT(kept.size(), 12u);
  EXPECT_EQ(Seeds(kept), Range(12 - static_cast<std::uint32_t>(kept.size()), 12));
  for (const DrawingSnapshot& s : kept) EXPECT_TRUE(*s.colorMap == *maps[s.seedBefore]);
}

TEST_F(HistoryFileTest, TwoWritersTakingTurnsLeaveOneReadableFile) {
  // Two windows, each with a picture of its own; one of them rewrites the file (its
  // bound is small), after which the other must write its picture again.
  HistoryFile::Limits small;
  small.maxEntries = 6;
  HistoryFile a(path_, small), b(path_);
  a.Load();
  b.Load();
  ColorMap blue = ColorMap::StartUp();
  blue.FillBox(0, 0, 100, 100, 0xff0000u);
  const auto blueMap = std::make_shared<const ColorMap>(blue);
  for (std::uint32_t i = 0; i < 20; ++i) {
    ASSERT_EQ(a.Append(Plain(1000 + i)), "");
    ASSERT_EQ(b.Append(Plain(2000 + i, blueMap)), "");
  }
  const HistoryFile::LoadResult loaded = HistoryFile(path_).Load();
  EXPECT_EQ(loaded.problem, "");
  ASSERT_FALSE(loaded.snapshots.empty());
  // The file holds the newest entries in the order they were written, each with its
  // own writer's picture.
  std::vector<std::uint32_t> expected;
  for (std::uint32_t i = 0; i < 20; ++i) expected.insert(expected.end(), {1000 + i, 2000 + i});
  expected.erase(expected.begin(), expected.end() - static_cast<long>(loaded.snapshots.size()));
  EXPECT_EQ(Seeds(loaded.snapshots), expected);
  for (const DrawingSnapshot& s : loaded.snapshots)
    EXPECT_TRUE(*s.colorMap == (s.seedBefore >= 2000 ? blue : ColorMap::StartUp())) << s.seedBefore;
}

#ifndef __EMSCRIPTEN__
TEST_F(HistoryFileTest, TwoProcessesAppendingAtOnceLoseNothing) {
  HistoryFile(path_).Load();
  constexpr std::uint32_t kEach = 60;
  pid_t children[2];
  for (int c = 0; c < 2; ++c) {
    children[c] = ::fork();
    ASSERT_GE(children[c], 0);
    if (children[c] == 0) {
      HistoryFile file(path_);
      bool ok = true;
      for (std::uint32_t i = 0; i < kEach; ++i)
        ok = file.Append(Plain(10000 * (c + 1) + i)).empty() && ok;
      ::_exit(ok ? 0 : 1);
    }
  }
  for (pid_t child : children) {
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  const HistoryFile::LoadResult loaded = HistoryFile(path_).Load();
  EXPECT_EQ(loaded.problem, "");
  EXPECT_EQ(ScanHistory(Bytes(path_)).verdict, HistoryScan::Verdict::Fine);
  // Each writer's entries, in its own order.
  std::vector<std::uint32_t> first, second;
  for (std::uint32_t seed : Seeds(loaded.snapshots))
    (seed < 20000 ? first : second).push_back(seed);
  EXPECT_EQ(first, Range(10000, 10000 + kEach));
  EXPECT_EQ(second, Range(20000, 20000 + kEach));
}
#endif

// The session keeps its history: each new drawing once, in the file too, and the
// next session starts after the drawings of this one.
TEST_F(HistoryFileTest, ASessionKeepsEveryNewDrawingForTheNextOne) {
  std::vector<std::string> listings;
  {
    PatternSession session;
    session.SetPage(PageIndex(PageId::CrvLine));
    ASSERT_TRUE(session.Redraw());
    ASSERT_TRUE(session.RecordDrawing());
    EXPECT_EQ(session.KeepHistoryIn(path_), "");  // a new file: nothing wrong with it
    listings.push_back(WriteCommandListing(*session.currentDrawing()));
    EXPECT_FALSE(session.RecordDrawing());  // the same drawing again is no new entry
    session.controls().SetPosition("Line3_2", 9);
    ASSERT_TRUE(session.Redraw());
    ASSERT_TRUE(session.RecordDrawing({{"a caption"}}));
    listings.push_back(WriteCommandListing(*session.currentDrawing()));
    EXPECT_EQ(session.historyFileError(), "");
    EXPECT_EQ(session.history().size(), 2u);
  }
  PatternSession next;
  EXPECT_EQ(next.KeepHistoryIn(path_), "");
  ASSERT_EQ(next.history().size(), 2u);
  const DrawingSnapshot& last = next.history().at(1).snapshot;
  EXPECT_EQ(SnapshotControls(last.controls).Position("Line3_2"), 9);
  ASSERT_TRUE(last.captions);
  EXPECT_EQ(*last.captions, std::vector<std::string>{"a caption"});
  for (std::size_t i = 0; i < 2; ++i) {
    ASSERT_TRUE(ReplaySnapshot(next.history().at(i).snapshot, next));
    EXPECT_EQ(WriteCommandListing(*next.currentDrawing()), listings[i]) << i;
  }
  EXPECT_EQ(next.ClearHistory(), "");
  EXPECT_EQ(HistoryFile(path_).Load().snapshots.size(), 1u);
}

}  // namespace
}  // namespace kalido
