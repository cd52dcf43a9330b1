/*
 * Draws recipe lines into the bytes the page saves, and answers an opened text with JSON. The
 * byte-making calls empty their output before anything can refuse, then draw through DrawRecipe,
 * directly for the vector formats and by way of DrawRecipeScaled for pixels and PNG. Errors travel
 * back as returned strings. Opening chains its steps: the text is read, put into canonical form
 * and drawn, and the recipe the drawing carries is read again for its page and seed.
 */
#include "web/web_files.h"

#include <optional>
#include <sstream>
#include <utility>

#include "engine/drawing/png_writer.h"
#include "engine/drawing/scaled_raster.h"
#include "engine/drawing/vector_writers.h"
#include "engine/generators/page_registry.h"
#include "engine/session/recipe.h"
#include "engine/session/recipe_reader.h"
#include "engine/session/render_job.h"
#include "web/web_json.h"
#include "web/web_recipe.h"

namespace kalido {
namespace {

// The drawing of a recipe as `kalido-render --recipe` makes it.
RenderResult DrawRecipe(std::string_view recipe) { return DrawWebRecipe(ReadWebRecipe(recipe)); }

std::string ErrorJson(const std::string& error) {
  return "{\"ok\":false,\"error\":" + JsonString(error) + "}";
}

}  // namespace

std::string EncodeRecipeFile(std::string_view recipe, std::string_view format,
                             std::vector<std::uint8_t>& bytes) {
  // Cleared before the format check, so an unknown format leaves no bytes of an earlier file
  // behind and costs no drawing.
  bytes.clear();
  if (format != "svg" && format != "emf" && format != "pdf")
    return "no such file format: " + std::string(format);
  const RenderResult result = DrawRecipe(recipe);
  if (result.status != RenderStatus::Drawn || !result.drawing) return result.error;
  if (format == "emf") {
    bytes = WriteEmf(*result.drawing);
  } else if (format == "pdf") {
    const std::string pdf = WritePdf(*result.drawing);
    bytes.assign(pdf.begin(), pdf.end());
  } else {
    const std::string svg = WriteSvg(*result.drawing, result.recipe);
    bytes.assign(svg.begin(), svg.end());
  }
  return {};
}

// The recipe's pixels at `scale`, as the renderer draws them for a PNG.
std::string DrawRecipeScaled(std::string_view recipe, int scale, ScaledPixelImage& image) {
  // Refused before the image is made, since its size grows with the square of the scale.
  if (scale < 1 || scale > kMaxSaveScale)
    return "the scale must be 1.." + std::to_string(kMaxSaveScale);
  const RenderResult result = DrawRecipe(recipe);
  if (result.status != RenderStatus::Drawn || !result.drawing) return result.error;
  image = ScaledPixelImage(scale);
  RasterizeDrawingScaled(*result.drawing, image);
  return {};
}

std::string RenderRecipeForSave(std::string_view recipe, int scale,
                                std::vector<std::uint8_t>& rgba) {
  rgba.clear();
  ScaledPixelImage image;
  if (std::string error = DrawRecipeScaled(recipe, scale, image); !error.empty()) return error;
  const int side = image.Side();
  // At scale 10 the side is 4400 pixels, which makes 4400 * 4400 * 4 = 77,440,000 bytes.
  rgba.resize(static_cast<std::size_t>(side) * side * 4);
  std::uint8_t* out = rgba.data();
  for (int y = 0; y < side; ++y)
    for (int tx = 0; tx < scale; ++tx) {
      // The image is stored in square tiles, so one output row runs through `scale` of them. At
      // scale 2, y = 500 reads row 60 of tiles (0, 1) and (1, 1).
      const std::uint32_t* row = image.tile(tx, y / kSquareSize).row(y % kSquareSize);
      for (int x = 0; x < kSquareSize; ++x) {  // 0xFFRRGGBB
        *out++ = static_cast<std::uint8_t>(row[x] >> 16);
        *out++ = static_cast<std::uint8_t>(row[x] >> 8);
        *out++ = static_cast<std::uint8_t>(row[x]);
        *out++ = 255;
      }
    }
  return {};
}

std::string EncodeRecipePng(std::string_view recipe, int scale, std::vector<std::uint8_t>& bytes) {
  bytes.clear();
  ScaledPixelImage image;
  if (std::string error = DrawRecipeScaled(recipe, scale, image); !error.empty()) return error;
  bytes = WritePng(image);
  return {};
}

std::string OpenedRecipeJson(std::string_view contents) {
  const WebRecipe read = ReadWebRecipe(contents);
  if (!read.contents) return ErrorJson(read.error);
  const std::string recipe = CanonicalRecipe(*read.contents);
  // Drawn from the canonical line, not from the opened text, so the seed below belongs to the
  // recipe sent back.
  const RenderResult drawn = DrawRecipe(recipe);
  if (drawn.status != RenderStatus::Drawn) return ErrorJson("draws nothing");
  // The seed before the drawing's own run (the last of --runs), as the recipe the
  // drawing carries says.
  const RecipeRead own = ReadRecipe(drawn.recipe);
  // The optional must hold contents before the page and seed are taken from it.
  if (!own.contents) return ErrorJson(own.error);
  std::ostringstream out;
  out << "{\"ok\":true,\"recipe\":" << JsonString(recipe)
      << ",\"page\":" << JsonString(GeneratorPageAt(own.contents->snapshot.page).caption)
      << ",\"seed\":" << own.contents->snapshot.seedBefore << "}";
  return out.str();
}

}  // namespace kalido
