// kalido-render --recipe draws again what the program or the renderer saved, and
// refuses anything that is not a complete recipe; --format pdf writes a vector page.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <string>

#include "cli/render_process_test_support.h"

namespace kalido {
namespace {

// The fixture gives a test its own temporary directory, which QTemporaryDir deletes together with
// its contents when the fixture goes. Paths meant for RunRender come from Path or Write and are
// already quoted for the shell, while direct QFile calls take the plain dir_.filePath.
class RenderRecipeTest : public ::testing::Test {
 protected:
  QTemporaryDir dir_;

  // RunRender hands its text to popen, so a shell splits it into words. The single quotes keep a
  // directory name with spaces in one argument.
  std::string Path(const char* name) const {
    std::string quoted(1, '\'');
    quoted.append(dir_.filePath(name).toStdString());
    quoted.push_back('\'');
    return quoted;
  }
  // The size is passed explicitly, so PNG bytes with zeros among them arrive whole. The file is
  // closed when this method returns, which is before a RunRender call that uses the result can
  // start the program.
  std::string Write(const char* name, const std::string& bytes) {
    QFile file(dir_.filePath(name));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes.data(), static_cast<qint64>(bytes.size()));
    return Path(name);
  }
  // The step is an integer division: 7 stripes give a step of 5 and columns at 0, 5 up to 35, and
  // 3 give a step of 13 and columns at 0, 13, 26 and 39. `stripes` must lie in 1 to 40, because a
  // larger value makes the step 0 and the loop endless.
  static std::string PictureBytes(QColor colour, int stripes) {
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::white);
    for (int x = 0; x < 40; x += 40 / stripes)
      for (int y = 0; y < 30; ++y) image.setPixel(x, y, colour.rgb());
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes.toStdString();
  }
};

TEST_F(RenderRecipeTest, ASavedSvgDrawsTheSameListingWithItsPicturesInside) {
  const std::string map = Write("map.png", PictureBytes(Qt::blue, 7));
  const std::string mask = Write("mask.png", PictureBytes(Qt::black, 3));
  const std::string state =
      "--page 6 --seed 99 --runs 3 --set Mask_CB1=1 --set Color_LC3=1"
      " --set Color_FC4=1 --color-map " +
      map + " --mask " + mask;
  // With neither --format nor -o the drawing goes to standard output; this text is the reference
  // for both recipe runs below.
  const RenderRun listing = RunRender(state);
  ASSERT_EQ(listing.status, 0);
  // An empty listing would let the comparisons below pass without anything having been drawn.
  ASSERT_FALSE(listing.out.empty());
  const RenderRun svg = RunRender(state + " --format svg -o " + Path("saved.svg"));
  ASSERT_EQ(svg.status, 0);
  // The pictures are gone; the saved file carries them.
  QFile::remove(dir_.filePath("map.png"));
  QFile::remove(dir_.filePath("mask.png"));
  // With error output captured into `out`, the comparison below also fails if the program prints a
  // warning beside the right listing.
  const RenderRun again = RunRender("--recipe " + Path("saved.svg"), RenderErrors::kCaptured);
  EXPECT_EQ(again.status, 0) << again.out;
  EXPECT_EQ(again.out, listing.out);
  // And the SVG written from a recipe reads back the same once more.
  ASSERT_EQ(
      RunRender("--recipe " + Path("saved.svg") + " --format svg -o " + Path("again.svg")).status,
      0);
  EXPECT_EQ(RunRender("--recipe " + Path("again.svg")).out, listing.out);
}

