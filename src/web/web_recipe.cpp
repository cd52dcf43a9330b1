#include "web/web_recipe.h"

#include <utility>

#include "engine/generators/page_registry.h"
#include "engine/session/drawing_snapshot.h"
#include "engine/session/recipe.h"

namespace kalido {

WebRecipe ReadWebRecipe(std::string_view text) {
  RecipeRead read = ReadRecipe(text);
  if (!read.contents) return {std::nullopt, std::move(read.error)};
  if (!read.contents->colorMapPng.empty() || !read.contents->maskPng.empty())
    return {std::nullopt, "the recipe carries pictures, which need the desktop program"};
  return {std::move(read.contents), {}};
}

std::string CanonicalRecipe(const RecipeContents& contents) {
  const DrawingSnapshot& s = contents.snapshot;
  const SnapshotControls controls(s.controls);
  ControlPoints startPoints = ControlPoints::StartUp();
  SetupPagePoints(startPoints, s.page);
  const RunRecord run{s.page, s.seedBefore, s.clockRead, !(s.points == startPoints)};
  std::string text = RecipeText(run, controls, s.points, s.pictures);
  if (contents.runs > 1) text += " --runs " + std::to_string(contents.runs);
  return text;
}

}  // namespace kalido
