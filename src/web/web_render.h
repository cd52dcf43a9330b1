#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/drawing/drawing.h"
#include "web/web_recipe.h"

namespace kalido {

// What the browser page knows of a recipe line, as JSON:
// {"ok": true, "recipe": the same drawing's recipe in the renderer's own form
// (CanonicalRecipe), "page", "seed", "clock" (or null), "runs", "values": {control
// name: its --set text}, "sliderMax": {slider whose maximum follows another: that
// maximum}, "points": [{"left", "top", "visible"} of Point1..Point4, in window
// points], "guides": [guide 1 shown, guide 2 shown]}
// or {"ok": false, "error": one line}.
std::string RecipeStateJson(std::string_view recipe);

// Draws `read` (with its pictures) as `kalido-render --recipe FILE --format png
// --scale scale` does:
// `rgba` becomes the (440 scale)^2 pixels row by row, 4 bytes each (red, green,
// blue, alpha 255). Returns the message, empty when drawn; `scale` is 1..4.
std::string RenderRecipeRgba(const WebRecipe& read, int scale, std::vector<std::uint8_t>& rgba);

// `drawing`'s pixels at `scale` into `rgba`, as RenderRecipeRgba gives them.
std::string DrawingRgba(const Drawing& drawing, int scale, std::vector<std::uint8_t>& rgba);

inline constexpr int kMaxWebScale = 4;

}  // namespace kalido
