// kalido-render on the two Rays pages: control points given on the command line
// take effect after the page's own point setup.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

#include "drawing/vector_writers.h"
#include "generators/rays.h"

namespace kalido {
namespace {

std::string RenderCommands(const std::string& args, int* status) {
  const std::string command =
      std::string(KALIDO_RENDER_PATH) + " --format commands " + args + " 2>/dev/null";
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return out;
  std::array<char, 4096> buffer{};
  std::size_t n = 0;
  while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) out.append(buffer.data(), n);
  const int raw = pclose(pipe);
  *status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return out;
}

struct Session {
  Random random;
  Attributes attributes;
  ColorMap map = ColorMap::StartUp();
  Mask mask = Mask::StartUp();
  ControlPoints points = ControlPoints::StartUp();
  FixedSeedClock clock{0};
  GeneratorContext ctx() { return {random, attributes, map, mask, points, true, clock, {}}; }
};

TEST(KalidoRenderRays, Rays2PointsAreSetAfterThePageSetup) {
  int status = -1;
  const std::string out = RenderCommands(
      "--page 'Rays 2' --set Point3=220,200 --set Point4=260,220 --set Rays2_1=20 "
      "--set LW_CB1=1 --set LW_1=7",
      &status);
  ASSERT_EQ(status, 0);
  Session s;
  SetupPoints(s.points, 3);
  s.points.shape(3) = {220, 200, true};  // r1 = 20
  s.points.shape(4) = {260, 220, true};  // r2 = 40
  s.attributes.widthRule = true;
  s.attributes.maxWidth = 7;
  auto ctx = s.ctx();
  EXPECT_EQ(out, WriteCommandListing(DrawRays2({20, 50}, ctx)));
}

TEST(KalidoRenderRays, Rays1KeepsItsParkedCentresUnlessSet) {
  int status = -1;
  const std::string out = RenderCommands(
      "--page 2 --set Point1=100,300 --set Rays1_1=9 --set Rays1_CB2=1 --seed 99", &status);
  ASSERT_EQ(status, 0);
  Session s;
  s.random.set_seed(99);
  SetupPoints(s.points, 2);  // Point2 parked at (208, 208), Point4 at (396, 196)
  s.points.shape(1).left = 100;
  s.points.shape(1).top = 300;
  auto ctx = s.ctx();
  EXPECT_EQ(out, WriteCommandListing(DrawRays1({9, true}, ctx)));
}

}  // namespace
}  // namespace kalido
