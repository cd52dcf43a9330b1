// kalido-render for Node (the WebAssembly build): the same arguments as the desktop
// renderer; command listings, SVG, EMF, PDF and PNG; colour maps and masks from BMP
// files, read by the engine. Other picture formats and --seeds need the desktop build.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "cli/render_options.h"
#include "engine/attributes/bmp_reader.h"
#include "engine/controls/control_listing.h"
#include "engine/drawing/png_writer.h"
#include "engine/drawing/scaled_raster.h"
#include "engine/drawing/vector_writers.h"
#include "engine/plot/plot_file.h"
#include "engine/session/recipe_reader.h"
#include "engine/session/render_job.h"

namespace {

constexpr const char* kUsage =
    "Usage: node kalido-render.js [--page NAME|INDEX] [--set CONTROL=VALUE]... [--seed N]\n"
    "                     [--clock N] [--runs K] [--color-map FILE.bmp] [--mask FILE.bmp]\n"
    "                     [--format commands|svg|emf|pdf|png] [--scale K] [--output FILE]\n"
    "       node kalido-render.js --recipe FILE [--format commands|svg|emf|pdf|png] [--scale K]\n"
    "                     [--output FILE]\n"
    "       node kalido-render.js --help | --list-controls\n"
    "\n"
    "Runs one generator page of KALIDO from the program's start-up state and writes the\n"
    "drawing of its last run, exactly as the desktop kalido-render does. Pages by tab\n"
    "caption (\"Rays 1\", case-insensitive) or %PAGES%.\n"
    "Control points: --set Point1=LEFT,TOP. Pictures: uncompressed BMP files.\n"
    "--recipe draws again a saved drawing whose recipe carries no pictures.\n"
    "Exit status: 0 written, 1 no drawing recorded, 2 bad arguments or files.\n";

// Returns what follows the last dot, in lower case and without the dot: "a/Map.BMP" gives "bmp". A
// dot before the last slash belongs to a folder, so "out.d/map" (dot at 3, slash at 5) gives an
// empty string, as does a name without a dot.
std::string LowerExtension(const std::string& path) {
  const auto slash = path.find_last_of('/');
  const auto dot = path.find_last_of('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
  std::string ext = path.substr(dot + 1);
  // tolower is undefined for negative values other than EOF, and a plain char holding a non-ASCII
  // byte can be negative; hence the unsigned char parameter.
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return ext;
}

// False means the file could not be opened. An empty file is a success with no bytes, and is left
// for the BMP reader to judge. Binary mode keeps the bytes free of line-end translation.
bool ReadFile(const std::string& path, std::string& bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

// Reads `path` as the "From File" buttons would: icons and metafiles load but change
// nothing; a BMP file becomes the picture; anything else is refused with a message.
std::string LoadPicture(const std::string& path, std::optional<kalido::BmpPicture>& picture) {
  // An empty path means the option was not given. That is a success, with `picture` left without a
  // value, so main leaves the job's own picture setting alone.
  if (path.empty()) return {};
  const std::string ext = LowerExtension(path);
  // Only the name is looked at: the file is not opened, so even a missing .ico file counts as
  // loaded.
  if (ext == "ico" || ext == "emf" || ext == "wmf") return {};
  if (ext != "bmp") return path + ": this build reads BMP pictures only (." + ext + ")";
  std::string bytes;
  if (!ReadFile(path, bytes)) return path + ": cannot read the file";
  picture = kalido::ReadBmp(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
  if (!picture) return path + ": Bitmap image is not valid";
  return {};
}

// A saved drawing's recipe, read piece by piece; pictures inside it are PNG, which
// this build cannot read.
kalido::RenderResult RunRecipeFile(const std::string& path) {
  // Builds the failure result with the path in front of the reason. BadSettings makes main print
  // the message and leave before it touches the drawing, which stays empty here.
  const auto refused = [&](const std::string& why) {
    return kalido::RenderResult{kalido::RenderStatus::BadSettings, path + ": " + why, {}, {}};
  };
  std::ifstream in(path, std::ios::binary);
  if (!in) return refused("cannot read the file");
  // The callback returns the number of bytes read, 0 at the end and -1 on a read error. A short
  // last read sets the fail and end bits but not the bad bit, so its bytes still count: a 10-byte
  // file read through a 4-byte buffer gives 4, 4, 2, then 0. Testing fail() instead would lose the
  // last 2.
  kalido::RecipeRead read = kalido::ReadRecipeFrom([&](char* buffer, std::size_t size) {
    in.read(buffer, static_cast<std::streamsize>(size));
    if (in.bad()) return std::ptrdiff_t{-1};
    return static_cast<std::ptrdiff_t>(in.gcount());
  });
  if (!read.contents) return refused(read.error);
  // The job below is given no picture for either place, so a recipe that carries one has to stop
  // here; otherwise it would be drawn without its picture and no message would say so.
  if (!read.contents->colorMapPng.empty() || !read.contents->maskPng.empty())
    return refused("the recipe carries PNG pictures, which need the desktop build");
  // Only the snapshot is moved from; runs is a separate member and stays readable in whatever
  // order the arguments are evaluated.
  return kalido::RunRecipeJob(std::move(read.contents->snapshot), std::nullopt, std::nullopt, {},
                              read.contents->runs);
}

// The string serves as a plain byte container, since EMF and PNG data may hold zero bytes; its
// size, not a terminator, marks the end. Only PNG uses the scale. A new format needs a case here,
// because main dereferences the result without testing it.
std::optional<std::string> Encode(const kalido::Drawing& drawing, kalido::OutputFormat format,
                                  const std::string& recipe, int scale) {
  switch (format) {
    case kalido::OutputFormat::Commands:
      return kalido::WriteCommandListing(drawing);
    case kalido::OutputFormat::Svg:
      return kalido::WriteSvg(drawing, recipe);
    case kalido::OutputFormat::Emf: {
      const std::vector<std::uint8_t> emf = kalido::WriteEmf(drawing);
      return std::string(emf.begin(), emf.end());
    }
    case kalido::OutputFormat::Pdf:
      return kalido::WritePdf(drawing);
    case kalido::OutputFormat::PlotSvg:
      break;  // below, with its options
    case kalido::OutputFormat::Png: {
      kalido::ScaledPixelImage image(scale);
      kalido::RasterizeDrawingScaled(drawing, image);
      const std::vector<std::uint8_t> png = kalido::WritePng(image);
      return std::string(png.begin(), png.end());
    }
  }
  return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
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
  // The parser is shared with the desktop renderer and accepts --seeds, so it is refused here;
  // without this test the range would be ignored and one drawing written.
  if (options.seeds.seeds) {
    std::cerr << "kalido-render: --seeds needs the desktop build\n";
    return 2;
  }
  kalido::RenderResult result;
  if (!options.recipeFile.empty()) {
    result = RunRecipeFile(options.recipeFile);
  } else {
    kalido::RenderJob job = options.job;
    std::optional<kalido::BmpPicture> colorMap, mask;
    // Each step runs only if the ones before it left no message, so the first problem is the one
    // reported: settings, then colour map, then mask.
    std::string error = kalido::SettingsError(job.sets);
    if (error.empty()) error = LoadPicture(options.colorMapFile, colorMap);
    if (error.empty()) error = LoadPicture(options.maskFile, mask);
    if (!error.empty()) {
      std::cerr << "kalido-render: " << error << "\n";
      return 2;
    }
    // Source() is called on pictures declared in this same block, so they outlive the run below.
    // Keep them there if this code is rearranged.
    if (colorMap) job.colorMap = colorMap->Source();
    if (mask) job.mask = mask->Source();
    result = kalido::RunRenderJob(job);
  }
  if (result.status != kalido::RenderStatus::Drawn) {
    std::cerr << "kalido-render: " << result.error << "\n";
    return static_cast<int>(result.status);
  }
  std::string bytes;
  // Plot files do not go through Encode: they need the plot options, can fail with a message of
  // their own and may have statistics to print.
  if (options.format == kalido::OutputFormat::PlotSvg) {
    const kalido::PlotFile plot =
        kalido::MakePlotFile(*result.drawing, options.plot.plot, result.recipe);
    if (!plot.error.empty()) {
      std::cerr << "kalido-render: " << plot.error << "\n";
      return 2;
    }
    if (options.plot.stats) std::cerr << kalido::PlotStatsText(plot, options.plot.plot);
    bytes = plot.svg;
  } else {
    // The dereference relies on the branch above: PlotSvg is the one listed format for which
    // Encode returns nothing.
    bytes = *Encode(*result.drawing, options.format, result.recipe, options.scale);
  }
  if (options.output.empty()) {
    std::fwrite(bytes.data(), 1, bytes.size(), stdout);
    return std::fflush(stdout) == 0 ? 0 : 2;
  }
  std::ofstream out(options.output, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // A failed open sets the stream's fail bit and makes the write do nothing, so this one test also
  // covers a path that cannot be opened.
  if (!out) {
    std::cerr << "kalido-render: cannot write " << options.output << "\n";
    return 2;
  }
  return 0;
}
