#include "engine/drawing/drawing_walk.h"

#include <gtest/gtest.h>

#include <vector>

namespace kalido {
namespace {

struct Visit {
  CommandKind kind;
  DrawState state;
};

// Each command comes with the state in force for it: a state command has already
// changed it, a line starts where the position was and moves it to its end, and a
// negative pen width, which the canvas ignores, is not handed on at all.
TEST(DrawingWalk, HandsOnEachCommandWithTheStateInForce) {
  RecordingCanvas canvas{DrawingFrame{}};
  canvas.Ellipse(0, 0, 4, 4);  // before any state command: the canvas's first state
  canvas.SetPenColor(kRed);
  canvas.SetPenWidth(3);
  canvas.SetPenWidth(-2);
  canvas.MoveTo(1, 2);
  canvas.LineTo(5, 6);
  canvas.LineTo(7, 8);
  canvas.SetBrushColor(kBlack);
  canvas.SetPenWidth(0);
  canvas.Rectangle(1, 1, 3, 3);
  const Drawing drawing = canvas.Close();

  std::vector<Visit> visits;
  WalkDrawing(drawing, [&](const Command& c, const DrawState& s) {
    visits.push_back({c.kind, s});
  });

  using K = CommandKind;
  const DrawState first{};
  const DrawState red{kRed, 1, kWhite, {0, 0}};
  const DrawState wide{kRed, 3, kWhite, {0, 0}};
  const DrawState moved{kRed, 3, kWhite, {1, 2}};
  const DrawState lined{kRed, 3, kWhite, {5, 6}};
  const DrawState brushed{kRed, 3, kBlack, {7, 8}};
  const DrawState thin{kRed, 0, kBlack, {7, 8}};
  const std::vector<std::pair<K, DrawState>> expected = {
      {K::Ellipse, first},      {K::PenColor, red},  {K::PenWidth, wide},
      {K::MoveTo, moved},       {K::LineTo, moved},  {K::LineTo, lined},
      {K::BrushColor, brushed}, {K::PenWidth, thin}, {K::Rectangle, thin}};
  ASSERT_EQ(visits.size(), expected.size());
  for (std::size_t i = 0; i < visits.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(visits[i].kind, expected[i].first);
    EXPECT_EQ(visits[i].state.pen, expected[i].second.pen);
    EXPECT_EQ(visits[i].state.width, expected[i].second.width);
    EXPECT_EQ(visits[i].state.brush, expected[i].second.brush);
    EXPECT_EQ(visits[i].state.at, expected[i].second.at);
  }
}

}  // namespace
}  // namespace kalido
