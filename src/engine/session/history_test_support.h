// A scripted sequence of drawings shared by the history tests.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/controls/control_values.h"
#include "engine/drawing/vector_writers.h"
#include "engine/generators/page_registry.h"
#include "engine/session/drawing_history.h"
#include "engine/session/pattern_session.h"

namespace kalido {

// A clock that reads a new value every time, as the real one does.
class TickingClock final : public SeedClock {
 public:
  std::uint32_t Read() override { return value_ += 7919; }

 private:
  std::uint32_t value_ = 100;
};

struct Made {
  DrawingSnapshot snapshot;
  std::string listing;
  std::uint32_t seedAfter;
};

// A user's afternoon: slider moves, page changes, point drags, a loaded colour map
// and mask, Mosaic runs reading the clock, reruns of unchanged settings.
inline std::vector<Made> ScriptedSequence(DrawingHistory& history) {
  PatternSession session;
  session.SetClock(std::make_unique<TickingClock>());
  ControlValues values;
  std::vector<Made> made;
  auto run = [&](PageId page) {
    if (!session.RunGenerator(PageIndex(page), values, true)) return;
    made.push_back({SnapshotOfCurrentRun(session, ControlState::Read(values), history),
                    WriteCommandListing(*session.currentDrawing()), session.random().seed()});
  };
  auto set = [&](const char* name, const char* value) {
    ASSERT_EQ(values.Set(name, value), ControlValues::SetResult::Ok) << name;
  };
  run(PageId::NonOverlap);
  set("OC_TB1", "150");
  run(PageId::NonOverlap);
  run(PageId::NonOverlap);
  SetupPagePoints(session.points(), PageIndex(PageId::Rays2));
  run(PageId::Rays2);
  session.points().shape(1).left = 150;  // a drag of Point1
  run(PageId::Rays2);
  set("Rays2_1", "77");
  run(PageId::Rays2);
  SetupPagePoints(session.points(), PageIndex(PageId::Mosaic));
  run(PageId::Mosaic);  // Mosaic reads the clock
  set("MTB2", "30");
  run(PageId::Mosaic);
  run(PageId::Radial);
  // A loaded colour map: a diagonal band of blue.
  for (int i = 0; i < 400; ++i) session.colorMap().Set(i, i, 0xff0000u);
  session.pictureNotes().colorMapLoaded = true;
  set("Color_LC3", "1");
  set("Color_FC3", "1");
  run(PageId::ObjFill);
  // A loaded mask: only the left half allows objects.
  for (int y = 0; y < Mask::kSize; ++y)
    for (int x = 0; x < Mask::kSize; ++x) session.mask().SetBlack(x, y, x >= 220);
  session.pictureNotes().maskLoaded = true;
  set("Mask_CB1", "1");
  session.mask().MeasureMask(false);
  run(PageId::RndPoints);
  run(PageId::RndLines);
  set("Mask_CB2", "1");
  session.mask().MeasureMask(true);
  run(PageId::RndPoints);
  set("Liss2_3", "2.5");
  run(PageId::Liss2);
  run(PageId::Rapid);
  return made;
}

}  // namespace kalido
