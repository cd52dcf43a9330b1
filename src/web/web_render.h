#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kalido {

// What the browser page knows of a recipe line, as JSON:
// {"ok": true, "recipe": the same drawing's recipe in the renderer's own form (only
// the controls that differ from their start values, then --runs when above 1),
// "page", "seed", "clock" (or null), "runs", "values": {control name: its --set
// text}, "sliderMax": {slider whose maximum follows another: that maximum}}
// or {"ok": false, "error": one line}.
std::string RecipeStateJson(std::string_view recipe);

// Draws `recipe` as `kalido-render --recipe FILE --format png --scale scale` does:
// `rgba` becomes the (440 scale)^2 pixels row by row, 4 bytes each (red, green,
// blue, alpha 255). Returns the message, empty when drawn; `scale` is 1..4.
std::string RenderRecipeRgba(std::string_view recipe, int scale, std::vector<std::uint8_t>& rgba);

inline constexpr int kMaxWebScale = 4;

}  // namespace kalido
