// kalido-render: runs one generator page without a window and writes its drawing.
#include <QCoreApplication>
#include <QFile>
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "cli/render_files.h"
#include "cli/render_options.h"
#include "engine/controls/control_listing.h"
#include "output/drawing_file_qt.h"

namespace {

constexpr const char* kUsage =
    "Usage: kalido-render [--page NAME|INDEX] [--set CONTROL=VALUE]... [--seed N] [--clock N]\n"
    "                     [--runs K] [--color-map FILE] [--mask FILE]\n"
    "                     [--format commands|svg|emf|png|pdf] [--scale K] [--output FILE]\n"
    "       kalido-render --recipe FILE [--format ...] [--scale K] [--output FILE]\n"
    "       kalido-render --help | --list-controls\n"
    "\n"
    "Runs one generator page of KALIDO from the program's start-up state and writes the\n"
    "drawing of its last run. Pages by tab caption (\"Rays 1\", case-insensitive) or\n"
    "index 0..13; default 13 (NonOverlap). Control points: --set Point1=LEFT,TOP.\n"
    "--scale K (1..10, PNG only): K x 440 pixels, every shape at K times its place.\n"
    "--recipe draws again a drawing KALIDO saved or copied (its SVG or recipe text).\n"
    "Exit status: 0 written, 1 no drawing recorded, 2 bad arguments or files.\n";

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);  // picture plugins need the application object
  std::vector<std::string> args(argv + 1, argv + argc);
  kalido::ParseResult parsed = kalido::ParseRenderOptions(args);
  if (!parsed.options) {
    std::cerr << "kalido-render: " << parsed.error << "\n";
    return 2;
  }
  const kalido::RenderOptions& options = *parsed.options;
  if (options.help) {
    std::cout << kUsage;
    return 0;
  }
  if (options.listControls) {
    std::cout << kalido::ListControls();
    return 0;
  }
  kalido::RenderResult result;
  if (!options.recipeFile.empty()) {
    result = kalido::RunRecipeFile(options.recipeFile);
  } else {
    kalido::RenderJob job = options.job;
    kalido::RenderPictures pictures;
    std::string error = kalido::SettingsError(job.sets);
    if (error.empty()) error = kalido::LoadRenderPictures(options, pictures, job);
    if (!error.empty()) {
      std::cerr << "kalido-render: " << error << "\n";
      return 2;
    }
    // Loaded pictures travel inside an SVG's recipe, so that --recipe draws it again.
    if (options.format == kalido::OutputFormat::Svg) kalido::EmbedPicturesInRecipe(job);
    result = kalido::RunRenderJob(job);
  }
  if (result.status != kalido::RenderStatus::Drawn) {
    std::cerr << "kalido-render: " << result.error << "\n";
    return static_cast<int>(result.status);
  }
  const std::vector<std::uint8_t> bytes =
      kalido::EncodeDrawing(*result.drawing, options.format, options.scale, result.recipe);
  if (bytes.empty() && (options.format == kalido::OutputFormat::Png ||
                        options.format == kalido::OutputFormat::Pdf)) {
    std::cerr << "kalido-render: could not encode the drawing\n";
    return 2;
  }
  if (options.output.empty()) {
    std::fwrite(bytes.data(), 1, bytes.size(), stdout);
    return std::fflush(stdout) == 0 ? 0 : 2;
  }
  // Through a temporary file: a failed write leaves no partial file behind.
  const QString writeError =
      kalido::WriteFileAtomically(QFile::decodeName(QByteArray::fromStdString(options.output)),
                                  QByteArray(reinterpret_cast<const char*>(bytes.data()),
                                             static_cast<qsizetype>(bytes.size())));
  if (!writeError.isEmpty()) {
    std::cerr << "kalido-render: " << writeError.toStdString() << "\n";
    return 2;
  }
  return 0;
}
