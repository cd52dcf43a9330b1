#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/attributes/color_map.h"
#include "engine/attributes/mask.h"
#include "engine/session/recipe_reader.h"
#include "engine/session/render_job.h"

namespace kalido {

// A recipe as the browser page takes it: what the renderer's --recipe reads. The
// pictures it carries travel as PNG files, which the engine cannot decode: the page
// decodes them first and keeps their pixels (KeepRecipePicture); a picture not kept
// is refused.
struct WebRecipe {
  std::optional<RecipeContents> contents;
  std::string error;                         // one line, when contents is empty
  std::shared_ptr<const ColorMap> colorMap;  // the decoded pictures it carries
  std::shared_ptr<const Mask> mask;
};

WebRecipe ReadWebRecipe(std::string_view text);

// Draws the recipe read as `kalido-render --recipe` does, with its pictures.
RenderResult DrawWebRecipe(WebRecipe read);

// The recipe of `contents` in the renderer's own form: the page, only the controls
// that differ from their start values, the points when they differ from where the
// page places them, seed, clock, then --runs when above 1; the lines of the pictures
// it carries follow.
std::string CanonicalRecipe(const RecipeContents& contents);

}  // namespace kalido
