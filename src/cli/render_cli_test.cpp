// Runs the kalido-render program as a user would and checks its output and status.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "cli/render_process_test_support.h"
#include "engine/generators/page_registry.h"

namespace kalido {
namespace {

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(KalidoRender, PrintsTheWebPatternAsCommands) {
  const RenderRun run = RunRender("--page Web --set Web1_1=7");
  ASSERT_EQ(run.status, 0);
  const std::vector<std::string> lines = Lines(run.out);
  ASSERT_EQ(lines.size(), 24u);  // 8 lines: colour, move, line each
  EXPECT_EQ(lines[0], "pen_color 0x000000");
  EXPECT_EQ(lines[1], "move_to 0 0");
  EXPECT_EQ(lines[2], "line_to 0 440");
  EXPECT_EQ(lines[4], "move_to 0 62");
  EXPECT_EQ(lines[5], "line_to 62 440");
  EXPECT_EQ(lines[23], "line_to 440 440");
}

TEST(KalidoRender, PagesByCaptionIgnoringCaseOrByIndex) {
  const RenderRun byName = RunRender("--page web --set Web1_1=3");
  const RenderRun byIndex = RunRender("--page 9 --set Web1_1=3");
  EXPECT_EQ(byName.status, 0);
  EXPECT_EQ(byName.out, byIndex.out);
}

TEST(KalidoRender, SeedAndRunsContinueTheRandomSequence) {
  // Random colours: the first run from seed 0 draws 4 numbers; a second run goes on.
  const RenderRun first = RunRender("--page Web --set Web1_1=3 --set Color_LC2=1");
  const RenderRun second = RunRender("--page Web --set Web1_1=3 --set Color_LC2=1 --runs 2");
  Random r;
  for (int i = 0; i < 4; ++i) r.RandomBelow(0xFFFFFF);
  const RenderRun fromSeed =
      RunRender("--page Web --set Web1_1=3 --set Color_LC2=1 --seed " + std::to_string(r.seed()));
  ASSERT_EQ(first.status, 0);
  EXPECT_NE(first.out, second.out);
  EXPECT_EQ(second.out, fromSeed.out);
}

TEST(KalidoRender, MosaicIsReproducibleFromTheClockValue) {
  for (const char* shape : {"0", "1"}) {
    const std::string args = std::string("--page Mosaic --set RadioGroup1=") + shape + " --clock ";
    const RenderRun a = RunRender(args + "77");
    const RenderRun b = RunRender(args + "77");
    const RenderRun c = RunRender(args + "78");
    ASSERT_EQ(a.status, 0);
    EXPECT_EQ(a.out, b.out);
    EXPECT_NE(a.out, c.out);
  }
}

TEST(KalidoRender, RefusesBadArgumentsWithStatusTwo) {
  const char* bad[] = {
      "--page Nowhere", "--page 14",         "--set Nope=1", "--set Web1_1=abc", "--set Web1_1",
      "--seed -1",      "--seed 4294967296", "--runs 0",     "--format bmp",     "--frobnicate",
      "--set Point1=3", "--set Point5=1,2",  "--page",       "--clock x",
  };
  for (const char* args : bad) EXPECT_EQ(RunRender(args).status, 2) << args;
}

TEST(KalidoRender, WritesEveryFormat) {
  const RenderRun svg = RunRender("--page Web --format svg");
  EXPECT_EQ(svg.status, 0);
  EXPECT_NE(svg.out.find("<svg"), std::string::npos);
  const RenderRun emf = RunRender("--page Web --format emf");
  ASSERT_GE(emf.out.size(), 88u);
  EXPECT_EQ(emf.out.substr(40, 4), " EMF");
  const RenderRun png = RunRender("--page Web --format png");
  EXPECT_EQ(png.out.substr(1, 3), "PNG");
  EXPECT_EQ(RunRender("--help").status, 0);
  EXPECT_NE(RunRender("--list-controls").out.find("Web1_1"), std::string::npos);
}

}  // namespace
}  // namespace kalido
