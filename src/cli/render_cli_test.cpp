// Runs the kalido-render program as a user would and checks its output and status.
#include <gtest/gtest.h>

#include <QImage>

#include <sstream>
#include <string>
#include <vector>

#include "cli/render_process_test_support.h"
#include "engine/drawing/vector_writers.h"
#include "engine/generators/generator_test_context.h"
#include "engine/generators/non_overlap.h"
#include "engine/generators/page_registry.h"

namespace kalido {
namespace {

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The desktop program's first picture is the eleventh NonOverlap run from seed 0 at
// the start-up settings; the renderer reproduces it with --runs 11.
TEST(KalidoRender, GivesTheFirstPictureOfTheWindow) {
  GeneratorTestContext t;
  Drawing eleventh;
  for (int run = 0; run < 11; ++run) {
    GeneratorContext ctx = t.ctx();
    eleventh = DrawNonOverlap({600, 0, 50, 0}, ctx);
  }
  ASSERT_GT(eleventh.commands().size(), 300u);
  const RenderRun printed =
      RunRender("--page " + std::to_string(PageIndex(PageId::NonOverlap)) + " --runs 11");
  EXPECT_EQ(printed.status, 0);
  EXPECT_EQ(printed.out, WriteCommandListing(eleventh));
  // A different number of runs is a different picture.
  GeneratorTestContext once;
  GeneratorContext ctx = once.ctx();
  EXPECT_NE(WriteCommandListing(DrawNonOverlap({600, 0, 50, 0}, ctx)), printed.out);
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
      "--page Nowhere",
      "--page 14",
      "--set Nope=1",
      "--set Web1_1=abc",
      "--set Web1_1",
      "--seed -1",
      "--seed 4294967296",
      "--runs 0",
      "--format bmp",
      "--frobnicate",
      "--set Point1=3",
      "--set Point5=1,2",
      "--page",
      "--clock x",
      "--format png --scale 0",
      "--format png --scale 11",
      "--format png --scale 2x",
      "--format png --scale",
      "--format svg --scale 2",
      "--scale 3",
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

// --scale K draws K x 440 pixels with every shape at K times its place: the Web
// page's first line, (0,0)-(0,440) with the 1-pixel pen, covers column 0 at 1x,
// so at K = 2 it is the 2-pixel stroke over columns 0 and 1 from top to bottom,
// and column 2 stays white near the top, above the second line, which starts at
// (0,124). At K = 1 the PNG is the plain one.
TEST(KalidoRender, ScalesThePngByAWholeFactor) {
  const RenderRun plain = RunRender("--page Web --set Web1_1=7 --format png");
  const RenderRun one = RunRender("--page Web --set Web1_1=7 --format png --scale 1");
  ASSERT_EQ(plain.status, 0);
  EXPECT_EQ(one.out, plain.out);
  const RenderRun two = RunRender("--page Web --set Web1_1=7 --format png --scale 2");
  ASSERT_EQ(two.status, 0);
  const QImage image = QImage::fromData(QByteArray::fromStdString(two.out), "PNG");
  ASSERT_EQ(image.size(), QSize(880, 880));
  for (int y = 0; y < 880; ++y) {
    ASSERT_EQ(image.pixel(0, y), qRgb(0, 0, 0)) << y;
    ASSERT_EQ(image.pixel(1, y), qRgb(0, 0, 0)) << y;
  }
  for (int y = 0; y < 100; ++y) ASSERT_EQ(image.pixel(2, y), qRgb(255, 255, 255)) << y;
}

}  // namespace
}  // namespace kalido
