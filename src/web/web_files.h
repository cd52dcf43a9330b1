#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kalido {

// The file `kalido-render --recipe FILE --format FORMAT` writes when FILE holds the
// recipe line `recipe`, byte for byte: FORMAT is "svg" (with its recipe in the
// metadata), "emf" or "pdf". Returns the message, empty when `bytes` holds the file.
std::string EncodeRecipeFile(std::string_view recipe, std::string_view format,
                             std::vector<std::uint8_t>& bytes);

// Draws `recipe` for saving as a picture, as `kalido-render --recipe FILE --format png
// --scale scale` draws it before encoding: `rgba` becomes the (440 scale)^2 pixels
// row by row, 4 bytes each (red, green, blue, alpha 255). `scale` is
// 1..kMaxSaveScale. Returns the message, empty when drawn.
std::string RenderRecipeForSave(std::string_view recipe, int scale,
                                std::vector<std::uint8_t>& rgba);

inline constexpr int kMaxSaveScale = 10;

// The PNG file `kalido-render --recipe FILE --format png --scale scale` writes, byte
// for byte (scale 1..kMaxSaveScale). Returns the message, empty when `bytes` holds it.
std::string EncodeRecipePng(std::string_view recipe, int scale, std::vector<std::uint8_t>& bytes);

// Reads an opened file, a drop or a paste as the window's Open does: a drawing
// KALIDO saved or copied (its SVG or recipe text). As JSON:
// {"ok": true, "recipe": its recipe line in the renderer's own form (that of
// RecipeStateJson), "page": caption, "seed": the seed before the drawing's run}
// or {"ok": false, "error": the reader's message, e.g. "not a KALIDO drawing or
// recipe"; "draws nothing" when its generator records no drawing}.
std::string OpenedRecipeJson(std::string_view contents);

}  // namespace kalido
