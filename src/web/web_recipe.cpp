/*
 * Recipe text is parsed, joined with pictures decoded beforehand, drawn, and written back in one
 * settled form. Reading either yields contents with every picture they name, or an error and no
 * contents, so drawing needs to check only the contents. Pictures must therefore be kept before
 * the text that carries them is read.
 */
#include "web/web_recipe.h"

#include <utility>

#include "engine/generators/page_registry.h"
#include "engine/session/drawing_snapshot.h"
#include "engine/session/recipe.h"
#include "web/web_pictures.h"

namespace kalido {

WebRecipe ReadWebRecipe(std::string_view text) {
  RecipeRead read = ReadRecipe(text);
  if (!read.contents) return {std::nullopt, std::move(read.error), {}, {}};
  WebRecipe web;
  if (!read.contents->colorMapPng.empty()) {
    web.colorMap = KeptColorMap(read.contents->colorMapPng);
    if (!web.colorMap) return {std::nullopt, "the recipe's colour map is not decoded", {}, {}};
  }
  if (!read.contents->maskPng.empty()) {
    web.mask = KeptMask(read.contents->maskPng);
    if (!web.mask) return {std::nullopt, "the recipe's mask is not decoded", {}, {}};
  }
  web.contents = std::move(read.contents);
  return web;
}

RenderResult DrawWebRecipe(WebRecipe read) {
  if (!read.contents) return {RenderStatus::BadSettings, std::move(read.error), {}, {}};
  std::optional<ColorMap> colorMap;
  std::optional<Mask> mask;
  if (read.colorMap) colorMap = *read.colorMap;
  if (read.mask) mask = *read.mask;
  // Only the snapshot is moved out of the contents below; the PNG bytes and the run count stay
  // readable.
  const EmbeddedPictures embedded{read.contents->colorMapPng, read.contents->maskPng};
  return RunRecipeJob(std::move(read.contents->snapshot), std::move(colorMap), std::move(mask),
                      embedded, read.contents->runs);
}

std::string CanonicalRecipe(const RecipeContents& contents) {
  const DrawingSnapshot& s = contents.snapshot;
  const SnapshotControls controls(s.controls);
  ControlPoints startPoints = ControlPoints::StartUp();
  SetupPagePoints(startPoints, s.page);
  // The last field tells whether the points differ from where this page's setup puts the start-up
  // points.
  const RunRecord run{s.page, s.seedBefore, s.clockRead, !(s.points == startPoints)};
  std::string text = RecipeText(run, controls, s.points, {});
  if (contents.runs > 1) text += " --runs " + std::to_string(contents.runs);
  // The picture lines follow the command line, --runs included.
  const std::string pictures =
      RecipeText(run, controls, s.points, s.pictures, {contents.colorMapPng, contents.maskPng});
  // The first newline ends the command line. With runs 3, "cmd\nlines" gives "cmd --runs
  // 3\nlines": the substring starts at the newline, so the separator comes with it.
  const std::size_t end = pictures.find('\n');
  if (end != std::string::npos) text += pictures.substr(end);
  return text;
}

}  // namespace kalido
