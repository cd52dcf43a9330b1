#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "engine/attributes/color_map.h"
#include "engine/attributes/mask.h"

namespace kalido {

// The colour map and the mask as 440 x 440 PNG files, to travel inside a recipe.
std::string EncodeColorMapPng(const ColorMap& map);
std::string EncodeMaskPng(const Mask& mask);

// A colour map or mask back from such a PNG. `error` names the problem when the
// bytes are no PNG of 440 x 440 pixels (a mask: of black and white pixels only).
std::optional<ColorMap> DecodeColorMapPng(std::string_view png, std::string& error);
std::optional<Mask> DecodeMaskPng(std::string_view png, std::string& error);

}  // namespace kalido
