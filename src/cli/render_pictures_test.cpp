// kalido-render loads the colour map and the mask as the "From File" buttons do.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <cstdio>
#include <string>

namespace kalido {
namespace {

struct RenderRun {
  int status;
  std::string output;  // standard error and standard output together
};

RenderRun Render(const std::string& arguments) {
  const std::string command = std::string(KALIDO_RENDER_PATH) + " " + arguments + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return {-1, "cannot start"};
  std::string output;
  char buffer[4096];
  while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
  const int status = pclose(pipe);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

class RenderPicturesTest : public ::testing::Test {
 protected:
  QTemporaryDir dir_;

  std::string Write(const QString& name, const QByteArray& bytes) {
    QFile file(dir_.filePath(name));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return "'" + file.fileName().toStdString() + "'";
  }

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
  const std::string icon = Write("icon.ico", "not read");
  for (const std::string& files : {"--color-map " + png, "--mask " + png,
                                   "--color-map " + png + " --mask " + png, "--mask " + icon}) {
    const RenderRun run = Render("--page Web " + files);
    EXPECT_EQ(run.status, 0) << files << "\n" << run.output;
    EXPECT_FALSE(run.output.empty()) << files;
  }
}

TEST_F(RenderPicturesTest, UnloadablePicturesFailWithTheirMessage) {
  struct Case {
    std::string option;
    std::string file;
    std::string message;
  };
  const QByteArray png = Png();
  const Case cases[] = {
      {"--color-map", Write("map.txt", png), "Unknown picture file extension (.txt)"},
      {"--mask", Write("mask.Dat", png), "Unknown picture file extension (.Dat)"},
      {"--mask", Write("cut.png", png.left(png.size() / 2)), "Bitmap image is not valid"},
      {"--color-map", Write("empty.bmp", {}), "Bitmap image is not valid"},
      {"--color-map", "'" + dir_.filePath("missing.png").toStdString() + "'",
       "Bitmap image is not valid"},
  };
  for (const Case& c : cases) {
    const RenderRun run = Render("--page Web " + c.option + " " + c.file);
    EXPECT_EQ(run.status, 2) << c.file;
    // The message comes last: no drawing follows it.
    EXPECT_TRUE(run.output.ends_with(c.message + "\n")) << run.output;
  }
}

}  // namespace
}  // namespace kalido
