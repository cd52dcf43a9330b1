// The engine for the browser page (web/app.js): a C interface the WebAssembly
// module exports. Strings it returns stay valid until the next call of the same
// function.
#include <emscripten/emscripten.h>

#include <cstdint>
#include <exception>
#include <string>
#include <vector>

#include "web/web_json.h"
#include "web/web_render.h"

namespace {
std::string description;
std::string state;
std::string renderError;
std::vector<std::uint8_t> rgba;
int side = 0;
}  // namespace

extern "C" {

// The pages and controls (DescribePagesAndControls).
EMSCRIPTEN_KEEPALIVE const char* kalido_describe() {
  if (description.empty()) description = kalido::DescribePagesAndControls();
  return description.c_str();
}

// What the page needs to know of a recipe line (RecipeStateJson).
EMSCRIPTEN_KEEPALIVE const char* kalido_read_recipe(const char* recipe) {
  try {
    state = kalido::RecipeStateJson(recipe);
  } catch (const std::exception& e) {
    state = "{\"ok\":false,\"error\":" + kalido::JsonString(e.what()) + "}";
  }
  return state.c_str();
}

// Draws `recipe` at `scale`: 0 when drawn (kalido_pixels, kalido_side), else 1 and
// kalido_render_error says why.
EMSCRIPTEN_KEEPALIVE int kalido_render(const char* recipe, int scale) {
  try {
    renderError = kalido::RenderRecipeRgba(recipe, scale, rgba);
  } catch (const std::exception& e) {
    rgba.clear();
    renderError = e.what();
  }
  side = renderError.empty() ? scale * 440 : 0;
  return renderError.empty() ? 0 : 1;
}

EMSCRIPTEN_KEEPALIVE const char* kalido_render_error() { return renderError.c_str(); }
EMSCRIPTEN_KEEPALIVE const std::uint8_t* kalido_pixels() { return rgba.data(); }
EMSCRIPTEN_KEEPALIVE int kalido_side() { return side; }

}  // extern "C"
