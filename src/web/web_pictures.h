#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/attributes/color_map.h"
#include "engine/attributes/mask.h"

namespace kalido {

// Which picture a load replaces: the colour map (Color page) or the mask (Mask page).
enum class WebPictureKind { ColorMap = 0, Mask = 1 };

// A picture loaded on the page, stretched over the colour map or the mask as the
// window's loaders do (StretchInto over pixels 0..438; column and row 439 keep the
// start-up white). `rgba` becomes the 440 x 440 result, 4 bytes a pixel (red, green,
// blue, 255), which the page encodes as the PNG the recipe carries. Each returns
// the message for the user, empty when stretched.
//
// A BMP file, read by the engine's own reader (as kalido-render reads it):
std::string StretchBmpFile(WebPictureKind kind, std::span<const std::uint8_t> file,
                           std::vector<std::uint8_t>& rgba);
// Pixels the browser decoded, `width` x `height`, 4 bytes each, alpha not
// premultiplied; translucent pixels are laid over white, as the window does.
std::string StretchDecodedPixels(WebPictureKind kind, std::span<const std::uint8_t> pixels,
                                 int width, int height, std::vector<std::uint8_t>& rgba);

// The pictures of recipes: a recipe carries each as a 440 x 440 PNG, which the engine
// cannot decode; the page decodes it and hands over its pixels with the PNG's bytes,
// and the recipe reader then finds them here. The colour map must be opaque, the mask
// black and white only, as the renderer requires. Returns the message, empty when
// kept. The last few of each kind are kept.
std::string KeepRecipePicture(WebPictureKind kind, std::string_view png,
                              std::span<const std::uint8_t> rgba);
std::shared_ptr<const ColorMap> KeptColorMap(std::string_view png);
std::shared_ptr<const Mask> KeptMask(std::string_view png);

inline constexpr int kPictureStoreSize = 8;

// The window's colour map and mask views of a recipe's pictures (its loaded ones, else
// the start-up ones) as 440 x 440 RGBA: the colour map as it is; the mask in black and
// white with the red frame (Shape1) of its measured box, one pixel wide, as the
// "Placement Mask" view shows it. Returns the message, empty when made.
std::string PictureViewRgba(std::string_view recipe, WebPictureKind kind,
                            std::vector<std::uint8_t>& rgba);

}  // namespace kalido
