// kalido-render: runs one generator page without a window and writes its drawing.
#include <QCoreApplication>
#include <QFile>
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "cli/render_files.h"
#include "cli/render_options.h"
#include "cli/render_output.h"
#include "cli/render_seeds.h"
#include "engine/controls/control_listing.h"
#include "output/drawing_file_qt.h"

namespace {

// The text is a template: main passes it through WithPageNumbers, which gets the %PAGES% mark,
// before printing. It also holds literal %04d and %d, so it is streamed as plain text and must not
// become a printf format string.
constexpr const char* kUsage =
    "Usage: kalido-render [--page NAME|INDEX] [--set CONTROL=VALUE]... [--seed N] [--clock N]\n"
    "                     [--runs K] [--color-map FILE] [--mask FILE]\n"
    "                     [--format commands|svg|emf|png|pdf|plot-svg] [--scale K]\n"
    "                     [--seeds FIRST..LAST [--contact-sheet CxR]] [--output FILE]\n"
    "       kalido-render --recipe FILE [--format ...] [--scale K] [--output FILE]\n"
    "       kalido-render --help | --list-controls\n"
    "\n"
    "Runs one generator page of KALIDO from the program's start-up state and writes the\n"
    "drawing of its last run. Pages by tab caption (\"Rays 1\", case-insensitive) or\n"
    "%PAGES%. Control points: --set Point1=LEFT,TOP.\n"
    "--scale K (1..10, PNG only): K x 440 pixels, every shape at K times its place.\n"
    "--recipe draws again a drawing KALIDO saved or copied (its SVG or recipe text).\n"
    "\n"
    "Plot file (--format plot-svg): an SVG in millimetres, one layer per pen colour,\n"
    "strokes only, paths joined and sorted to shorten the pen-up travel.\n"
    "  --paper A0..A6|Letter|Legal|Tabloid|WxHmm (A4)  --landscape  --margin MM (15)\n"
    "  --plot-scale MM_PER_PIXEL (default: fit inside the margins)\n"
    "  --pen MM|drawing (0.3)  --fill drop|hatch (drop)  --wide-lines pen|fill (pen)\n"
    "  --join-tolerance MM (0: only ends that meet exactly)\n"
    "  --plot-stats  --pen-speed MM_PER_S (40)  --travel-speed MM_PER_S (120)\n"
    "Many seeds: --seeds 0..99 -o 'out/%04d.svg' (one %d-style number in the name)\n"
    "renders the range on every processor; --contact-sheet 10x10 -o sheet.png draws\n"
    "them as one labelled grid instead.\n"
    "Exit status: 0 written, 1 no drawing recorded, 2 bad arguments or files.\n";

}  // namespace

// The checks run from cheapest to dearest: bad arguments, then help and listings, then a seed
// range, then a single drawing. Messages and plot statistics go to standard error, so that
// standard output carries nothing but the drawing's bytes when no --output is given.
int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);  // picture plugins need the application object
  std::vector<std::string> args(argv + 1, argv + argc);
  kalido::CommandLineParse parsed = kalido::ParseRenderOptions(args);
  if (!parsed.options) {
    std::cerr << "kalido-render: " << parsed.error << "\n";
    return 2;
  }
  const kalido::CommandLineOptions& options = *parsed.options;
  if (options.help) {
    std::cout << kalido::WithPageNumbers(kUsage);
    return 0;
  }
  if (options.listControls) {
    std::cout << kalido::ListControls();
    return 0;
  }
  // The seed range does its own rendering and writing, and its return value is the exit status.
  // ParseRenderOptions has already refused --seeds together with --recipe or --seed, so leaving
  // here skips neither of them.
  if (options.seeds.seeds) return kalido::RunSeedRange(options);
  kalido::RenderResult result;
  if (!options.recipeFile.empty()) {
    result = kalido::RunRecipeFile(options.recipeFile);
  } else {
    // A copy, because options is const and the pictures are added to the job. The pictures object
    // stands in the same block, so it still exists when RunRenderJob runs.
    kalido::RenderJob job = options.job;
    kalido::RenderPictures pictures;
    // The first message wins: a bad --set value is reported before the picture files are looked
    // at, and nothing is drawn after either error.
    std::string error = kalido::SettingsError(job.sets);
    if (error.empty()) error = kalido::LoadRenderPictures(options, pictures, job);
    if (!error.empty()) {
      std::cerr << "kalido-render: " << error << "\n";
      return 2;
    }
    // Loaded pictures travel inside an SVG's recipe, so that --recipe draws it again.
    if (options.format == kalido::OutputFormat::Svg ||
        options.format == kalido::OutputFormat::PlotSvg)
      kalido::EmbedPicturesInRecipe(job);
    result = kalido::RunRenderJob(job);
  }
  // The numbers of RenderStatus double as the exit statuses promised in the usage text, so
  // renumbering the enum changes what scripts see. Past this test the drawing is dereferenced
  // without another check.
  if (result.status != kalido::RenderStatus::Drawn) {
    std::cerr << "kalido-render: " << result.error << "\n";
    return static_cast<int>(result.status);
  }
  const kalido::RenderOutput output =
      kalido::EncodeRenderOutput(*result.drawing, options, result.recipe);
  if (!output.error.empty()) {
    std::cerr << "kalido-render: " << output.error << "\n";
    return 2;
  }
  std::cerr << output.plotStats;
  const std::vector<std::uint8_t>& bytes = output.bytes;
  if (options.output.empty()) {
    std::fwrite(bytes.data(), 1, bytes.size(), stdout);
    // fwrite may leave bytes in stdio's buffer; flushing here lets an error while emptying it turn
    // the exit status into 2 instead of passing unnoticed at exit.
    return std::fflush(stdout) == 0 ? 0 : 2;
  }
  // Through a temporary file: a failed write leaves no partial file behind.
  if (const std::string writeError = kalido::WriteOutputFile(options.output, bytes);
      !writeError.empty()) {
    std::cerr << "kalido-render: " << writeError << "\n";
    return 2;
  }
  return 0;
}
