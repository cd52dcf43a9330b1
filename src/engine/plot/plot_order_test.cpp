#include "engine/plot/plot_order.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kalido {
namespace {

using Points = std::vector<PlotPoint>;

PlotPath Open(Points points) { return {std::move(points), 0.3, false}; }

TEST(PlotJoin, JoinsEndsThatMeetExactlyTurningPathsAsNeeded) {
  std::vector<PlotPath> paths = {
      Open({{0, 0}, {1, 0}}),
      Open({{5, 5}, {6, 6}}),  // meets nothing
      Open({{2, 0}, {1, 0}}),  // meets the first at its end: turned
      Open({{2, 0}, {3, 0}}),
      Open({{-1, 0}, {0, 0}}),                                // meets the chain's start
      {{{10, 10}, {11, 10}, {11, 11}, {10, 10}}, 0.3, true},  // closed: left alone
      {{{3, 0}, {4, 0}}, 0.5, false},                         // another pen width: not joined
  };
  const std::vector<PlotPath> joined = JoinPaths(paths, 0);
  ASSERT_EQ(joined.size(), 4u);
  EXPECT_EQ(joined[0].points, (Points{{-1, 0}, {0, 0}, {1, 0}, {2, 0}, {3, 0}}));
  EXPECT_FALSE(joined[0].closed);
  EXPECT_EQ(joined[1].points, paths[1].points);
  EXPECT_EQ(joined[2].points, paths[5].points);
  EXPECT_TRUE(joined[2].closed);
  EXPECT_EQ(joined[3].points, paths[6].points);
}

TEST(PlotJoin, AChainBackToItsStartIsClosed) {
  const std::vector<PlotPath> joined =
      JoinPaths({Open({{0, 0}, {4, 0}}), Open({{4, 0}, {4, 4}}), Open({{0, 0}, {4, 4}})}, 0);
  ASSERT_EQ(joined.size(), 1u);
  EXPECT_EQ(joined[0].points, (Points{{0, 0}, {4, 0}, {4, 4}, {0, 0}}));
  EXPECT_TRUE(joined[0].closed);
}

TEST(PlotJoin, ToleranceBridgesNearEndsOnlyWhenAsked) {
  const std::vector<PlotPath> paths = {Open({{0, 0}, {1, 0}}), Open({{1.05, 0}, {2, 0}})};
  EXPECT_EQ(JoinPaths(paths, 0).size(), 2u);
  EXPECT_EQ(JoinPaths(paths, 0.04).size(), 2u);
  const std::vector<PlotPath> joined = JoinPaths(paths, 0.1);
  ASSERT_EQ(joined.size(), 1u);
  EXPECT_EQ(joined[0].points, (Points{{0, 0}, {1, 0}, {1.05, 0}, {2, 0}}));
}

TEST(PlotOrder, NearestFirstEnteringAtTheNearerEndOrAnyCorner) {
  const std::vector<PlotPath> paths = {
      Open({{10, 0}, {11, 0}}),
      Open({{6, 0}, {5, 0}}),  // nearer at its far end: drawn turned
      Open({{0, 0}, {1, 0}}),
      {{{20, 5}, {30, 5}, {30, 0}, {20, 0}, {20, 5}}, 0.3, true},  // entered at (20, 0)
  };
  const std::vector<PlotPath> ordered = OrderPaths(paths, {0, 0});
  ASSERT_EQ(ordered.size(), 4u);
  EXPECT_EQ(ordered[0].points, paths[2].points);
  EXPECT_EQ(ordered[1].points, (Points{{5, 0}, {6, 0}}));
  EXPECT_EQ(ordered[2].points, paths[0].points);
  EXPECT_EQ(ordered[3].points, (Points{{20, 0}, {20, 5}, {30, 5}, {30, 0}, {20, 0}}));
  // Pen up: 0 to the first, 4 and 4 between the segments, 9 to the square.
  EXPECT_DOUBLE_EQ(TravelLength(ordered, {0, 0}), 17);
  EXPECT_DOUBLE_EQ(TravelLength(paths, {0, 0}), 10 + 5 + 5 + std::hypot(19, 5));
  EXPECT_DOUBLE_EQ(DrawnLength(ordered), 1 + 1 + 1 + 30);
}

// From home at 0, nearest neighbour takes the dot at 1, then the one at -1.5, then
// crosses back to 3.6: 1 + 2.5 + 5.1. Going to -1.5 first (reversing the run of the
// first two) costs 1.5 + 2.5 + 2.6.
TEST(PlotOrder, TwoOptUndoesAGreedyJump) {
  const std::vector<PlotPath> dots = {Open({{3.6, 0}, {3.6, 0}}), Open({{1, 0}, {1, 0}}),
                                      Open({{-1.5, 0}, {-1.5, 0}})};
  EXPECT_NEAR(TravelLength(OrderPaths(dots, {0, 0}, 0), {0, 0}), 8.6, 1e-12);
  const std::vector<PlotPath> ordered = OrderPaths(dots, {0, 0});
  EXPECT_NEAR(TravelLength(ordered, {0, 0}), 6.6, 1e-12);
  ASSERT_EQ(ordered.size(), 3u);
  EXPECT_EQ(ordered[0].points, dots[2].points);
}

}  // namespace
}  // namespace kalido
