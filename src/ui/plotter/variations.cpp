/*
 * Renders a recipe again under a run of following seeds and returns a thumbnail and a recipe for
 * each one that draws. The recipe and its embedded pictures are decoded once, then worker threads
 * share them and take seed numbers from a common counter. Results go into slots by number, so
 * their order doesn't depend on which thread finishes first.
 */
#include "ui/plotter/variations.h"

#include <algorithm>
#include <atomic>
#include <optional>
#include <thread>

#include "engine/drawing/raster.h"
#include "engine/session/recipe_reader.h"
#include "engine/session/render_job.h"
#include "output/recipe_pictures_qt.h"

namespace kalido {

std::vector<Variation> MakeVariations(const std::string& recipe, int count, std::string& error) {
  const RecipeRead read = ReadRecipe(recipe);
  if (!read.contents) {
    error = read.error;
    return {};
  }
  std::optional<ColorMap> colorMap;
  if (!read.contents->colorMapPng.empty()) {
    colorMap = DecodeColorMapPng(read.contents->colorMapPng, error);
    if (!colorMap) return {};
  }
  std::optional<Mask> mask;
  if (!read.contents->maskPng.empty()) {
    mask = DecodeMaskPng(read.contents->maskPng, error);
    if (!mask) return {};
  }
  const EmbeddedPictures embedded{read.contents->colorMapPng, read.contents->maskPng};
  const DrawingSnapshot& base = read.contents->snapshot;
  std::vector<std::optional<Variation>> made(static_cast<std::size_t>(std::max(count, 0)));
  // Each fetch hands out a different index, so no two threads write the same slot and the vector
  // needs no lock.
  std::atomic<std::size_t> next{0};
  const auto work = [&] {
    for (std::size_t k; (k = next++) < made.size();) {
      DrawingSnapshot snapshot = base;
      const auto step = static_cast<std::uint32_t>(k + 1);
      snapshot.seedBefore += step;  // wraps round past 4294967295, as seeds do
      if (snapshot.clockRead) *snapshot.clockRead += step;
      RenderResult result = RunRecipeJob(std::move(snapshot), colorMap, mask, embedded);
      // The slot stays empty and is left out of the result, which can therefore be shorter than
      // count.
      if (!result.drawing) continue;
      PixelImage square;
      RasterizeDrawing(*result.drawing, square);
      // The seed is worked out from base again because snapshot has been moved from.
      made[k] = Variation{base.seedBefore + step, std::move(result.recipe), Thumbnail(square)};
    }
  };
  // hardware_concurrency() may return 0 when the number is unknown; the lower bound still gives
  // one worker.
  const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 16u);
  std::vector<std::thread> workers;
  for (unsigned t = 0; t < threads; ++t) workers.emplace_back(work);
  // All workers must end before the slots are read and before the locals they refer to go away.
  for (std::thread& worker : workers) worker.join();
  std::vector<Variation> variations;
  for (std::optional<Variation>& v : made)
    if (v) variations.push_back(std::move(*v));
  return variations;
}

}  // namespace kalido
