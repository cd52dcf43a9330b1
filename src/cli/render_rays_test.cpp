// kalido-render on the two Rays pages: control points given on the command line
// take effect after the page's own point setup.
#include <gtest/gtest.h>
#include <string>

#include "cli/render_process_test_support.h"
#include "engine/drawing/vector_writers.h"
#include "engine/generators/generator_test_context.h"
#include "engine/generators/rays.h"

namespace kalido {
namespace {

TEST(KalidoRenderRays, Rays2PointsAreSetAfterThePageSetup) {
  const RenderRun run = RunRender(
      "--format commands --page 'Rays 2' --set Point3=220,200 --set Point4=260,220 "
      "--set Rays2_1=20 --set LW_CB1=1 --set LW_1=7");
  ASSERT_EQ(run.status, 0);
  GeneratorTestContext s;
  SetupPoints(s.points, PointSetup::RayRing);
  s.points.shape(3) = {220, 200, true};  // r1 = 20
  s.points.shape(4) = {260, 220, true};  // r2 = 40
  s.attributes.widthRule = true;
  s.attributes.maxWidth = 7;
  auto ctx = s.ctx();
  EXPECT_EQ(run.out, WriteCommandListing(DrawRays2({20, 50}, ctx)));
}

TEST(KalidoRenderRays, Rays1KeepsItsParkedCentresUnlessSet) {
  const RenderRun run = RunRender(
      "--format commands --page 2 --set Point1=100,300 --set Rays1_1=9 --set Rays1_CB2=1 "
      "--seed 99");
  ASSERT_EQ(run.status, 0);
  GeneratorTestContext s;
  s.random.set_seed(99);
  SetupPoints(s.points, PointSetup::RayFan);  // Point2 parked at (208, 208), Point4 at (396, 196)
  s.points.shape(1).left = 100;
  s.points.shape(1).top = 300;
  auto ctx = s.ctx();
  EXPECT_EQ(run.out, WriteCommandListing(DrawRays1({9, true}, ctx)));
}

}  // namespace
}  // namespace kalido
