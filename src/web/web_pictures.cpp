/*
 * Turns pictures into RGBA squares for the page and keeps the decoded pictures of recipes. A BMP
 * file and browser-decoded pixels both become a SourcePicture and meet in Stretch, which paints
 * the result for a colour map or a mask. KeepRecipePicture checks decoded pixels and stores them
 * under their PNG bytes in one of two lists, where KeptColorMap and KeptMask find them.
 * PictureViewRgba shows the picture a recipe uses, with the frame drawn over a mask.
 */
#include "web/web_pictures.h"

#include <algorithm>
#include <deque>
#include <optional>
#include <utility>

#include "engine/attributes/attributes.h"
#include "engine/attributes/bmp_reader.h"
#include "engine/attributes/picture_stretch.h"
#include "engine/controls/control_state.h"
#include "web/web_recipe.h"

namespace kalido {
namespace {

constexpr std::size_t kSquarePixels = static_cast<std::size_t>(kSquareSize) * kSquareSize;

// The window's messages for a picture it cannot use.
constexpr const char* kInvalidBitmap = "Bitmap image is not valid";

// One stored picture with the PNG bytes that serve as its key. The shared pointer lets a caller go
// on using a picture after it has dropped out of the list.
template <typename Picture>
struct Kept {
  std::string png;
  std::shared_ptr<const Picture> picture;
};

// The list is made on the first call and lives as long as the program, so the reference stays
// valid. Masks have their own list, so the same PNG can be kept as both kinds.
std::deque<Kept<ColorMap>>& ColorMaps() {
  static std::deque<Kept<ColorMap>> kept;
  return kept;
}

std::deque<Kept<Mask>>& Masks() {
  static std::deque<Kept<Mask>> kept;
  return kept;
}

template <typename Picture>
void Keep(std::deque<Kept<Picture>>& kept, std::string_view png, Picture picture) {
  // Removing an equal key first prevents duplicates and moves a picture that is kept again to the
  // front.
  std::erase_if(kept, [png](const Kept<Picture>& k) { return k.png == png; });
  kept.push_front({std::string(png), std::make_shared<const Picture>(std::move(picture))});
  // Each call adds at most one entry, so dropping one is enough to hold the limit. Find does not
  // reorder the list, so the picture kept longest ago goes, even if it was looked up recently.
  if (kept.size() > static_cast<std::size_t>(kPictureStoreSize)) kept.pop_back();
}

template <typename Picture>
std::shared_ptr<const Picture> Find(const std::deque<Kept<Picture>>& kept, std::string_view png) {
  for (const Kept<Picture>& k : kept)
    if (k.png == png) return k.picture;
  return nullptr;
}

// Writes pixel number `i`, not byte `i`. Colour holds red in its lowest byte, so 0x0000ff becomes
// 255, 0, 0, 255.
void PutColour(std::vector<std::uint8_t>& rgba, std::size_t i, Colour c) {
  rgba[i * 4] = static_cast<std::uint8_t>(c & 0xff);
  rgba[i * 4 + 1] = static_cast<std::uint8_t>((c >> 8) & 0xff);
  rgba[i * 4 + 2] = static_cast<std::uint8_t>((c >> 16) & 0xff);
  rgba[i * 4 + 3] = 255;
}

// The stretch writes over a start-up picture, so a pixel it does not set keeps its start-up
// colour. Nothing here refuses a source; callers check its size first.
std::string Stretch(WebPictureKind kind, const SourcePicture& source,
                    std::vector<std::uint8_t>& rgba) {
  rgba.assign(kSquarePixels * 4, 0);
  if (kind == WebPictureKind::ColorMap) {
    ColorMap map = ColorMap::StartUp();
    StretchInto(map, source);
    for (int y = 0; y < kSquareSize; ++y)
      for (int x = 0; x < kSquareSize; ++x)
        PutColour(rgba, static_cast<std::size_t>(y) * kSquareSize + x, map.Sample(x, y));
  } else {
    Mask mask = Mask::StartUp();
    StretchInto(mask, source);
    for (int y = 0; y < kSquareSize; ++y)
      for (int x = 0; x < kSquareSize; ++x)
        PutColour(rgba, static_cast<std::size_t>(y) * kSquareSize + x, mask.PixelAt(x, y));
  }
  return {};
}

// A pixel of the page's RGBA as the stretch reads it: laid over white by its alpha.
Colour OverWhite(const std::uint8_t* p) {
  // Adding 127 before the division rounds to nearest. Black at alpha 128 gives (0 + 32385 + 127) /
  // 255 = 127, while alpha 0 gives 255 and alpha 255 gives the colour itself.
  const int a = p[3];
  auto over = [a](int c) { return (c * a + 255 * (255 - a) + 127) / 255; };
  return static_cast<Colour>(over(p[0]) | (over(p[1]) << 8) | (over(p[2]) << 16));
}

}  // namespace

std::string StretchBmpFile(WebPictureKind kind, std::span<const std::uint8_t> file,
                           std::vector<std::uint8_t>& rgba) {
  rgba.clear();
  const std::optional<BmpPicture> bmp = ReadBmp(file);
  if (!bmp || bmp->width <= 0 || bmp->height <= 0) return kInvalidBitmap;
  return Stretch(kind, bmp->Source(), rgba);
}

std::string StretchDecodedPixels(WebPictureKind kind, std::span<const std::uint8_t> pixels,
                                 int width, int height, std::vector<std::uint8_t>& rgba) {
  rgba.clear();
  // The tests run in order: negative sizes are gone before the casts to an unsigned type, and the
  // product is taken in 64 bits so that it cannot overflow ahead of the limit. A 2 x 3 picture
  // must bring exactly 24 bytes.
  if (width <= 0 || height <= 0 || static_cast<long long>(width) * height > kMaxBmpPixels ||
      pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4)
    return kInvalidBitmap;
  // The source refers to the caller's pixels without copying them and blends a pixel when it is
  // asked for, so it must not outlive this call.
  const SourcePicture source{
      width, height, [pixels, width](int x, int y) {
        return OverWhite(pixels.data() +
                         (static_cast<std::size_t>(y) * width + static_cast<std::size_t>(x)) * 4);
      }};
  return Stretch(kind, source, rgba);
}

std::string KeepRecipePicture(WebPictureKind kind, std::string_view png,
                              std::span<const std::uint8_t> rgba) {
  const char* what = kind == WebPictureKind::ColorMap ? "colour map" : "mask";
  if (rgba.size() != kSquarePixels * 4)
    return std::string("the embedded ") + what + " is not 440 x 440 pixels";
  if (kind == WebPictureKind::ColorMap) {
    // Filled locally and stored after the last pixel has passed, so a refused picture leaves the
    // list as it was.
    ColorMap map;
    for (int y = 0; y < kSquareSize; ++y)
      for (int x = 0; x < kSquareSize; ++x) {
        const std::uint8_t* p = rgba.data() + (static_cast<std::size_t>(y) * kSquareSize + x) * 4;
        if (p[3] != 255) return "the embedded colour map is not opaque";
        map.Set(x, y, static_cast<Colour>(p[0] | (p[1] << 8) | (p[2] << 16)));
      }
    Keep(ColorMaps(), png, std::move(map));
  } else {
    Mask mask;
    for (int y = 0; y < kSquareSize; ++y)
      for (int x = 0; x < kSquareSize; ++x) {
        const std::uint8_t* p = rgba.data() + (static_cast<std::size_t>(y) * kSquareSize + x) * 4;
        // A mask pixel is stored as black or not black, so a grey such as 1, 1, 1 is refused
        // instead of being rounded.
        const bool black = p[0] == 0 && p[1] == 0 && p[2] == 0;
        const bool white = p[0] == 255 && p[1] == 255 && p[2] == 255;
        if (p[3] != 255 || (!black && !white))
          return "the embedded mask has pixels that are neither black nor white";
        mask.SetBlack(x, y, black);
      }
    Keep(Masks(), png, std::move(mask));
  }
  return {};
}

// Returns null when no colour map is kept under exactly these PNG bytes.
std::shared_ptr<const ColorMap> KeptColorMap(std::string_view png) {
  return Find(ColorMaps(), png);
}

std::shared_ptr<const Mask> KeptMask(std::string_view png) { return Find(Masks(), png); }

std::string PictureViewRgba(std::string_view recipe, WebPictureKind kind,
                            std::vector<std::uint8_t>& rgba) {
  rgba.clear();
  const WebRecipe read = ReadWebRecipe(recipe);
  if (!read.contents) return read.error;
  rgba.assign(kSquarePixels * 4, 0);
  auto at = [](int x, int y) { return static_cast<std::size_t>(y) * kSquareSize + x; };
  if (kind == WebPictureKind::ColorMap) {
    const ColorMap map = read.colorMap ? *read.colorMap : ColorMap::StartUp();
    for (int y = 0; y < kSquareSize; ++y)
      for (int x = 0; x < kSquareSize; ++x) PutColour(rgba, at(x, y), map.Sample(x, y));
    return {};
  }
  // This is a copy, so measuring it leaves the recipe's own mask as it was read.
  Mask mask = read.mask ? *read.mask : Mask::StartUp();
  // Measured with the recipe's own invert setting before the frame is read below.
  mask.MeasureMask(ReadAttributes(SnapshotControls(read.contents->snapshot.controls)).maskInvert);
  for (int y = 0; y < kSquareSize; ++y)
    for (int x = 0; x < kSquareSize; ++x) PutColour(rgba, at(x, y), mask.PixelAt(x, y));
  // The frame's outline: its first and last column and row, where they fall inside.
  const Mask::Frame frame = mask.FrameRect();
  // The frame's coordinates lie 16 ahead of the picture's: a frame at left 116 with width 200
  // covers columns 100 to 299.
  const int left = frame.left - 16, top = frame.top - 16;
  const int right = left + frame.width - 1, bottom = top + frame.height - 1;
  if (frame.width < 1 || frame.height < 1) return {};
  constexpr Colour kRed = 0x0000ff;
  for (int y = top; y <= bottom; ++y)
    for (int x = left; x <= right; ++x) {
      // Each pixel is tested against the square because the frame can reach beyond it; an edge
      // outside is left out, not moved to the border.
      const bool edge = x == left || x == right || y == top || y == bottom;
      if (edge && x >= 0 && y >= 0 && x < kSquareSize && y < kSquareSize)
        PutColour(rgba, at(x, y), kRed);
    }
  return {};
}

}  // namespace kalido
