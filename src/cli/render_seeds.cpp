/*
 * Renders a range of seeds on several threads from one prepared job, and writes either a file per
 * seed or a single contact sheet. Settings and pictures are checked and loaded once, before the
 * threads start. Workers then take indices from a shared atomic counter and put each result in the
 * slot of that index, so the results need no lock. The calling thread draws the progress bar,
 * joins the workers, and after that reads the slots in seed order for messages, exit status and
 * thumbnails.
 */
#include "cli/render_seeds.h"

#include <unistd.h>

#include <QBuffer>
#include <QImage>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <optional>
#include <thread>
#include <vector>

#include "cli/render_files.h"
#include "cli/render_output.h"
#include "cli/seed_file_pattern.h"
#include "engine/drawing/raster.h"
#include "engine/sheet/contact_sheet.h"

namespace kalido {
namespace {

// What one seed gave.
struct SeedOutcome {
  // 0 for success, the numeric value of the RenderStatus when nothing was drawn, and 2 when
  // encoding, writing or an exception stopped the seed.
  int status = 0;
  std::string message;  // for standard error, lines ending in a newline
  // Set in contact sheet mode for a seed that was drawn, and empty otherwise.
  std::optional<SheetImage> thumbnail;
};

// The carriage return redraws the bar over itself on the same terminal line. `count` is a divisor
// and must not be 0; 25 of 100 seeds give 25 * 40 / 100 = 10 marks and 30 dots.
void ShowProgress(std::uint64_t done, std::uint64_t count) {
  constexpr int kBarWidth = 40;
  const int filled = static_cast<int>(done * kBarWidth / count);
  std::string bar(static_cast<std::size_t>(filled), '#');
  bar.resize(kBarWidth, '.');
  std::fprintf(stderr, "\rkalido-render: [%s] %llu/%llu seeds", bar.c_str(),
               static_cast<unsigned long long>(done), static_cast<unsigned long long>(count));
  std::fflush(stderr);
}

// Runs on a worker thread, so it changes its own copy of the job and returns its messages instead
// of printing them; lines from different seeds would otherwise mix.
SeedOutcome RenderSeed(const CommandLineOptions& options, const RenderJob& base, std::uint32_t seed,
                       const std::optional<SeedFilePattern>& pattern) {
  const std::string name = "seed " + std::to_string(seed) + ": ";
  RenderJob job = base;
  job.seed = seed;
  const RenderResult result = RunRenderJob(job);
  // The values of RenderStatus double as exit statuses, so changing their numbers changes what the
  // program returns.
  if (result.status != RenderStatus::Drawn)
    return {static_cast<int>(result.status), name + result.error + "\n", {}};
  if (!pattern) {  // a cell of the contact sheet
    PixelImage square;
    RasterizeDrawing(*result.drawing, square);
    return {0, {}, Thumbnail(square)};
  }
  const RenderOutput output = EncodeRenderOutput(*result.drawing, options, result.recipe);
  if (!output.error.empty()) return {2, name + output.error + "\n", {}};
  std::string message;
  if (!output.plotStats.empty()) message = output.plotStats;
  // The plot statistics stay in front of the error, so they are reported even when the file could
  // not be written.
  if (std::string error = WriteOutputFile(SeedFileName(*pattern, seed), output.bytes);
      !error.empty())
    return {2, message + name + error + "\n", {}};
  return {0, message.empty() ? std::string{} : name + "\n" + message, {}};
}

std::vector<std::uint8_t> SheetPng(const SheetImage& sheet) {
  // This QImage constructor uses the sheet's pixels in place without copying them, so `sheet` must
  // outlive the image. A row is width * 4 bytes, with no padding.
  const QImage image(reinterpret_cast<const uchar*>(sheet.pixels.data()), sheet.width, sheet.height,
                     sheet.width * 4, QImage::Format_RGB32);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  // An empty result stands for failure, which RunSeedRange turns into its own message.
  if (!image.save(&buffer, "PNG")) return {};
  return {bytes.begin(), bytes.end()};
}

}  // namespace

int RunSeedRange(const CommandLineOptions& options) {
  RenderJob base = options.job;
  RenderPictures pictures;
  std::string error = SettingsError(base.sets);
  if (error.empty()) error = LoadRenderPictures(options, pictures, base);
  if (!error.empty()) {
    std::cerr << "kalido-render: " << error << "\n";
    return 2;
  }
  // Done once on the shared job, before the workers copy it, so that the recipe in each SVG
  // carries its pictures.
  if (options.format == OutputFormat::Svg || options.format == OutputFormat::PlotSvg)
    EmbedPicturesInRecipe(base);
  const SeedRange range = *options.seeds.seeds;
  const std::uint64_t count = range.Count();
  std::optional<SeedFilePattern> pattern;
  if (!options.seeds.sheet) pattern = ReadSeedFilePattern(options.output).pattern;

  // All slots exist before the threads start. The vector never grows while they run, and no two
  // workers write the same element.
  std::vector<SeedOutcome> outcomes(count);
  std::atomic<std::uint64_t> next{0}, finished{0};
  const auto work = [&] {
    // The increment hands out an index once, whichever thread asks. A worker stops when it draws a
    // number at or past `count`.
    for (std::uint64_t k; (k = next++) < count;) {
      const auto seed = static_cast<std::uint32_t>(range.first + k);
      try {
        outcomes[k] = RenderSeed(options, base, seed, pattern);
      } catch (const std::exception& e) {
        // An exception that leaves a thread's function ends the whole program, so it becomes the
        // outcome of this one seed and the others go on.
        outcomes[k] = {2, "seed " + std::to_string(seed) + ": " + e.what() + "\n", {}};
      }
      // Counted for failed seeds as well; the progress loop below waits for this to reach `count`.
      ++finished;
    }
  };
  // hardware_concurrency may return 0 when the number is unknown; the clamp makes that one thread.
  const auto threads =
      static_cast<std::uint64_t>(std::clamp(std::thread::hardware_concurrency(), 1u, 256u));
  std::vector<std::thread> workers;
  // Never more threads than seeds: 3 seeds on 8 processors start 3.
  for (std::uint64_t t = 0; t < std::min(threads, count); ++t) workers.emplace_back(work);
  const bool progress = isatty(STDERR_FILENO) != 0;
  while (progress && finished < count) {
    ShowProgress(finished, count);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  // The outcomes may be read only after this, since until then a worker may still be writing its
  // slot.
  for (std::thread& worker : workers) worker.join();
  if (progress) {
    // The loop can end before it has shown the last seeds, so the full bar is drawn once more.
    ShowProgress(count, count);
    std::fputc('\n', stderr);
  }

  int status = 0;
  // Slot order is seed order, however the threads finished. Statuses 0, 2 and 1 give 2.
  for (const SeedOutcome& outcome : outcomes) {
    std::cerr << outcome.message;
    status = std::max(status, outcome.status);
  }
  if (!options.seeds.sheet) return status;
  std::vector<std::optional<SheetImage>> thumbnails;
  std::vector<std::uint32_t> labels;
  for (std::uint64_t k = 0; k < count; ++k) {
    // A failed seed adds an empty entry rather than none, so thumbnails and labels keep matching
    // by position.
    thumbnails.push_back(std::move(outcomes[k].thumbnail));
    labels.push_back(static_cast<std::uint32_t>(range.first + k));
  }
  const std::vector<std::uint8_t> png =
      SheetPng(ComposeContactSheet(thumbnails, labels, *options.seeds.sheet));
  if (png.empty()) {
    std::cerr << "kalido-render: could not encode the contact sheet\n";
    return 2;
  }
  if (options.output.empty()) {
    std::fwrite(png.data(), 1, png.size(), stdout);
    // Flushing brings out write errors that buffering had held back. Otherwise the seeds' worst
    // status stands, even though the sheet itself was written.
    return std::fflush(stdout) == 0 ? status : 2;
  }
  if (std::string writeError = WriteOutputFile(options.output, png); !writeError.empty()) {
    std::cerr << "kalido-render: " << writeError << "\n";
    return 2;
  }
  return status;
}

}  // namespace kalido
