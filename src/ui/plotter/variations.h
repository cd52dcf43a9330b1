#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/sheet/contact_sheet.h"

namespace kalido {

// One of the drawings a recipe gives with the seeds after its own.
struct Variation {
  std::uint32_t seed = 0;
  std::string recipe;  // draws exactly this variation again
  SheetImage thumbnail;
};

// The drawings of `recipe` (a saved or copied drawing's recipe) with its seed, and
// its Mosaic clock when it has one, raised by 1..count, each drawn on its own thread
// as kalido-render --seeds would; the thumbnails are the square at half size. A
// recipe that cannot be read gives none and its message in `error`; a variation whose
// generator declines is left out.
std::vector<Variation> MakeVariations(const std::string& recipe, int count, std::string& error);

}  // namespace kalido
