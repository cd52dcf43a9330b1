#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "engine/session/drawing_snapshot.h"

namespace kalido {

// What a saved or copied drawing's recipe holds: its snapshot without pictures, and
// the loaded pictures it carries as PNG files (empty when none was loaded).
struct RecipeContents {
  DrawingSnapshot snapshot;
  std::string colorMapPng;
  std::string maskPng;
};

struct RecipeRead {
  std::optional<RecipeContents> contents;
  std::string error;  // one line naming the problem when contents is empty
};

// Reads the recipe of a drawing KALIDO saved or copied: an SVG whose <metadata>
// holds it, or the recipe text itself. Strict, unlike kalido-render's options: an
// unknown control, a value outside its control's range, a malformed number, a
// missing seed or a damaged picture line is an error, so that a recipe either gives
// back the recorded drawing or nothing.
RecipeRead ReadRecipe(std::string_view fileContents);

// The recipe text inside an SVG's <metadata>, entities resolved; no value when the
// SVG has none or is cut short.
std::optional<std::string> SvgMetadataText(std::string_view svg);

}  // namespace kalido
