// A drawing brought back from its snapshot must be the drawing made at the time,
// and the random sequence must go on from there as it did then.
#include "engine/session/drawing_history.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/controls/control_table.h"
#include "engine/controls/control_values.h"
#include "engine/drawing/vector_writers.h"
#include "engine/generators/page_registry.h"
#include "engine/session/history_test_support.h"
#include "engine/session/pattern_session.h"

namespace kalido {
namespace {

TEST(DrawingSnapshot, ReplayGivesTheListingAndRandomStateOfTheTime) {
  DrawingHistory history;
  const std::vector<Made> made = ScriptedSequence(history);
  ASSERT_EQ(made.size(), 15u);  // every run of the script recorded a drawing
  // Mosaic's clock was read and differs between its two runs.
  ASSERT_TRUE(made[6].snapshot.clockRead && made[7].snapshot.clockRead);
  EXPECT_NE(*made[6].snapshot.clockRead, *made[7].snapshot.clockRead);

  // Newest to oldest and back again, in one session whose own clock and seed have
  // moved on, as Back and Forward would.
  PatternSession session;
  session.SetClock(std::make_unique<TickingClock>());
  session.random().set_seed(987654321);
  std::vector<std::size_t> order;
  for (std::size_t i = made.size(); i-- > 0;) order.push_back(i);
  for (std::size_t i = 1; i < made.size(); ++i) order.push_back(i);
  for (std::size_t i : order) {
    ASSERT_TRUE(ReplaySnapshot(made[i].snapshot, session)) << i;
    EXPECT_EQ(WriteCommandListing(*session.currentDrawing()), made[i].listing) << "entry " << i;
    EXPECT_EQ(session.random().seed(), made[i].seedAfter) << "entry " << i;
    EXPECT_EQ(session.currentRun().seedBefore, made[i].snapshot.seedBefore);
    EXPECT_EQ(session.currentRun().clockRead, made[i].snapshot.clockRead);
  }
}

TEST(DrawingSnapshot, AChangeAfterSteppingBackContinuesTheRandomSequence) {
  DrawingHistory history;
  const std::vector<Made> made = ScriptedSequence(history);
  PatternSession session;
  session.SetClock(std::make_unique<TickingClock>());
  // Each entry that followed another on a page without the clock: bring back the
  // earlier one, then redraw with the later one's settings. The random generator
  // goes on from the state after the earlier drawing, so the later drawing comes out.
  int checked = 0;
  for (std::size_t i = 0; i + 1 < made.size(); ++i) {
    const DrawingSnapshot& next = made[i + 1].snapshot;
    if (next.clockRead) continue;
    ASSERT_TRUE(ReplaySnapshot(made[i].snapshot, session));
    ASSERT_EQ(session.random().seed(), next.seedBefore) << i;
    session.points() = next.points;
    if (next.colorMap) session.colorMap() = *next.colorMap;
    if (next.mask) session.mask() = *next.mask;
    const SnapshotControls controls(next.controls);
    ASSERT_TRUE(session.RunGenerator(next.page, controls, true));
    EXPECT_EQ(WriteCommandListing(*session.currentDrawing()), made[i + 1].listing) << i + 1;
    ++checked;
  }
  EXPECT_GE(checked, 12);
}

DrawingSnapshot Plain(int page, std::uint32_t seed) {
  DrawingSnapshot s;
  s.page = page;
  s.seedBefore = seed;
  s.controls = ControlState::StartUp();
  return s;
}

TEST(DrawingHistory, StepsLikeAnEditorsUndoList) {
  DrawingHistory history;
  EXPECT_EQ(history.Back(), nullptr);
  EXPECT_EQ(history.Forward(), nullptr);
  for (std::uint32_t seed = 1; seed <= 5; ++seed) history.Record(Plain(13, seed));
  EXPECT_EQ(history.Forward(), nullptr);
  EXPECT_EQ(history.Back()->snapshot.seedBefore, 4u);
  EXPECT_EQ(history.Back()->snapshot.seedBefore, 3u);
  EXPECT_EQ(history.Forward()->snapshot.seedBefore, 4u);
  EXPECT_EQ(history.Back()->snapshot.seedBefore, 3u);
  // A new drawing now drops 4 and 5.
  history.Record(Plain(13, 99));
  ASSERT_EQ(history.size(), 4u);
  EXPECT_EQ(history.at(3).snapshot.seedBefore, 99u);
  EXPECT_EQ(history.Forward(), nullptr);
  EXPECT_EQ(history.Back()->snapshot.seedBefore, 3u);
  EXPECT_EQ(history.Select(0)->snapshot.seedBefore, 1u);
  EXPECT_EQ(history.Back(), nullptr);
  EXPECT_EQ(history.Select(4), nullptr);
  EXPECT_EQ(history.currentIndex(), 0u);
  // Ids stay unique although entries were dropped.
  EXPECT_NE(history.at(3).id, history.at(2).id);
  EXPECT_GT(history.at(3).id, 5u);
}

TEST(DrawingHistory, AnIdenticalDrawingIsNoNewEntry) {
  DrawingHistory history;
  const std::size_t ss1 = static_cast<std::size_t>(&ControlNamed("SS1") - AllControls().data());
  DrawingSnapshot typed = Plain(1, 10);
  typed.controls.values[ss1] = 1;
  typed.controls.texts[ss1] = "1";
  EXPECT_TRUE(history.Record(typed));
  // "1." after "1": the same value, the same drawing; the entry stays as it was.
  typed.controls.texts[ss1] = "1.";
  EXPECT_FALSE(history.Record(typed));
  ASSERT_EQ(history.size(), 1u);
  EXPECT_EQ(history.at(0).snapshot.controls.texts[ss1], "1");
  // Whatever else differs makes a new entry: the value, the seed, a point, the page.
  DrawingSnapshot other = typed;
  other.controls.values[ss1] = Ratio(11, 10);
  EXPECT_TRUE(history.Record(other));
  other.seedBefore = 11;
  EXPECT_TRUE(history.Record(other));
  other.points.shape(4).left += 1;
  EXPECT_TRUE(history.Record(other));
  other.page = 2;
  EXPECT_TRUE(history.Record(other));
  ASSERT_EQ(history.size(), 5u);
  // Back, then the same drawing again: the entries after it stay.
  history.Back();
  EXPECT_FALSE(history.Record(history.at(3).snapshot));
  EXPECT_EQ(history.size(), 5u);
  EXPECT_EQ(history.currentIndex(), 3u);
  EXPECT_TRUE(history.CanGoForward());
}

TEST(DrawingHistory, EarlierRunsComeBeforeTheFirstPicture) {
  DrawingHistory history(5);
  history.Record(Plain(13, 100));  // this run's first picture
  std::vector<DrawingSnapshot> earlier;
  for (std::uint32_t seed : {1u, 2u, 2u, 3u, 4u, 5u, 100u}) earlier.push_back(Plain(13, seed));
  history.InsertEarlier(earlier);
  // The bound holds: the newest of the earlier ones fill it; repeats are one entry,
  // and the last earlier drawing, identical to the first picture, is that picture.
  ASSERT_EQ(history.size(), 5u);
  std::vector<std::uint32_t> seeds;
  for (std::size_t i = 0; i < history.size(); ++i)
    seeds.push_back(history.at(i).snapshot.seedBefore);
  EXPECT_EQ(seeds, (std::vector<std::uint32_t>{2, 3, 4, 5, 100}));
  EXPECT_EQ(history.currentIndex(), 4u);
  EXPECT_TRUE(history.at(0).earlierRun);
  EXPECT_FALSE(history.at(4).earlierRun);
  EXPECT_FALSE(history.CanGoForward());
  EXPECT_EQ(history.Back()->snapshot.seedBefore, 5u);
}

TEST(DrawingHistory, DropsTheOldestBeyondItsBounds) {
  DrawingHistory byCount(1000);
  for (std::uint32_t seed = 0; seed < 1005; ++seed) byCount.Record(Plain(13, seed));
  EXPECT_EQ(byCount.size(), 1000u);
  EXPECT_EQ(byCount.at(0).snapshot.seedBefore, 5u);
  EXPECT_EQ(byCount.currentIndex(), 999u);

  // Every entry holds its own colour map: the byte bound keeps about three.
  const ColorMap map;
  DrawingHistory byBytes(1000, 3 * sizeof(Colour) * ColorMap::kSize * ColorMap::kSize + 40000);
  for (std::uint32_t seed = 0; seed < 10; ++seed) {
    DrawingSnapshot s = Plain(4, seed);
    s.colorMap = std::make_shared<const ColorMap>(map);
    byBytes.Record(std::move(s));
  }
  ASSERT_EQ(byBytes.size(), 3u);
  EXPECT_EQ(byBytes.at(0).snapshot.seedBefore, 7u);
  EXPECT_EQ(byBytes.at(2).snapshot.seedBefore, 9u);
  EXPECT_LE(byBytes.MemoryBytes(), 3 * sizeof(Colour) * ColorMap::kSize * ColorMap::kSize + 40000);
}

TEST(DrawingHistory, SharesAPictureBetweenEntriesUntilItChanges) {
  DrawingHistory history;
  PatternSession session;
  ControlValues values;
  for (int i = 0; i < 20; ++i) {
    ASSERT_TRUE(session.RunGenerator(PageIndex(PageId::ObjFill), values, true));
    history.Record(SnapshotOfCurrentRun(session, ControlState::Read(values), history));
  }
  const std::size_t oneMap = sizeof(Colour) * ColorMap::kSize * ColorMap::kSize;
  EXPECT_EQ(history.at(0).snapshot.colorMap, history.at(19).snapshot.colorMap);
  EXPECT_LT(history.MemoryBytes(), oneMap + oneMap / 2);
  session.colorMap().Set(5, 5, 0x123456u);
  ASSERT_TRUE(session.RunGenerator(PageIndex(PageId::ObjFill), values, true));
  history.Record(SnapshotOfCurrentRun(session, ControlState::Read(values), history));
  EXPECT_NE(history.at(19).snapshot.colorMap, history.at(20).snapshot.colorMap);
  EXPECT_EQ(history.at(20).snapshot.colorMap->Sample(5, 5), 0x123456u);
  EXPECT_EQ(history.at(19).snapshot.colorMap->Sample(5, 5), session.colorMap().Sample(6, 6));
  EXPECT_GT(history.MemoryBytes(), 2 * oneMap);
  // Dropping every entry of the first map gives its memory back.
  history.KeepOnlyCurrent();
  EXPECT_LT(history.MemoryBytes(), oneMap + oneMap / 2);
}

}  // namespace
}  // namespace kalido
