// Runs kalido-render for plot files and seed ranges, as a user would.
#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "cli/render_process_test_support.h"

namespace kalido {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps every byte as stored, which the comparisons with captured output rely on. A
// file that cannot be opened reads as an empty string.
std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// A fresh folder for one test's files.
fs::path FreshFolder(const std::string& name) {
  // The process id keeps test runs at the same time apart; within one process each test needs its
  // own name. Leftovers under the same name are removed first, and the caller deletes the folder
  // when done.
  const fs::path dir =
      fs::temp_directory_path() / ("kalido-render-" + name + "-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

// The empty case pins the default sheet, A4 upright. The others cover names in either case,
// --landscape swapping the two sides, and a size given in millimetres.
TEST(RenderPlot, PaperSizesGiveTheSheetInMillimetres) {
  const struct {
    const char* args;
    const char* size;
  } cases[] = {
      {"", "width=\"210mm\" height=\"297mm\" viewBox=\"0 0 210 297\""},
      {"--paper letter", "width=\"215.9mm\" height=\"279.4mm\" viewBox=\"0 0 215.9 279.4\""},
      {"--paper Letter --landscape", "width=\"279.4mm\" height=\"215.9mm\""},
      {"--paper A3 --landscape", "width=\"420mm\" height=\"297mm\" viewBox=\"0 0 420 297\""},
      {"--paper 200x150mm --margin 5", "width=\"200mm\" height=\"150mm\" viewBox=\"0 0 200 150\""},
  };
  for (const auto& c : cases) {
    const RenderRun run = RunRender(std::string("--page Web --format plot-svg ") + c.args);
    ASSERT_EQ(run.status, 0) << c.args;
    EXPECT_NE(run.out.find(c.size), std::string::npos) << c.args;
    EXPECT_NE(run.out.find("inkscape:label=\"1 #000000\""), std::string::npos) << c.args;
    // The recipe travels along, so that the plot file draws the same again.
    EXPECT_NE(run.out.find("<metadata>kalido-render --page 9 "), std::string::npos) << c.args;
  }
}

TEST(RenderPlot, RefusesBadPlotOptionsWithAMessage) {
  // Several values are well formed and refused for other reasons. A margin of 200 and a plot scale
  // of 1 lie within ParsePlotOption's ranges, so a later check must turn them down. A4 is a known
  // paper, but a plot option needs the plot-svg format. --join-tolerance comes last and so has no
  // value.
  for (const char* args :
       {"--format plot-svg --paper A9", "--format plot-svg --margin -1",
        "--format plot-svg --margin 200", "--format plot-svg --pen 0",
        "--format plot-svg --pen thick", "--format plot-svg --fill solid",
        "--format plot-svg --plot-scale 1", "--format svg --paper A4", "--paper A4",
        "--format plot-svg --join-tolerance", "--format plot-svg --pen-speed 0"}) {
    const RenderRun run = RunRender(args, RenderErrors::kCaptured);
    EXPECT_EQ(run.status, 2) << args;
    EXPECT_NE(run.out.find("kalido-render: "), std::string::npos) << args;
  }
}

TEST(RenderPlot, StatsGoToStandardErrorWithTheTravelBeforeAndAfter) {
  const fs::path dir = FreshFolder("stats");
  // With -o the drawing goes to the file, leaving run.out to the statistics captured from standard
  // error.
  const RenderRun run =
      RunRender("--format plot-svg --plot-stats --pen-speed 20 -o " + (dir / "p.svg").string(),
                RenderErrors::kCaptured);
  // Removed before the checks, which read only run.out, so a failing ASSERT leaves no folder
  // behind.
  fs::remove_all(dir);
  ASSERT_EQ(run.status, 0) << run.out;
  EXPECT_NE(run.out.find("plot: layer 1 #000000: "), std::string::npos) << run.out;
  EXPECT_NE(run.out.find(" unsorted, "), std::string::npos) << run.out;
  // 20 comes from --pen-speed; 120 is the default travel speed, as --travel-speed is not given.
  EXPECT_NE(run.out.find("times at 20 mm/s pen down, 120 mm/s pen up"), std::string::npos)
      << run.out;
}

// Each seed's file holds the bytes that one run with --seed writes.
TEST(RenderSeeds, OneRunGivesTheBytesOfOneRunPerSeed) {
  const fs::path dir = FreshFolder("seeds");
  const struct {
    const char* format;
    const char* extension;
  } formats[] = {{"svg", "svg"}, {"png", "png"}, {"plot-svg", "svg"}, {"commands", "txt"}};
  for (const auto& f : formats) {
    // The format starts the name because svg and plot-svg share an extension: seed 3 gives
    // svg-003.svg and plot-svg-003.svg.
    const std::string pattern = (dir / (std::string(f.format) + "-%03d.")).string() + f.extension;
    const RenderRun range = RunRender("--page NonOverlap --format " + std::string(f.format) +
                                          " --seeds 3..6 -o '" + pattern + "'",
                                      RenderErrors::kCaptured);
    ASSERT_EQ(range.status, 0) << range.out;
    EXPECT_EQ(range.out, "");  // quiet when standard error is no terminal
    for (int seed = 3; seed <= 6; ++seed) {
      // Without -o the drawing goes to standard output, so single.out holds the bytes to compare.
      const RenderRun single = RunRender("--page NonOverlap --format " + std::string(f.format) +
                                         " --seed " + std::to_string(seed));
      ASSERT_EQ(single.status, 0);
      char name[16];
      std::snprintf(name, sizeof name, "%03d.", seed);
      const fs::path file = dir / (std::string(f.format) + "-" + name + f.extension);
      ASSERT_TRUE(fs::exists(file)) << file;
      // Compared inside EXPECT_TRUE so that a mismatch prints the file name, not the contents of
      // two PNG files.
      EXPECT_TRUE(ReadAll(file) == single.out) << file;
    }
  }
  fs::remove_all(dir);
}

TEST(RenderSeeds, RefusesFileNamesWithoutExactlyOneNumberAndWritesNothing) {
  const fs::path dir = FreshFolder("patterns");
  // In turn: a conversion that is no number, two numbers, none at all, and two conversions other
  // than %d.
  for (const char* name : {"a%s.svg", "a%d-%d.svg", "plain.svg", "a%x.svg", "a%n.svg"}) {
    const RenderRun run = RunRender("--seeds 0..2 --format svg -o '" + (dir / name).string() + "'",
                                    RenderErrors::kCaptured);
    EXPECT_EQ(run.status, 2) << name;
    EXPECT_NE(run.out.find("kalido-render: "), std::string::npos) << name;
  }
  // A reversed range, a bad number and a sheet of 0 columns fail in ParseSeedOption. The rest
  // parse well one by one and are refused as combinations: no output name, --seed beside --seeds,
  // a sheet without seeds, five seeds for four cells, and a sheet as svg.
  for (const char* args : {"--seeds 5..2 -o a%d", "--seeds 0..x -o a%d", "--seeds 1..2",
                           "--seeds 1..2 --seed 3 -o a%d", "--contact-sheet 2x2 -o s.png",
                           "--seeds 0..4 --contact-sheet 2x2 -o s.png",
                           "--seeds 0..3 --contact-sheet 2x2 --format svg -o s.png",
                           "--seeds 0..3 --contact-sheet 0x2 -o s.png"}) {
    const RenderRun run = RunRender(args, RenderErrors::kCaptured);
    EXPECT_EQ(run.status, 2) << args;
  }
  // The first loop's paths lie in this folder, so a file written before the refusal would show
  // here.
  EXPECT_TRUE(fs::is_empty(dir));
  fs::remove_all(dir);
}

// Cell k shows seed k's square at half size, each pixel the rounded mean of 2 x 2.
TEST(RenderSeeds, ContactSheetShowsEachSeedAtHalfSizeWithItsNumber) {
  const fs::path dir = FreshFolder("sheet");
  const fs::path sheetFile = dir / "sheet.png";
  // Three seeds on a sheet of four cells, so that the last cell stays empty for the final check.
  const RenderRun run =
      RunRender("--page Rnd\\ lines --seeds 10..12 --contact-sheet 2x2 -o " + sheetFile.string());
  ASSERT_EQ(run.status, 0);
  const QImage sheet(QString::fromStdString(sheetFile.string()));
  // A cell is the 220 pixel picture with 8 pixels on each side, plus 22 rows for the label: 236 x
  // 258, and 472 x 516 for the sheet.
  ASSERT_EQ(sheet.width(), 2 * (220 + 16));
  ASSERT_EQ(sheet.height(), 2 * (220 + 16 + 22));
  for (int k = 0; k < 3; ++k) {
    const fs::path single = dir / ("single" + std::to_string(k) + ".png");
    ASSERT_EQ(RunRender("--page Rnd\\ lines --format png --seed " + std::to_string(10 + k) +
                        " -o " + single.string())
                  .status,
              0);
    const QImage square =
        QImage(QString::fromStdString(single.string())).convertToFormat(QImage::Format_RGB32);
    // Cells fill row by row: k = 1 starts at (244, 8), k = 2 at (8, 266).
    const int left = (k % 2) * 236 + 8, top = (k / 2) * 258 + 8;
    // Counted rather than checked pixel by pixel, so a wrong cell gives one failure instead of up
    // to 48400.
    int differing = 0;
    for (int y = 0; y < 220; ++y)
      for (int x = 0; x < 220; ++x) {
        const QRgb a = square.pixel(2 * x, 2 * y), b = square.pixel(2 * x + 1, 2 * y);
        const QRgb c = square.pixel(2 * x, 2 * y + 1), d = square.pixel(2 * x + 1, 2 * y + 1);
        // Adding 2 before dividing by 4 rounds to nearest: 10, 10, 11, 11 sum to 42 and give 11,
        // where plain division gives 10.
        const QRgb mean = qRgb((qRed(a) + qRed(b) + qRed(c) + qRed(d) + 2) / 4,
                               (qGreen(a) + qGreen(b) + qGreen(c) + qGreen(d) + 2) / 4,
                               (qBlue(a) + qBlue(b) + qBlue(c) + qBlue(d) + 2) / 4);
        // The mask leaves alpha out, so only the colours are compared.
        if ((sheet.pixel(left + x, top + y) & 0xFFFFFFu) != (mean & 0xFFFFFFu)) ++differing;
      }
    EXPECT_EQ(differing, 0) << "seed " << 10 + k;
    // The label strip under the picture holds dark digit pixels.
    int ink = 0;
    // The strip runs from 4 rows below the picture to the bottom of the cell, rows 232 to 257 for
    // the top row. Asking for more than 20 dark pixels shows that something is written there
    // without fixing the shape of the digits; which number it is goes unchecked.
    for (int y = top + 220 + 4; y < top + 220 + 8 + 22; ++y)
      for (int x = left; x < left + 220; ++x) ink += qGray(sheet.pixel(x, y)) < 64;
    EXPECT_GT(ink, 20) << "seed " << 10 + k;
  }
  // The fourth cell has no seed: no label.
  int ink = 0;
  // The same strip in the cell at column 1, row 1: x from 244 to 463, y from 490 to 515.
  for (int y = 258 + 8 + 220 + 4; y < 2 * 258; ++y)
    for (int x = 236 + 8; x < 236 + 8 + 220; ++x) ink += qGray(sheet.pixel(x, y)) < 64;
  EXPECT_EQ(ink, 0);
  fs::remove_all(dir);
}

}  // namespace
}  // namespace kalido
