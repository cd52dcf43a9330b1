// The browser page's picture loading (web/pictures.js): the C functions the
// WebAssembly module exports for it. The page writes a file's bytes, or decoded
// pixels, into the input buffer, then asks for the stretch; the 440 x 440 result
// stays valid until the next call of one of these functions.
#include <emscripten/emscripten.h>

#include <cstdint>
#include <exception>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/attributes/picture_stretch.h"
#include "web/web_pictures.h"

namespace {
std::vector<std::uint8_t> input;
std::vector<std::uint8_t> png;
std::vector<std::uint8_t> stretched;
std::string pictureError;

// The most bytes the page hands over at once: a picture file, or the pixels of a
// picture the browser decoded (already sampled down to 439 x 439).
constexpr std::size_t kMaxInputBytes = std::size_t{64} << 20;

kalido::WebPictureKind Kind(int kind) {
  return kind == 1 ? kalido::WebPictureKind::Mask : kalido::WebPictureKind::ColorMap;
}

int Finish(const std::string& error) {
  pictureError = error;
  std::vector<std::uint8_t>().swap(input);
  if (!error.empty()) stretched.clear();
  return error.empty() ? 0 : 1;
}

template <typename F>
int Run(F&& f) {
  try {
    return Finish(f());
  } catch (const std::exception& e) {
    return Finish(e.what());
  }
}
}  // namespace

extern "C" {

// Room for `size` bytes (a file, or RGBA pixels) that the page writes before one of
// the calls below; null past the limit.
EMSCRIPTEN_KEEPALIVE std::uint8_t* kalido_picture_buffer(int size) {
  if (size < 0 || static_cast<std::size_t>(size) > kMaxInputBytes) return nullptr;
  input.assign(static_cast<std::size_t>(size), 0);
  return input.data();
}
EMSCRIPTEN_KEEPALIVE int kalido_picture_input_limit() { return static_cast<int>(kMaxInputBytes); }

// Room for the PNG bytes of a recipe's picture (kalido_picture_keep).
EMSCRIPTEN_KEEPALIVE std::uint8_t* kalido_picture_png_buffer(int size) {
  if (size < 0 || static_cast<std::size_t>(size) > kMaxInputBytes) return nullptr;
  png.assign(static_cast<std::size_t>(size), 0);
  return png.data();
}

// The source column (or row) that target `t` (0..438) takes from `size` pixels
// (StretchSourceIndex), so that the page samples a large decoded picture itself.
EMSCRIPTEN_KEEPALIVE int kalido_stretch_index(int t, int size) {
  return kalido::StretchSourceIndex(t, size);
}

// The input buffer holds a BMP file: stretched over the colour map (kind 0) or the
// mask (kind 1). 0 when done (kalido_picture_rgba), else 1 and kalido_picture_error.
EMSCRIPTEN_KEEPALIVE int kalido_picture_stretch_bmp(int kind) {
  return Run([&] { return kalido::StretchBmpFile(Kind(kind), input, stretched); });
}

// The input buffer holds width x height RGBA pixels the browser decoded.
EMSCRIPTEN_KEEPALIVE int kalido_picture_stretch_pixels(int kind, int width, int height) {
  return Run(
      [&] { return kalido::StretchDecodedPixels(Kind(kind), input, width, height, stretched); });
}

EMSCRIPTEN_KEEPALIVE const std::uint8_t* kalido_picture_rgba() { return stretched.data(); }
EMSCRIPTEN_KEEPALIVE const char* kalido_picture_error() { return pictureError.c_str(); }

// The colour map (kind 0) or mask view (kind 1) of `recipe` (PictureViewRgba), as
// kalido_picture_stretch_bmp.
EMSCRIPTEN_KEEPALIVE int kalido_picture_view(const char* recipe, int kind) {
  return Run([&] { return kalido::PictureViewRgba(recipe, Kind(kind), stretched); });
}

// The PNG buffer holds a recipe's picture and the input buffer its 440 x 440 RGBA
// pixels as the browser decoded them: kept for the recipes that carry it.
EMSCRIPTEN_KEEPALIVE int kalido_picture_keep(int kind) {
  const int result = Run([&] {
    const std::string_view bytes(reinterpret_cast<const char*>(png.data()), png.size());
    return kalido::KeepRecipePicture(Kind(kind), bytes, input);
  });
  std::vector<std::uint8_t>().swap(png);
  return result;
}

}  // extern "C"