TEST_F(RenderRecipeTest, RefusesWhatIsNoCompleteRecipe) {
  const RenderRun svg = RunRender("--page Web --set Web1_1=9 --format svg");
  ASSERT_EQ(svg.status, 0);
  // `message` is a part of the expected text, not the whole. In the last case the expected name
  // stops after 40 characters: the escape byte, shown as \x1B, then [2J and 36 of the 10000
  // letters.
  const struct {
    std::string file;
    std::string message;
  } cases[] = {
      {svg.out.substr(0, svg.out.size() / 2), "cut short"},
      {"<svg xmlns=\"http://www.w3.org/2000/svg\"></svg>", "no KALIDO recipe"},
      {"kalido-render --page 9 --set Web1_1=900 --seed 1", "out of range"},
      {"kalido-render --page 9 --set Nope=1 --seed 1", "unknown control"},
      {"a shopping list", "not a KALIDO drawing"},
      {"kalido-render --page Mosaic --seed 1", "without --clock N"},
      {"kalido-render --page 9 --set Web1_1=9 -o drawing.svg", "--output names a file"},
      {"kalido-render --page 9 --set \x1b[2J" + std::string(10000, 'A') + "=1",
       "unknown control \"\\x1B[2J" + std::string(36, 'A') + "\"…"},
  };
  for (const auto& c : cases) {
    // Opening with WriteOnly truncates, so bad.svg holds nothing of the previous case.
    const RenderRun run =
        RunRender("--recipe " + Write("bad.svg", c.file), RenderErrors::kCaptured);
    EXPECT_EQ(run.status, 2) << c.file;
    EXPECT_NE(run.out.find(c.message), std::string::npos) << run.out;
    // The limit matters for the case with 10000 letters: the message must not repeat the whole
    // name.
    EXPECT_LT(run.out.size(), 400u);
  }
  EXPECT_EQ(RunRender("--recipe " + Path("missing.svg")).status, 2);
  // The SVG is whole this time; what is refused is a page option next to --recipe.
  EXPECT_EQ(RunRender("--recipe " + Write("good.svg", svg.out) + " --page 3").status, 2);
  // A text file with the recipe line works as well as the SVG.
  const RenderRun text = RunRender(
      "--recipe " + Write("recipe.txt", "kalido-render --page 9 --set Web1_1=9 --seed 0\n"));
  EXPECT_EQ(text.status, 0);
  // The recipe says page 9 and seed 0, the command says Web and no seed, so equal output also
  // shows that both name the same page and that the seed defaults to 0.
  EXPECT_EQ(text.out, RunRender("--page Web --set Web1_1=9").out);
  // As the README writes commands: no seed, page by name, a comment.
  const RenderRun readme = RunRender(
      "--recipe " + Write("readme.txt", "kalido-render --page Web --set Web1_1=7   # 8 lines\n"));
  EXPECT_EQ(readme.status, 0);
  EXPECT_EQ(readme.out, RunRender("--page 9 --set Web1_1=7 --seed 0").out);
}

TEST_F(RenderRecipeTest, PdfIsAVectorPageAndFailedWritesLeaveNothing) {
  const RenderRun pdf = RunRender("--page Web --set Web1_1=5 --format pdf");
  ASSERT_EQ(pdf.status, 0);
  // Searching backwards from position 0 can match at the very start and nowhere else, so this is a
  // prefix test.
  EXPECT_EQ(pdf.out.rfind("%PDF-", 0), 0u);
  // The square's 440 pixels at 0.75 pt each.
  EXPECT_TRUE(pdf.out.find("/MediaBox [0 0 330.000000 330.000000]") != std::string::npos ||
              pdf.out.find("/MediaBox [0 0 330 330]") != std::string::npos);
  // /proc takes no new files, which makes the write fail even for a user with full rights.
  EXPECT_EQ(RunRender("--page Web --format pdf -o /proc/kalido-out.pdf").status, 2);
  EXPECT_FALSE(QFile::exists("/proc/kalido-out.pdf"));
  ASSERT_EQ(RunRender("--format pdf -o " + Path("out.pdf")).status, 0);
  // Hidden files are listed too, so a temporary file left behind under a dotted name would be
  // noticed.
  EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"out.pdf"});
}

}  // namespace
}  // namespace kalido
