// The engine for the browser page (web/app.js): a C interface the WebAssembly
// module exports. Strings it returns stay valid until the next call of the same
// function.
#include <emscripten/emscripten.h>

#include <cstdint>
#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "web/web_guides.h"
#include "web/web_json.h"
#include "web/web_points.h"
#include "web/web_recipe.h"
#include "web/web_render.h"

namespace {
std::string description;
std::string sliderCaption;
std::string state;
std::string renderError;
std::string dragRecipe;
std::vector<std::uint8_t> rgba;
kalido::WebGuideLines guides;
int side = 0;
kalido::WebPointDrag pointDrag;
}  // namespace

extern "C" {

// The pages and controls (DescribePagesAndControls).
EMSCRIPTEN_KEEPALIVE const char* kalido_describe() {
  if (description.empty()) description = kalido::DescribePagesAndControls();
  return description.c_str();
}

// The caption slider `slider` of page `page` writes at `position`; empty for none.
EMSCRIPTEN_KEEPALIVE const char* kalido_slider_caption(int page, const char* slider, int position) {
  sliderCaption = kalido::SliderCaptionText(page, slider, position);
  return sliderCaption.c_str();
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

// Draws `recipe` at `scale`: 0 when drawn (kalido_pixels, kalido_side, and its
// points are the ones the next drag moves), else 1 and kalido_render_error says why.
EMSCRIPTEN_KEEPALIVE int kalido_render(const char* recipe, int scale) {
  try {
    kalido::WebRecipe read = kalido::ReadWebRecipe(recipe);
    renderError = read.contents ? kalido::RenderRecipeRgba(read, scale, rgba) : read.error;
    if (renderError.empty()) pointDrag.Show(std::move(*read.contents));
  } catch (const std::exception& e) {
    renderError = e.what();
  }
  if (!renderError.empty()) rgba.clear();
  side = renderError.empty() ? scale * 440 : 0;
  return renderError.empty() ? 0 : 1;
}

EMSCRIPTEN_KEEPALIVE const char* kalido_render_error() { return renderError.c_str(); }
EMSCRIPTEN_KEEPALIVE const std::uint8_t* kalido_pixels() { return rgba.data(); }
EMSCRIPTEN_KEEPALIVE int kalido_side() { return side; }

// The guide lines of the drawing drawn last, kalido_side() pixels a side, for the
// page to lay over it (GuideLinesRgba); null when they are those it returned last,
// which the page still shows.
EMSCRIPTEN_KEEPALIVE const std::uint8_t* kalido_guides() {
  if (side == 0 || !pointDrag.Points()) return nullptr;
  return guides.Update(*pointDrag.Points(), side / 440) ? guides.Rgba().data() : nullptr;
}

// The mouse rules of the control points (WebPointDrag) on the drawing drawn last,
// the pointer at window point (x, y). Down and move return 1 when the drawing
// changed: kalido_drag_recipe() is then the recipe to draw.
EMSCRIPTEN_KEEPALIVE int kalido_point_down(int tag, int ctrl, int x, int y) {
  return pointDrag.Down(tag, ctrl != 0, x, y) ? 1 : 0;
}
EMSCRIPTEN_KEEPALIVE int kalido_point_move(int tag, int x, int y) {
  return pointDrag.Move(tag, x, y) ? 1 : 0;
}
EMSCRIPTEN_KEEPALIVE void kalido_point_up() { pointDrag.Up(); }
EMSCRIPTEN_KEEPALIVE const char* kalido_drag_recipe() {
  dragRecipe = pointDrag.Recipe();
  return dragRecipe.c_str();
}

}  // extern "C"
