#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "engine/session/recipe_reader.h"

namespace kalido {

// A recipe line as the browser page takes it: what the renderer's --recipe reads,
// without pictures (they travel as PNG files, which the engine cannot decode).
struct WebRecipe {
  std::optional<RecipeContents> contents;
  std::string error;  // one line, when contents is empty
};

WebRecipe ReadWebRecipe(std::string_view text);

// The recipe of `contents` in the renderer's own form: the page, only the controls
// that differ from their start values, the points when they differ from where the
// page places them, seed, clock, then --runs when above 1.
std::string CanonicalRecipe(const RecipeContents& contents);

}  // namespace kalido
