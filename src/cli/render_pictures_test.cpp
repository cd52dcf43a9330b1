// kalido-render loads the colour map and the mask as the "From File" buttons do.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <string>

#include "cli/render_process_test_support.h"

namespace kalido {
namespace {

// GoogleTest builds a new fixture for each test, so each has its own temporary folder, removed
// with its files when the fixture goes.
class RenderPicturesTest : public ::testing::Test {
 protected:
  QTemporaryDir dir_;

  // Returns the path already quoted, ready to be joined into a RunRender command line. The file is
  // closed when the function returns, so its bytes are written out before the renderer starts.
  std::string Write(const QString& name, const QByteArray& bytes) {
    QFile file(dir_.filePath(name));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return Quoted(file.fileName());
  }

  // Built by appending: GCC 12 warns (-Wrestrict) on "'" + string + "'" wrongly.
  static std::string Quoted(const QString& path) {
    std::string quoted(1, '\'');
    quoted.append(path.toStdString());
    quoted.push_back('\'');
    return quoted;
  }

  // A real 3 x 3 PNG encoded in memory, so that the tests need no picture file beside them.
  static QByteArray Png() {
    QImage image(3, 3, QImage::Format_RGB32);
    image.fill(Qt::green);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
  }
};

TEST_F(RenderPicturesTest, LoadablePicturesRender) {
  const std::string png = Write("map.png", Png());
  // The content is no icon at all: the run succeeds only if the extension alone decides.
  const std::string icon = Write("icon.ico", "not read");
  for (const std::string& files : {"--color-map " + png, "--mask " + png,
                                   "--color-map " + png + " --mask " + png, "--mask " + icon}) {
    const RenderRun run = RunRender("--page Web " + files, RenderErrors::kCaptured);
    EXPECT_EQ(run.status, 0) << files << "\n" << run.out;
    EXPECT_FALSE(run.out.empty()) << files;
  }
}

TEST_F(RenderPicturesTest, UnloadablePicturesFailWithTheirMessage) {
  struct Case {
    std::string option;
    std::string file;
    std::string message;
  };
  const QByteArray png = Png();
  // The first two files hold a valid PNG, so only the extension can cause the refusal, and .Dat
  // must come back in its own case. The other three have known extensions but cut, empty or absent
  // data, and share one message: a missing file is not reported differently.
  const Case cases[] = {
      {"--color-map", Write("map.txt", png), "Unknown picture file extension (.txt)"},
      {"--mask", Write("mask.Dat", png), "Unknown picture file extension (.Dat)"},
      {"--mask", Write("cut.png", png.left(png.size() / 2)), "Bitmap image is not valid"},
      {"--color-map", Write("empty.bmp", {}), "Bitmap image is not valid"},
      {"--color-map", Quoted(dir_.filePath("missing.png")), "Bitmap image is not valid"},
  };
  for (const Case& c : cases) {
    const RenderRun run =
        RunRender("--page Web " + c.option + " " + c.file, RenderErrors::kCaptured);
    EXPECT_EQ(run.status, 2) << c.file;
    // The message comes last: no drawing follows it.
    EXPECT_TRUE(run.out.ends_with(c.message + "\n")) << run.out;
  }
}

}  // namespace
}  // namespace kalido
